/*
 * Drives the start menu, from the state of its main button to the hand-over into the game scene. A
 * restart or a click on an empty save slot clears the game in memory and opens the mode panel; the
 * chosen slot waits in pendingNewGameSlot until a mode is picked, and OnModeSelected then
 * publishes both through SaveManager's static fields. From there NewGameSequence, running on a
 * persistent node, plays the video and FinalizeNewGame switches scenes. Callbacks and routines
 * that can outlast the menu hold it as a Ref and look it up again at each use, since it may be
 * gone by then.
 */
#include "game/flow/start_menu_ui.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/storage/storage.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/core/scene_names.h"
#include "game/flow/mode_selection_panel.h"
#include "game/flow/save_manager.h"
#include "game/flow/save_panel_ui.h"
#include "game/flow/video_file_manager.h"
#include "game/flow/video_player_controller.h"
#include "game/reading/reading_settings.h"

namespace lantern {
namespace {

// Owns one routine that must outlive the scene it was started in, and goes away with it.
class SequenceHost : public Component {
public:
    // Without an active scene root nothing is started and the routine is dropped silently. The
    // node is marked persistent before the routine starts, so a scene change within it cannot take
    // its own host away.
    static void Run(Routine routine) {
        Node* root = SceneManager::ActiveSceneRoot();
        if (!root) return;
        Node* node = root->AddChild("NewGameSequence");
        SceneManager::DontDestroyOnLoad(node);
        auto* host = node->AddComponent<SequenceHost>();
        host->StartRoutine(RunThenLeave(std::move(routine), node));
    }

private:
    // Both parameters are taken by value, so the coroutine frame owns the routine for as long as
    // it runs. Destroying the node comes last because this routine is itself hosted there.
    static Routine RunThenLeave(Routine routine, Ref<Node> self) {
        co_await routine;
        if (Node* node = self.Get()) node->Destroy();
    }
};

void SetButtonShown(const Ref<Button>& button, bool shown) {
    if (Button* b = button.Get()) b->GetNode()->SetActive(shown);
}

}  // namespace

// A null panel or one without a RectTransform is left alone. With a height of 600, y starts at 600
// and runs to 0, passing slightly beyond it before settling, as OutBack does. With reduced motion
// y is set to 0 at once and no tween is made.
void SlideIn(Node* panel) {
    auto* rect = panel ? panel->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    if (ReadingSettings::ReducedMotion()) {
        rect->anchoredPosition.y = 0;
        return;
    }
    // Canvas y points down: "below" is a positive offset.
    rect->anchoredPosition.y = rect->Size().y;
    // The panel can be destroyed in mid-slide, by CloseSavePanel for one, so the tween's getter
    // and setter go through a Ref and do nothing to a missing target.
    Ref<RectTransform> target = rect;
    Tween::To<float>([target] { return target ? target->anchoredPosition.y : 0.0f; },
                     [target](float y) {
                         if (RectTransform* r = target.Get()) r->anchoredPosition.y = y;
                     },
                     0.0f, StartMenuUI::SLIDE_IN_SECONDS)
        .SetEase(Ease::OutBack)
        .SetUpdate(true)
        .BindTo(panel->Id());
}

void StartMenuUI::Awake() {
    EnsurePersistentManagers();
    Ref<StartMenuUI> self = this;
    emptySlotClicked_ = SavePanelUI::OnEmptySlotClicked().Subscribe([self](int slotIndex) {
        if (StartMenuUI* menu = self.Get()) menu->OnEmptySaveSlotClicked(slotIndex);
    });
}

void StartMenuUI::OnEnable() {
    RefreshMainButtonState();
}

// These two buttons keep one handler for the menu's lifetime. The main button's handler depends on
// the saves, so RefreshMainButtonState installs it instead.
void StartMenuUI::Start() {
    if (Button* restart = restartButton.Get())
        restart->AddListener(*this, [this] { OnRestartClicked(); });
    if (Button* exit = exitButton.Get()) exit->AddListener(*this, [this] { OnExitGameClicked(); });
    StartRoutine(WaitForMinimalVideos());
}

// The opening video is among the first copied: once it is in place the menu looks again
// (a first launch may have found the saves folder before the managers settled).
Routine StartMenuUI::WaitForMinimalVideos() {
    // A missing manager counts as not ready here, so the wait goes on until one appears;
    // NewGameSequence treats the same case as nothing to wait for.
    co_await Until([] {
        const VideoFileManager* videos = VideoFileManager::Instance();
        return videos && videos->MinimalReady;
    });
    RefreshMainButtonState();
}

void StartMenuUI::OnDestroy() {
    emptySlotClicked_.Disconnect();
    if (Button* main = mainButton.Get()) main->RemoveAllListeners();
}

// A live SaveManager stands for the whole group, so coming back to the start scene adds no second
// one. Each refresh calls this again, which retries a group that could not be made earlier.
void StartMenuUI::EnsurePersistentManagers() const {
    if (SaveManager::Instance()) return;
    Node* root = SceneManager::ActiveSceneRoot();
    if (!root) root = GetNode();
    Node* group = Instantiate(persistentManagersTemplate, root);
    if (!group) return;
    SceneManager::DontDestroyOnLoad(group);
}

Node* StartMenuUI::Instantiate(const std::string& path, Node* parent) const {
    if (path.empty() || !Templates::Has(path)) {
        Log::Error("预制体不存在：" + (path.empty() ? std::string("（未设置）") : path));
        return nullptr;
    }
    return Templates::Instantiate(path, parent);
}

void StartMenuUI::RefreshMainButtonState() {
    Button* main = mainButton.Get();
    if (main) main->SetInteractable(true);
    EnsurePersistentManagers();
    SaveManager* saves = SaveManager::Instance();
    const bool hasSave = saves && saves->HasAnySave();
    if (Image* icon = mainButtonImage.Get())
        icon->SetSprite(hasSave ? openSaveSprite : startGameSprite);
    if (Label* text = mainButtonText.Get())
        text->SetText(hasSave ? CONTINUE_TEXT : START_GAME_TEXT);
    if (main) {
        // The handler holds the hasSave of its own refresh, so the old one must go first.
        // Otherwise a refresh with false followed by one with true would leave both, and one click
        // would open the mode panel and the save panel together.
        main->RemoveAllListeners();
        main->AddListener(*this, [this, hasSave] { OnMainButtonClicked(hasSave); });
    }
    SetButtonShown(restartButton, hasSave);
}

void StartMenuUI::OnMainButtonClicked(bool showSavePanel) {
    if (showSavePanel) {
        ShowSavePanel();
    } else {
        OpenModeSelectionPanel();
    }
}

void StartMenuUI::OnRestartClicked() {
    StartNewGameDirectly();
}

void StartMenuUI::OnExitGameClicked() {
    Application::Quit();
}

void StartMenuUI::ShowSavePanel() {
    CloseSavePanel();
    Node* panel = Instantiate(savePanelTemplate, GetNode());
    if (!panel) return;
    currentSavePanel = panel;
    SlideIn(panel);
}

void StartMenuUI::CloseSavePanel() {
    if (Node* panel = currentSavePanel.Get()) panel->Destroy();
    currentSavePanel.Reset();
}

void StartMenuUI::StartNewGameDirectly() {
    if (SaveManager* saves = SaveManager::Instance()) saves->ClearCurrentSaveData();
    SaveManager::PendingNewGameSlot = -1;
    // Drops a slot left by an earlier empty-slot click, which OnModeSelected would otherwise use
    // for this game.
    pendingNewGameSlot.reset();
    OpenModeSelectionPanel();
}

void StartMenuUI::OnEmptySaveSlotClicked(int slotIndex) {
    // A fresh game, whatever game was in memory (one left by an ending, say).
    if (SaveManager* saves = SaveManager::Instance()) saves->ClearCurrentSaveData();
    pendingNewGameSlot = slotIndex;
    SaveManager::PendingNewGameSlot = slotIndex;
    CloseSavePanel();
    OpenModeSelectionPanel();
}

void StartMenuUI::OpenModeSelectionPanel() {
    // A panel already open is kept. OnModeSelected reads pendingNewGameSlot only when the mode is
    // picked, so the latest slot choice still counts.
    if (currentModeSelectionPanel) return;
    Node* panel = Instantiate(modeSelectionTemplate, GetNode());
    if (!panel) return;
    auto* selection = panel->GetComponent<ModeSelectionPanel>();
    if (!selection) {
        Log::Error("模式选择面板预制体缺少 ModeSelectionPanel 脚本！");
        panel->Destroy();
        currentModeSelectionPanel.Reset();
        return;
    }
    currentModeSelectionPanel = panel;
    SlideIn(panel);
    Ref<StartMenuUI> self = this;
    selection->Initialize([self](GameplayMode mode) {
        if (StartMenuUI* menu = self.Get()) menu->OnModeSelected(mode);
    });
}

// With slot 3 pending, PendingNewGameSlot becomes 3; with none it becomes -1. Both static fields
// are set before the sequence starts, because the menu may not survive to supply them later.
void StartMenuUI::OnModeSelected(GameplayMode selectedMode) {
    currentModeSelectionPanel.Reset();  // the panel destroys itself
    if (pendingNewGameSlot) {
        SaveManager::PendingNewGameSlot = *pendingNewGameSlot;
        SaveManager::PendingNewGameMode = selectedMode;
        pendingNewGameSlot.reset();
    } else {
        SaveManager::PendingNewGameSlot = -1;
        SaveManager::PendingNewGameMode = selectedMode;
    }
    StartNewGameWithMode(selectedMode);
}

// The sequence deactivates the menu's own node, which would hide a video placed under it. The
// climb stops at the outermost ancestor below the scene root: for root, canvas, menu it returns
// the canvas.
Node* StartMenuUI::VideoParent() const {
    if (Node* root = mainUIRoot.Get()) return root;
    Node* top = GetNode();
    while (top->Parent() && top->Parent() != SceneManager::ActiveSceneRoot())
        top = top->Parent();
    return top;
}

void StartMenuUI::StartNewGameWithMode(GameplayMode mode) {
    SequenceHost::Run(NewGameSequence(this, mode));
}

Routine StartMenuUI::NewGameSequence(Ref<StartMenuUI> menu, GameplayMode mode) {
    if (StartMenuUI* m = menu.Get()) m->GetNode()->SetActive(false);
    // A first launch copies the opening video while the menu is already up; a start
    // tapped before the copy is in place waits for it rather than going on without it.
    auto openingVideoHandled = [] {
        const VideoFileManager* videos = VideoFileManager::Instance();
        // With no manager there is no copy to wait for, and the start must not hang.
        return !videos || videos->MinimalReady;
    };
    if (!openingVideoHandled()) co_await Until(openingVideoHandled);
    const std::optional<std::string> filePath =
        VideoFileManager::VideoPathOf(VideoFileManager::OPENING_VIDEO);
    std::shared_ptr<SceneLoadOperation> load;
    Ref<Node> video;
    if (filePath && Storage::IsFile(*filePath)) {
        load = SceneManager::LoadSceneAsync(GAME_SCENE_NAME);
        // Holds the loaded scene back while the video plays; FinalizeNewGame releases it.
        if (load) load->allowActivation = false;
        StartMenuUI* m = menu.Get();
        Node* object = m ? m->Instantiate(m->videoPlayerTemplate, m->VideoParent()) : nullptr;
        if (m) {
            m->sceneLoadOperation = load;
            m->currentVideoObj = object;
        }
        auto* controller = object ? object->GetComponent<VideoPlayerController>() : nullptr;
        if (!controller) {
            Log::Error("视频预制体缺少 VideoPlayerController");
            // The load already begun is kept: with `video` empty, FinalizeNewGame simply lets the
            // scene in.
            if (object) object->Destroy();
            if (StartMenuUI* still = menu.Get()) still->currentVideoObj.Reset();
        } else {
            video = object;
            // Skipped or ended, the picture stays frozen on the last frame.  Awaited by
            // name (as below): g++ 12 destroys a temporary with class members inside a
            // co_await expression twice.
            Async<bool> playback = controller->PlayAsync(*filePath, /*allowSkip=*/true);
            co_await playback;
        }
    } else {
        Log::Error("开场视频文件不存在，直接加载场景");
    }
    Routine finalize = FinalizeNewGame(menu, mode, std::move(load), video);
    co_await finalize;
}

Routine StartMenuUI::FinalizeNewGame(Ref<StartMenuUI> menu, GameplayMode /*mode*/,
                                     std::shared_ptr<SceneLoadOperation> load, Ref<Node> video) {
    // The mode travels through SaveManager::PendingNewGameMode.
    auto destroyVideo = [&video] {
        // Capturing `video` by reference holds across the wait below, because the parameter lives
        // in this coroutine's frame. An empty Ref makes this a no-op.
        if (Node* object = video.Get())
            if (auto* controller = object->GetComponent<VideoPlayerController>())
                controller->DestroyVideo();
        video.Reset();
    };
    if (load) {
        load->allowActivation = true;
        // The start scene, this menu with it, is gone once the load is done; until then
        // the frozen picture covers the switch.
        const SceneLoadOperation* operation = load.get();
        // The raw pointer stays valid because `load`, also in the frame, shares ownership even
        // after the menu's copy is gone.
        co_await Until([operation] { return operation->isDone; });
        destroyVideo();
    } else {
        // Reached when the video file is missing or the asynchronous load returned nothing; only
        // in the latter case can there be a video to remove.
        SceneManager::LoadScene(GAME_SCENE_NAME);
        destroyVideo();
    }
    if (StartMenuUI* m = menu.Get()) {
        m->sceneLoadOperation.reset();
        m->currentVideoObj.Reset();
    }
}

}  // namespace lantern
