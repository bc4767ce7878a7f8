#include "game/presentation/augment_area_controller.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/core/attribute_icons.h"
#include "game/core/gameplay_mode_source.h"
#include "game/core/sound_effects.h"
#include "game/core/team_queries.h"
#include "game/core/tool_queries.h"
#include "game/presentation/attribute_icon_config.h"
#include "game/presentation/augment_texts.h"
#include "game/presentation/event_panel_controller.h"
#include "game/presentation/prompt_panel.h"
#include "game/reading/reading_settings.h"
#include "game/story/character_data.h"
#include "game/story/game_session.h"
#include "game/story/tool_data.h"

namespace lantern {
namespace {

// The one event that pretends its option is hopeless, to frighten the player.
constexpr std::string_view FAKE_EVENT_ID = "R1D1E04A";
// Compared byte for byte with the option's displayText, so a change of this text in the story
// table must be made here too.
constexpr std::string_view FAKE_OPTION_TEXT = "掏马桶";

// Folder and ToolID are joined as they are, with no separator added.
std::string ToolPicturePath(const ToolRow& tool) {
    return std::string(TOOL_PICTURE_FOLDER) + tool.ToolID;
}

// Turns a path with no picture behind it into an empty string, which the callers read as the sign
// to use their fallback.
std::string ExistingPicture(const std::string& path) {
    return !path.empty() && Resources::FindPicture(path) ? path : std::string();
}

std::string DescribeOutcome(const GameSession* session, const std::string& id, bool isSuccess) {
    const RewardRef reward = id.empty() || !session ? nullptr : session->Events().GetRewardById(id);
    // The info text always gives numbers; the mode words only the chance.
    return BuildRewardDescriptionFromReward(reward.get(), false, isSuccess);
}

// The picture of an entry: a child named "Picture" when the template has one (it sits
// on the entry's frame), else the entry's own image.
Image* EntryPicture(Node* entry) {
    // A "Picture" child without an Image falls through to the entry's own image, so the result is
    // null only when neither has one.
    if (Node* child = entry->FindChild("Picture"))
        if (auto* image = child->GetComponent<Image>()) return image;
    return entry->GetComponent<Image>();
}

}  // namespace

// ---- Life

void AugmentAreaController::Awake() {
    registration = RegisterInSession<AugmentArea>(GetNode(), this);
    if (cancelAugmentButton) cancelAugmentButton->AddListener(*this, [this] { OnAugmentCancel(); });
    if (confirmAugmentButton)
        confirmAugmentButton->AddListener(*this, [this] { OnAugmentConfirm(); });
    SetConfirmButtonInteractable(false);
    SetActive(augmentArea, false);
    if (ToolQueries* tools = PartnerOf<ToolQueries>(GetNode())) {
        toolRemoved = tools->ToolRemoved().Subscribe(
            [this](const std::string& toolID) { OnToolRemoved(toolID); });
    }
    currentMode = CurrentGameplayMode();
    modeChanged = SubscribeModeChanged([this](GameplayMode mode) { OnGameModeChanged(mode); });
    SetActive(modeInfoPanel, true);
    WireSlot(characterSlotImage, &AugmentAreaController::OnCharacterSlotClicked);
    WireSlot(toolSlotImage, &AugmentAreaController::OnToolSlotClicked);
    SetActive(characterSlotArrow, false);
    SetActive(toolSlotArrow, false);
    SetActive(listContainerPanel, false);
    // The hand appears only while it searches.
    if (magnifierHand) magnifierHand->GetNode()->SetActive(false);
}

void AugmentAreaController::OnDestroy() {
    registration.Withdraw();
    modeChanged.Disconnect();
    toolRemoved.Disconnect();
    // Kills a search still running, so its report does not reach the panel after this component is
    // gone.
    searchSequence.Kill();
}

// Makes a plain image clickable: a Button already on the node is reused, otherwise one is added
// with the image as its target graphic. A slot that is not wired in the template is skipped.
void AugmentAreaController::WireSlot(const Ref<Image>& slot,
                                     void (AugmentAreaController::*handler)()) {
    if (!slot) return;
    Node* node = slot->GetNode();
    auto* button = node->GetComponent<Button>();
    if (!button) {
        button = node->AddComponent<Button>();
        button->targetGraphic = slot;
    }
    button->AddListener(*this, [this, handler] { (this->*handler)(); });
}

// Lets callers switch optional template nodes without testing each reference first.
void AugmentAreaController::SetActive(const Ref<Node>& node, bool active) {
    if (node) node->SetActive(active);
}

// ---- Opening

void AugmentAreaController::ShowAugment(const OptionData& option, const EventRef& eventData) {
    isFakeAugmentDisplay =
        eventData && eventData->EventID == FAKE_EVENT_ID && option.displayText == FAKE_OPTION_TEXT;
    fakeSuccessDesc = isFakeAugmentDisplay ? "无" : "";
    fakeFailDesc = isFakeAugmentDisplay ? "直接死亡" : "";
    StopMagnifier();
    CloseList();

    currentOption = &option;
    currentEvent = eventData;
    optionAttribute = option.attribute;

    if (panel) {
        panel->EnterAugmentLayout();
    } else {
        SetActive(augmentArea, true);
    }
    ClearSlots();

    const CharacterData* previous = nullptr;
    const TeamQueries* team = PartnerOf<TeamQueries>(GetNode());
    if (!lastConfirmedCharacterName.empty() && team) {
        const CharacterData* row = team->GetCharacterData(lastConfirmedCharacterName);
        if (row && team->IsCharacterInTeam(lastConfirmedCharacterName)) previous = row;
    }
    SetSelectedCharacter(previous);
    RefreshModeInfoText();
    SetOptionAttributeIcon(optionAttribute);
}

// Empties the slots but keeps currentOption and lastConfirmedCharacterName, so the next
// ShowAugment can still preselect that member.
void AugmentAreaController::ResetAugment() {
    StopMagnifier();
    CloseList();
    ClearSlots();
}

void AugmentAreaController::ClearSlots() {
    selectedCharacter = nullptr;
    selectedTool = nullptr;
    if (characterSlotImage) characterSlotImage->SetSprite(defaultCharacterSlotSprite);
    if (toolSlotImage) toolSlotImage->SetSprite(defaultToolSlotSprite);
    // With no member in the slot there is nothing to confirm, so this goes together with clearing
    // selectedCharacter.
    SetConfirmButtonInteractable(false);
    RefreshModeInfoText();
}

// ---- Slots and the list

void AugmentAreaController::OnCharacterSlotClicked() {
    // A second click on the same slot closes the list; a click while the tool list is open refills
    // the list with members instead.
    if (IsListOpen() && showingCharacterList) {
        CloseList();
        return;
    }
    ShowCharacterListInContainer();
}

void AugmentAreaController::OnToolSlotClicked() {
    if (IsListOpen() && !showingCharacterList) {
        CloseList();
        return;
    }
    ShowToolListInContainer();
}

// The panel's own active flag is the only record of the open state, so there is no second flag to
// keep in step.
bool AugmentAreaController::IsListOpen() const {
    return listContainerPanel && listContainerPanel->ActiveSelf();
}

// Old entries are cleared on opening, not on closing, so a closed list keeps its entries until the
// next call. The caller adds the new ones afterwards.
void AugmentAreaController::OpenList(bool characters) {
    showingCharacterList = characters;
    SetActive(listContainerPanel, true);
    SetActive(characterSlotArrow, characters);
    SetActive(toolSlotArrow, !characters);
    ClearListEntries();
}

void AugmentAreaController::CloseList() {
    SetActive(listContainerPanel, false);
    SetActive(characterSlotArrow, false);
    SetActive(toolSlotArrow, false);
}

void AugmentAreaController::ClearListEntries() {
    // Without a content node the entries sit directly in the container panel, and then all of its
    // children are cleared. MakeListEntry picks its parent by the same rule, and the two must
    // agree.
    Node* parent = listContentParent ? listContentParent.Get() : listContainerPanel.Get();
    if (!parent) return;
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        // Destruction waits for the end of the frame; switched off now, an old entry
        // neither takes a click nor keeps its place in the layout.
        Node* entry = parent->Child(i);
        // Since the child stays in the parent until the frame ends, the index loop does not skip
        // entries while it destroys them.
        entry->SetActive(false);
        entry->Destroy();
    }
}

// Builds one row from the template and returns null when there is no parent or the template gives
// no node. Image and label are optional, and a missing button is added.
Node* AugmentAreaController::MakeListEntry(const std::string& picture, const std::string& caption,
                                           std::function<void()> onClick) {
    Node* parent = listContentParent ? listContentParent.Get() : listContainerPanel.Get();
    Node* entry = parent ? Templates::Instantiate(listEntryTemplate, parent) : nullptr;
    if (!entry) return nullptr;
    // The image is switched off only when it sits on a child. On the entry's own node that would
    // hide the whole row, caption and click included.
    if (Image* image = EntryPicture(entry)) {
        image->SetSprite(picture);
        // An image without a picture would draw a plain box; the entry shows none.
        if (image->GetNode() != entry) image->GetNode()->SetActive(!picture.empty());
    }
    if (auto* label = entry->GetComponentInChildren<Label>(true)) label->SetText(caption);
    auto* button = entry->GetComponent<Button>();
    if (!button) button = entry->AddComponent<Button>();
    // Listeners already on the button are dropped first, so a click runs only the handler given
    // here.
    button->RemoveAllListeners();
    button->AddListener(*this, std::move(onClick));
    return entry;
}

void AugmentAreaController::ShowCharacterListInContainer() {
    const TeamQueries* team = PartnerOf<TeamQueries>(GetNode());
    if (!listContainerPanel || !team) return;
    OpenList(true);
    for (const std::string& name : team->GetTeamMembers()) {
        const CharacterData* member = team->GetCharacterData(name);
        if (!member) continue;
        MakeListEntry(member->portrait, member->name,
                      [this, member] { SetSelectedCharacter(member); });
    }
    if (listContentParent)
        if (auto* layout = listContentParent->GetComponent<LayoutGroup>()) layout->ForceRebuild();
    ScrollView::ScrollToTopOf(listContentParent.Get());
}

void AugmentAreaController::ShowToolListInContainer() {
    const ToolQueries* tools = PartnerOf<ToolQueries>(GetNode());
    if (!listContainerPanel || !tools) return;
    OpenList(false);
    std::string emptyPicture = ExistingPicture(emptyToolIcon);
    if (emptyPicture.empty()) emptyPicture = ExistingPicture(EMPTY_TOOL_PICTURE);
    if (emptyPicture.empty()) emptyPicture = defaultToolSlotSprite;
    MakeListEntry(emptyPicture, "不用工具", [this] { SetSelectedTool(nullptr); });

    if (!optionAttribute.empty()) {
        bool anyTool = false;
        for (const std::string& id : tools->GetOwnedToolIDs()) {
            const ToolRow* tool = tools->GetToolData(id);
            if (!tool || !IsToolOffered(*tool, optionAttribute)) continue;
            MakeListEntry(ExistingPicture(ToolPicturePath(*tool)), tool->Name,
                          [this, tool] { SetSelectedTool(tool); });
            anyTool = true;
        }
        if (!anyTool && !noToolPromptShown) {
            if (PromptPanel* prompt = PromptPanel::In(GetNode())) prompt->ShowById("Prompt002");
            noToolPromptShown = true;
        }
    }
    if (listContentParent)
        if (auto* layout = listContentParent->GetComponent<LayoutGroup>()) layout->ForceRebuild();
    ScrollView::ScrollToTopOf(listContentParent.Get());
}

// The one place that makes confirming available: any member will do, whether or not the skill fits
// the option. A member without a portrait still counts as chosen and shows the default sprite.
void AugmentAreaController::SetSelectedCharacter(const CharacterData* member) {
    selectedCharacter = member;
    if (characterSlotImage) {
        characterSlotImage->SetSprite(
            member && !member->portrait.empty() ? member->portrait : defaultCharacterSlotSprite);
    }
    SetConfirmButtonInteractable(member != nullptr);
    RefreshModeInfoText();
}

// The confirm state is left alone because the tool is optional. A tool whose picture is missing
// stays selected behind the default sprite.
void AugmentAreaController::SetSelectedTool(const ToolRow* tool) {
    selectedTool = tool;
    if (toolSlotImage) {
        const std::string picture = tool ? ExistingPicture(ToolPicturePath(*tool)) : std::string();
        toolSlotImage->SetSprite(picture.empty() ? defaultToolSlotSprite : picture);
    }
    RefreshModeInfoText();
}

void AugmentAreaController::SetOptionAttributeIcon(const std::string& attribute) {
    if (!optionAttributeImage) return;
    Node* node = optionAttributeImage->GetNode();
    if (attribute.empty()) {
        node->SetActive(false);
        return;
    }
    const AttributeIcons* icons = PartnerOf<AttributeIcons>(GetNode());
    const std::string icon =
        icons ? icons->GetIcon(attribute)
              : ExistingPicture(std::string(AttributeIconConfig::DEFAULT_ICON_FOLDER) + attribute);
    if (icon.empty()) {
        Log::Warning("未找到属性图标：" + attribute);
        node->SetActive(false);
        return;
    }
    optionAttributeImage->SetSprite(icon);
    node->SetActive(true);
}

// Swaps the sprite and records canConfirm but does not disable the button itself. A click without
// a member therefore still reaches OnAugmentConfirm, which answers with a prompt.
void AugmentAreaController::SetConfirmButtonInteractable(bool available) {
    if (!confirmAugmentButton) return;
    // Recorded before the image is looked up, so the state holds even for a button without one.
    canConfirm = available;
    Image* face = confirmAugmentButton->targetGraphic
                      ? confirmAugmentButton->targetGraphic.Get()
                      : confirmAugmentButton->GetNode()->GetComponent<Image>();
    if (!face) return;
    if (available) {
        face->SetSprite(confirmButtonNormalSprite);
    } else if (!confirmButtonDisabledSprite.empty()) {
        face->SetSprite(confirmButtonDisabledSprite);
    }
}

// Can run inside OnAugmentConfirm, when paying the wear removes the tool. Removal of a tool other
// than the selected one is ignored.
void AugmentAreaController::OnToolRemoved(const std::string& toolID) {
    if (!selectedTool || selectedTool->ToolID != toolID) return;
    selectedTool = nullptr;
    if (toolSlotImage) toolSlotImage->SetSprite(defaultToolSlotSprite);
}

// ---- Chance and info text

bool AugmentAreaController::SkillsUnlocked() const {
    const GameSession* session = GameSession::Of(GetNode());
    return session && session->Model().SkillUnlocked();
}

float AugmentAreaController::CalculateCurrentProbability() const {
    return CalculateAdjustedProbability(currentOption, selectedTool, selectedCharacter,
                                        SkillsUnlocked());
}

void AugmentAreaController::RefreshModeInfoText() {
    if (!augmentArea || !augmentArea->ActiveSelf() || !modeInfoText) return;
    AugmentInfoInputs in;
    in.mode = currentMode;
    in.baseProbability = currentOption ? currentOption->successProbability : 0;
    in.optionAttribute = optionAttribute;
    in.tool = selectedTool;
    in.member = selectedCharacter;
    in.skillUnlocked = SkillsUnlocked();
    if (currentOption) {
        in.successDescription =
            DescribeOutcome(GameSession::Of(GetNode()), currentOption->successId, true);
        in.failDescription =
            DescribeOutcome(GameSession::Of(GetNode()), currentOption->failId, false);
    } else {
        in.successDescription = in.failDescription = "无";
    }
    in.fakeDisplay = isFakeAugmentDisplay;
    in.fakeSuccessDescription = fakeSuccessDesc;
    in.fakeFailDescription = fakeFailDesc;
    modeInfoText->SetText(BuildAugmentInfoText(in));
}

void AugmentAreaController::OnGameModeChanged(GameplayMode newMode) {
    // Stored even while the area is closed, so the next opening uses the new mode.
    currentMode = newMode;
    SetActive(modeInfoPanel, true);
    RefreshModeInfoText();
}

// ---- Confirm and cancel

void AugmentAreaController::OnAugmentConfirm() {
    if (!selectedCharacter) {
        if (PromptPanel* prompt = PromptPanel::In(GetNode())) prompt->ShowById("Prompt003");
        Log::Warning("必须选择一个角色才能确认增强！");
        return;
    }
    if (!canConfirm || !currentOption || IsSearching()) return;
    lastConfirmedCharacterName = selectedCharacter->name;
    // Only the choice: the flow works out the chance, pays for the help and asks for the
    // search (PlaySearch).
    const AugmentConfirmation confirmation{currentOption, currentEvent,
                                           AugmentSelection{selectedCharacter, selectedTool}};
    if (panel) panel->OnAugmentConfirmed.Invoke(confirmation);
}

void AugmentAreaController::PlaySearch(std::function<void()> done) {
    // A tool worn out by the confirm broke and leaves its slot.
    if (const ToolQueries* tools = PartnerOf<ToolQueries>(GetNode());
        selectedTool && tools && tools->GetToolCurrentDurability(selectedTool->ToolID) <= 0 &&
        toolSlotImage) {
        toolSlotImage->SetSprite(defaultToolSlotSprite);
    }
    CloseList();
    if (panel) {
        panel->ShowAugmentProgressText(SEARCHING_TEXT);
    } else {
        SetActive(augmentArea, false);
    }
    PlayMagnifierAnimation(std::move(done));
}

// Charges nothing, since costs are paid only on confirm, and passes the current slots along with
// the signal.
void AugmentAreaController::OnAugmentCancel() {
    CloseList();
    if (panel) {
        panel->LeaveAugmentLayout();
    } else {
        SetActive(augmentArea, false);
    }
    if (panel) panel->OnAugmentCancelled.Invoke(AugmentSelection{selectedCharacter, selectedTool});
}

// ---- The search

void AugmentAreaController::PlayMagnifierAnimation(std::function<void()> done) {
    StopMagnifier();
    if (!searchSFX.empty()) {
        if (SoundEffects* sounds = Collaborator<SoundEffects>::Get()) sounds->PlaySFX(searchSFX);
    }
    Ref<AugmentAreaController> self = this;
    auto report = [self, done = std::move(done)] {
        if (!self) return;
        // Done: dropped without a kill, as the sequence is still finishing this call.
        self->searchSequence = Sequence{};
        if (self->magnifierHand) self->magnifierHand->GetNode()->SetActive(false);
        if (done) done();
    };
    // Without motion the hand does not sweep the page: the search reports at once.
    if (!magnifierHand || ReadingSettings::ReducedMotion()) {
        report();
        return;
    }
    Ref<RectTransform> hand = magnifierHand;
    Node* handNode = hand->GetNode();
    handNode->SetActive(true);
    hand->anchoredPosition = {0, 0};
    handNode->localScale = {1, 1, 1};
    handNode->localRotation = 0;

    auto moveX = [hand](float to, float duration) {
        return Tween::To<float>([hand] { return hand ? hand->anchoredPosition.x : 0.0f; },
                                [hand](float x) {
                                    if (hand) hand->anchoredPosition.x = x;
                                },
                                to, duration);
    };
    auto moveY = [hand](float to, float duration) {
        return Tween::To<float>([hand] { return hand ? hand->anchoredPosition.y : 0.0f; },
                                [hand](float y) {
                                    if (hand) hand->anchoredPosition.y = y;
                                },
                                to, duration);
    };
    auto scaleTo = [hand](float to, float duration) {
        return Tween::To<float>([hand] { return hand ? hand->GetNode()->localScale.x : 1.0f; },
                                [hand](float s) {
                                    if (hand) hand->GetNode()->localScale = {s, s, 1};
                                },
                                to, duration);
    };
    auto rotateTo = [hand](float degrees, float duration) {
        return Tween::To<float>([hand] { return hand ? hand->GetNode()->localRotation : 0.0f; },
                                [hand](float r) {
                                    if (hand) hand->GetNode()->localRotation = r;
                                },
                                degrees, duration);
    };

    const float E = enterDuration, S = searchDuration, X = exitDuration;
    // Canvas y grows downwards: the hand rises by the offset, sweeps the page and settles.
    searchSequence = Sequence::Create();
    searchSequence.Append(moveY(-searchYOffset, E).SetEase(Ease::OutCubic))
        .Join(moveX(-80, E))
        .Append(moveX(80, S * 0.5f).SetEase(Ease::InOutSine))
        .Join(scaleTo(1.1f, S * 0.25f).SetLoops(2, LoopType::Yoyo))
        .Join(rotateTo(3, S * 0.3f).SetEase(Ease::InOutSine))
        .Append(moveX(-60, S * 0.25f).SetEase(Ease::OutCubic))
        .Join(rotateTo(-2, S * 0.2f))
        .Append(moveX(0, S * 0.25f).SetEase(Ease::OutCubic))
        .Join(rotateTo(0, 0.1f))
        .Append(moveY(0, X).SetEase(Ease::InCubic))
        .Join(scaleTo(1, X))
        .OnComplete(report)
        .BindTo(GetNode()->Id());
}

void AugmentAreaController::StopMagnifier() {
    // Taken out first: the report may close the panel, which stops the search again.
    Sequence running = std::exchange(searchSequence, Sequence{});
    // By now the member is already empty, so a nested call finds nothing to kill and IsSearching
    // answers false.
    if (running.IsActive()) running.Kill();
    if (magnifierHand) magnifierHand->GetNode()->SetActive(false);
}

}  // namespace lantern
