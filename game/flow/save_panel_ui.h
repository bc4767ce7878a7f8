#pragma once
// SavePanelUI: the list of the four save slots, in one of two modes.
//   start-menu mode (showOverwriteButtons false): a saved slot continues its game
//     through the loading scene; an empty slot raises OnEmptySlotClicked, and the start
//     menu starts a new game for it.  An unreadable slot says so and takes no tap.
//   in-game mode (true, set by the settings panel right after creating the panel): each
//     of slots 1 to 3 has an overwrite button that saves the running game into it after
//     a question; a saved slot loads in place, after a question for slots 1 to 3 and at
//     once for slot 0, the automatic slot, which is never overwritten from here.
// Rows are rebuilt from the save manager's summaries when the panel starts and every
// time it is enabled.  At most one overwrite and one load question are open, and
// opening one closes the other.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"

namespace lantern {

class Button;
class Label;
class Node;
struct SaveSlotInfo;

class SavePanelUI : public Component {
public:
    // ---- Configuration (the template sets these); index i is slot i
    std::vector<Ref<Button>> slotButtons;
    std::vector<Ref<Button>> overwriteButtons;  // index 0 never shown; may be shorter
    bool showOverwriteButtons = false;
    std::vector<Ref<Label>> slotTexts;     // may be shorter
    std::string overwriteConfirmTemplate;  // holds a ConfirmOverwritePanel
    std::string loadConfirmTemplate;       // holds a ConfirmOverwritePanel too
    Ref<Button> backgroundPanel;           // a click closes the panel

    // Raised when an empty slot is clicked in start-menu mode; outlives every panel.
    static Event<int>& OnEmptySlotClicked();

    void RefreshUI();
    void OnSlotClicked(int slotIndex);
    void OnOverwriteClicked(int slotIndex);
    void CloseSavePanel();
    void CloseConfirmPanel();
    void CloseLoadConfirmPanel();
    void BindBackgroundClose();

    // ---- State, for tests and scripted runs
    Node* CurrentConfirmPanel() const;
    Node* CurrentLoadConfirmPanel() const;

protected:
    void OnEnable() override { RefreshUI(); }
    void Start() override;

private:
    void LoadInGameAfterQuestion(int slotIndex);
    // Creates a question from `templatePath` under the panel, or logs and returns null.
    Node* OpenQuestion(const std::string& templatePath, const char* missingTemplateError,
                       const char* missingComponentError, Ref<Node>& slot);

    Ref<Node> currentConfirmPanel;
    Ref<Node> currentLoadConfirmPanel;
};

// ---- The text of a row
// "新的存档" for an empty slot, "存档无法读取" for an unreadable one; otherwise
// "继续游戏\n创建日期 <time>  存档地点 <place>".
std::string SaveSlotRowText(const SaveSlotInfo& slot);
// "2024-05-01 13:45:10" → "2024.05.01 13:45"; a shorter text comes back unchanged.
std::string ShortSaveTime(const std::string& saveTime);

}  // namespace lantern
