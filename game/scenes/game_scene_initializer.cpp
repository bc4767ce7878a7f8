#include "game/scenes/game_scene_initializer.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "game/presentation/event_panel_controller.h"
#include "game/story/game_session.h"
#include "game/story/story_collaborators.h"

namespace lantern {
namespace {

// The first active node of that name, depth first.
Node* FindActiveNamed(Node* node, std::string_view name) {
    if (!node || !node->ActiveInHierarchy() || node->IsDestroyPending()) return nullptr;
    if (node->Name() == name) return node;
    for (std::size_t i = 0; i < node->ChildCount(); ++i)
        if (Node* found = FindActiveNamed(node->Child(i), name)) return found;
    return nullptr;
}

}  // namespace

GameStartKind GameSceneInitializer::Initialize(const StartingBelongings& starting) {
    const GameStartKind kind = StartGame(GetNode()->SceneRoot(), starting);
    if (kind == GameStartKind::NewGame) {
        StopRoutine(narrative_);
        narrative_ = StartRoutine(PlayOpeningNarrative());
    }
    return kind;
}

Node* GameSceneInitializer::FindEventPanel() const {
    if (eventPanelObject) return eventPanelObject.Get();
    return FindActiveNamed(GetNode()->SceneRoot(), "EventPanel");
}

Routine GameSceneInitializer::PlayOpeningNarrative() {
    co_await NextFrame();
    const GameSession* session = GameSession::Of(GetNode());
    const EventRef opening = session ? session->Events().GetEventById(openingEventID) : nullptr;
    if (!opening) {
        Log::Error("未找到开场事件 " + openingEventID + "！");
        co_return;
    }
    if (opening->Description.empty()) {
        Log::Error("开场事件 " + openingEventID + " 没有描述文本！");
        co_return;
    }
    Ref<Node> panelObject = FindEventPanel();
    if (!panelObject) {
        Log::Error("未找到事件面板物体！");
        co_return;
    }
    panelObject->SetActive(true);
    Ref<EventPanelController> panel = panelObject->GetComponent<EventPanelController>();
    if (!panel) {
        Log::Error("事件面板物体上未挂载 EventPanelController 脚本！");
        co_return;
    }
    panel->ShowDescriptionWithContinue(
        opening->Description,
        [panel, panelObject] {
            if (panel) panel->ResetPanel();
            if (panelObject) panelObject->SetActive(false);
            Log::Info("开场叙事结束，游戏正式开始。");
            // The narrative's panel closes like any other, and like any other close it
            // writes slot 0: a new game read to the map and left before its first event
            // is still there at the next launch.
            if (SaveSlots* saves = Collaborator<SaveSlots>::Get()) saves->SaveToSlot(0);
        },
        std::nullopt, opening->Scene);
}

}  // namespace lantern
