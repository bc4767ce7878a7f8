#pragma once
// StartMenuUI: the start scene's menu.  It makes sure the process-wide managers exist,
// shows one main button whose meaning follows the saves on disk (none: start a new game;
// some: open the save panel), a restart button (a new game while saves exist) and an
// exit button.
//
// The save panel it opens (start-menu mode) continues a saved slot through the loading
// scene by itself; an empty slot is announced process-wide, and the menu, subscribed for
// its lifetime, starts a new game for it.
//
// A new game always goes through the mode selection, then plays the opening video while
// the game scene loads behind it held back, then lets the game scene in; the video's
// last picture stays on screen over the switch.  The game scene itself starts the new
// game: no record is in memory, and the mode chosen waits in
// SaveManager::PendingNewGameMode for the first save.  That sequence runs on a host of
// its own under the persistent root, so hiding the menu (its first step) and the start
// scene going away (its last) do not cut it short.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "game/core/gameplay_mode.h"

namespace lantern {

class Button;
class Image;
class Label;
class SceneLoadOperation;

class StartMenuUI : public Component {
public:
    static constexpr const char* START_GAME_TEXT = "开始游戏";
    static constexpr const char* CONTINUE_TEXT = "继续游戏";
    static constexpr float SLIDE_IN_SECONDS = 0.4f;

    // ---- Configuration (the start scene sets these); templates by resource path
    std::string persistentManagersTemplate;
    std::string modeSelectionTemplate;
    std::string videoPlayerTemplate;
    std::string savePanelTemplate;
    Ref<Node> mainUIRoot;  // where the video goes; else the root of this menu's tree
    Ref<Button> mainButton;
    Ref<Image> mainButtonImage;
    Ref<Label> mainButtonText;  // the short word beside the icon
    std::string startGameSprite;
    std::string openSaveSprite;
    Ref<Button> restartButton;
    Ref<Button> exitButton;

    // ---- State
    Ref<Node> currentSavePanel;
    Ref<Node> currentModeSelectionPanel;
    std::shared_ptr<SceneLoadOperation> sceneLoadOperation;
    Ref<Node> currentVideoObj;
    std::optional<int> pendingNewGameSlot;

    void RefreshMainButtonState();
    void OnMainButtonClicked(bool showSavePanel);
    void OnRestartClicked();
    void OnExitGameClicked();
    void ShowSavePanel();
    void CloseSavePanel();
    // An empty slot of the save panel chosen for a new game.
    void OnEmptySaveSlotClicked(int slotIndex);
    void OpenModeSelectionPanel();
    void OnModeSelected(GameplayMode selectedMode);
    void StartNewGameDirectly();
    // Runs across frames on its own host (see above); returns at once.
    void StartNewGameWithMode(GameplayMode mode);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The save panel's empty slots start a new game while this menu exists.
    Connection emptySlotClicked_;

    void EnsurePersistentManagers() const;
    Node* Instantiate(const std::string& path, Node* parent) const;
    Node* VideoParent() const;
    Routine WaitForMinimalVideos();
    static Routine NewGameSequence(Ref<StartMenuUI> menu, GameplayMode mode);
    static Routine FinalizeNewGame(Ref<StartMenuUI> menu, GameplayMode mode,
                                   std::shared_ptr<SceneLoadOperation> load, Ref<Node> video);
};

// Moves the panel just below its resting place and slides it up into place (0.4 s,
// OutBack, unscaled time).
void SlideIn(Node* panel);

}  // namespace lantern
