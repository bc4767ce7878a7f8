#include "game/scenes/game_scene_initializer.h"

#include "engine/core/log.h"
#include "game/story/game_session.h"
#include "game/story/story_flow.h"

namespace lantern {

GameStartKind GameSceneInitializer::Initialize(const StartingBelongings& starting) {
    const GameStartKind kind = StartGame(GetNode()->SceneRoot(), starting);
    if (kind == GameStartKind::NewGame) {
        // Stops a narrative left from an earlier call, so two never drive the panel at once.
        StopRoutine(narrative_);
        narrative_ = StartRoutine(PlayOpeningNarrative());
    }
    return kind;
}

Routine GameSceneInitializer::PlayOpeningNarrative() {
    co_await NextFrame();
    GameSession* session = GameSession::Of(GetNode());
    const EventRef opening = session ? session->Events().GetEventById(openingEventID) : nullptr;
    if (!opening) {
        Log::Error("未找到开场事件 " + openingEventID + "！");
        co_return;
    }
    if (opening->Description.empty()) {
        Log::Error("开场事件 " + openingEventID + " 没有描述文本！");
        co_return;
    }
    // A visit of the flow like any other: the event on screen while it is read, and a
    // close that saves as every close does.
    session->Flow().PlayOpeningNarrative(opening);
}

}  // namespace lantern
