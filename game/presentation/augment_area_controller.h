#pragma once
// AugmentAreaController: the member and tool slots of an option inside the event panel.
// The player puts one team member (required) and one tool (optional) into the slots
// through a small list shared by both; the area shows the option's attribute, the
// chance in the current gameplay mode and what success and failure bring.  On confirm
// it charges the member's skill cost to the protagonist, wears the tool, plays the
// magnifier search and then reports the adjusted chance through the panel's
// OnAugmentConfirmed; cancel goes back to the option list.
//
// It lives on the panel's own object (so it wakes, sleeps and dies with it) and answers
// as the AugmentArea of its session's partners; the panel only forwards to it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/tween/tween.h"
#include "game/core/collaborator.h"
#include "game/core/gameplay_mode.h"
#include "game/core/session_partners.h"
#include "game/presentation/augment_area.h"
#include "game/story/event_view.h"

namespace lantern {

class Button;
class EventPanelController;
class Image;
class Label;
class RectTransform;

class AugmentAreaController : public Component, public AugmentArea {
public:
    static constexpr const char* MAIN_CHARACTER_NAME = "墨川";
    static constexpr const char* EMPTY_TOOL_PICTURE = "Arts/UI/ToolPicture/Empty";
    static constexpr const char* SEARCHING_TEXT = "行动中……";

    // ---- Configuration (wired by the panel template)
    Ref<EventPanelController> panel;
    Ref<Node> augmentArea;
    Ref<Image> characterSlotImage;
    Ref<Image> toolSlotImage;
    Ref<Button> confirmAugmentButton;
    Ref<Button> cancelAugmentButton;
    // One entry of the list: an image with a button (added when it has none), and
    // optionally a Label child that names the member or tool.
    std::string listEntryTemplate = "Prefabs/AugmentListEntry";
    Ref<Node> listContainerPanel;
    Ref<Node> listContentParent;
    std::string defaultCharacterSlotSprite;
    std::string defaultToolSlotSprite;
    std::string emptyToolIcon;  // optional picture of the no-tool entry
    std::string confirmButtonNormalSprite;
    std::string confirmButtonDisabledSprite;
    Ref<Node> modeInfoPanel;
    Ref<Label> modeInfoText;
    Ref<Image> optionAttributeImage;
    Ref<Node> characterSlotArrow;
    Ref<Node> toolSlotArrow;
    Ref<RectTransform> magnifierHand;
    float enterDuration = 0.4f;
    float searchDuration = 1.2f;
    float exitDuration = 0.4f;
    float searchYOffset = 120;
    std::string searchSFX;  // optional sound resource

    // ---- AugmentArea
    void ShowAugment(const OptionData& option, const EventRef& eventData) override;
    void ResetAugment() override;
    void PlaySearch(std::function<void()> done) override;
    const CharacterData* SelectedCharacter() const override { return selectedCharacter; }
    const ToolRow* SelectedTool() const override { return selectedTool; }

    // ---- Operations (the slots, the list entries and the buttons call these)
    float CalculateCurrentProbability() const;
    void OnCharacterSlotClicked();
    void OnToolSlotClicked();
    void SetSelectedCharacter(const CharacterData* member);
    void SetSelectedTool(const ToolRow* tool);
    void OnAugmentConfirm();
    void OnAugmentCancel();
    void OnGameModeChanged(GameplayMode newMode);
    void OnToolRemoved(const std::string& toolID);
    void RefreshModeInfoText();

    // ---- Read by tests and scripted runs
    bool CanConfirm() const { return canConfirm; }
    bool IsListOpen() const;
    bool ShowingCharacterList() const { return showingCharacterList; }
    bool IsSearching() const { return searchSequence.IsActive(); }
    bool IsFakeAugmentDisplay() const { return isFakeAugmentDisplay; }
    const std::string& LastConfirmedCharacterName() const { return lastConfirmedCharacterName; }
    GameplayMode CurrentMode() const { return currentMode; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ClearSlots();
    void SetConfirmButtonInteractable(bool available);
    void SetOptionAttributeIcon(const std::string& attribute);
    void ShowCharacterListInContainer();
    void ShowToolListInContainer();
    void OpenList(bool characters);
    void CloseList();
    void ClearListEntries();
    Node* MakeListEntry(const std::string& picture, const std::string& caption,
                        std::function<void()> onClick);
    void PlayMagnifierAnimation(std::function<void()> done);
    bool SkillsUnlocked() const;
    void StopMagnifier();
    void WireSlot(const Ref<Image>& slot, void (AugmentAreaController::*handler)());
    void SetActive(const Ref<Node>& node, bool active);

    const OptionData* currentOption = nullptr;  // points into currentEvent
    EventRef currentEvent;
    std::string optionAttribute;
    const CharacterData* selectedCharacter = nullptr;
    const ToolRow* selectedTool = nullptr;
    bool canConfirm = false;
    std::string lastConfirmedCharacterName;
    GameplayMode currentMode = GameplayMode::Classic;
    bool showingCharacterList = false;
    bool noToolPromptShown = false;
    bool isFakeAugmentDisplay = false;
    std::string fakeSuccessDesc;
    std::string fakeFailDesc;

    Sequence searchSequence;
    Connection modeChanged;
    Connection toolRemoved;
    SessionPartners::Registration<AugmentArea> registration;
};

}  // namespace lantern
