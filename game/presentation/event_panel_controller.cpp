/*
 * Runs a story text through one pipeline: the text is cut into pages, a routine types each page,
 * clicks turn them, and after the last page a stored completion runs. For an event that completion
 * lists the options; for a continue text it arms one final click. Both kinds share the same pages,
 * index and flags, so the text set up last owns the panel. Callbacks that can outlive a call hold
 * a Ref and test it before use. AwakeInstance has to run first, because layouts, slide-in and hint
 * return to the positions it records.
 */
#include "game/presentation/event_panel_controller.h"

#include <algorithm>
#include <climits>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "game/core/collaborator.h"
#include "game/presentation/continue_text.h"
#include "game/presentation/description_click_relay.h"
#include "game/presentation/story_markup.h"
#include "game/story/game_session.h"
#include "game/story/story_collaborators.h"

namespace lantern {
namespace {

// Multiplies the label's own alpha, so an alpha of 1 becomes 0.45 and a label that is already
// faint becomes fainter still.
constexpr float USED_OPTION_TEXT_ALPHA = 0.45f;

// Counts line feeds only: an empty text is one line, and a line the label wraps by itself is not
// seen.
size_t CountLines(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

RectTransform* RectOf(const Ref<Label>& label) {
    return label ? label->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

// ---- Life

void EventPanelController::AwakeInstance() {
    // The unscaled size. SetTextScale multiplies this value rather than the current one, so
    // repeated calls do not compound.
    if (descriptionText) baseFontSize = descriptionText->fontSize;
    // The rect as wired is the compact one, used while option buttons sit below the text;
    // SetDescriptionExpanded switches between it and the larger area.
    if (RectTransform* rect = RectOf(descriptionText)) {
        descriptionInitialPosition = rect->anchoredPosition;
        descriptionInitialSize = rect->sizeDelta;
    }
    if (hintTriangle) hintBasePosition = hintTriangle->anchoredPosition;
    if (!panelRoot) panelRoot = RectTransform::Ensure(GetNode());
    // Where each slide-in ends. Taken once here, because during a slide the current position is
    // not the resting one.
    panelRootInitialPosition = panelRoot->anchoredPosition;
    SetActive(augmentArea, false);
    if (hintTriangle) hintTriangle->GetNode()->SetActive(false);
    if (hintCircleImage) hintCircleImage->GetNode()->SetActive(false);
    viewRegistration = RegisterInSession<EventView>(GetNode(), this);
    // 1 to 9 choose the listed options in order, as tapping them does.
    if (optionsContainer && !optionsContainer->GetComponent<ChoiceKeys>())
        optionsContainer->AddComponent<ChoiceKeys>();
}

void EventPanelController::OnDestroyInstance() {
    viewRegistration.Withdraw();
    // The hint loops without end, so it does not stop on its own when the panel goes.
    hintSequence.Kill();
    slideTween.Kill();
}

bool EventPanelController::SkillUnlocked() const {
    const GameSession* session = GameSession::Of(GetNode());
    return session && session->Model().SkillUnlocked();
}

// ---- The story flow's view

void EventPanelController::ShowEvent(const EventRef& event, const ConsumedIndices& consumed,
                                     bool playSlideIn) {
    GetNode()->SetActive(true);
    Setup(event, consumed, std::nullopt, playSlideIn);
}

void EventPanelController::ShowContinueText(const std::string& description,
                                            const std::optional<NegativeEffectsInfo>& negativeInfo,
                                            const std::string& backgroundImageName) {
    // An outcome of an animation event finds the panel closed.
    GetNode()->SetActive(true);
    Ref<EventPanelController> self = this;
    // For a blank text OnContinueClicked is raised inside this call, before it returns; otherwise
    // it waits for the reader's last click.
    ShowDescriptionWithContinue(
        description,
        [self] {
            if (self) self->OnContinueClicked.Invoke();
        },
        negativeInfo, backgroundImageName);
}

// The panel already counts as closed while it is being reset. A continuation still waiting is
// dropped by ResetPanel, not run.
void EventPanelController::Close() {
    GetNode()->SetActive(false);
    ResetPanel();
}

bool EventPanelController::IsPanelActive() const {
    return GetNode()->ActiveSelf();
}

// The wired nodes are optional, so an unset one is passed over here instead of at each call.
void EventPanelController::SetActive(const Ref<Node>& node, bool active) {
    if (node) node->SetActive(active);
}

// ---- Setting up an event

void EventPanelController::PlaySlideIn(bool playSlideIn) {
    if (!panelRoot) return;
    // A slide still running would go on writing the position and fight the one set below.
    slideTween.Kill();
    Ref<RectTransform> root = panelRoot;
    const Vec2 rest = panelRootInitialPosition;
    // The position is set even without motion, since a slide just killed may have left the root
    // part way.
    if (!playSlideIn || reducedMotion) {
        root->anchoredPosition = rest;
        return;
    }
    // Starts beside the resting place, 300 units to the left with the default offset of -300, and
    // eases back to it.
    root->anchoredPosition = rest + Vec2(slideInOffsetX, 0);
    slideTween = Tween::To<Vec2>([root] { return root ? root->anchoredPosition : Vec2{}; },
                                 [root](Vec2 p) {
                                     if (root) root->anchoredPosition = p;
                                 },
                                 rest, slideInDuration)
                     .SetEase(Ease::OutCubic)
                     .BindTo(root->GetNode()->Id());
}

void EventPanelController::Setup(const EventRef& eventData, ConsumedIndices consumed,
                                 std::optional<bool> /*useTypewriter*/, bool playSlideInAnimation) {
    // Without an event the panel keeps whatever it was showing.
    if (!eventData) return;
    PlaySlideIn(playSlideInAnimation);
    if (!pageFlipSFX.empty()) {
        if (SoundEffects* sounds = Collaborator<SoundEffects>::Get()) sounds->PlaySFX(pageFlipSFX);
    }
    showOptionsCalled = false;
    if (descriptionText) descriptionText->GetNode()->SetActive(true);
    // No set given means that no option has been used yet.
    consumedIndices = consumed.value_or(std::set<int>{});

    StopTypewriter();
    SetActive(optionsContainer, true);
    SetActive(augmentArea, false);
    ClearOptions();

    // pendingOptions points into rows that pendingEvent keeps alive, so the two are replaced
    // together; changing the event alone would leave the pointers dangling.
    pendingEvent = eventData;
    pendingOptions = eventData->GetOptions();
    LoadSceneImage(eventData->Scene);
    // Remembered apart from the picture, because a continue text may load another background.
    // ShowOptionsOnly uses this name to bring the event's own scene back.
    currentSceneName = eventData->Scene;

    pages = SplitTextIntoPages(ParseCustomMarkup(eventData->Description), linesPerPage, false,
                               charsPerLine, linesWithOptions);
    currentPageIndex = 0;
    isShowingDescription = true;
    showingContinueText = false;
    Ref<EventPanelController> self = this;
    // Runs on the click after the last page, or straight from ShowCurrentPage when there are no
    // pages at all.
    onDescriptionComplete = [self] {
        if (self) self->ShowOptions();
    };
    // Known before the first page is reported.
    currentEventID = eventData->EventID;

    ShowCurrentPage();
    EnsureDescriptionClickable();
    // Chosen from the state rather than simply expanded: if there were no pages, the options are
    // already listed and the text must keep to the compact rect.
    RefreshDescriptionRectByUIState();
}

// ---- The text pipeline

void EventPanelController::ShowCurrentPage() {
    StopHintAnimation();
    // With no page to type, the completion runs at once, so an event without text goes straight to
    // its options.
    if (pages.empty() || currentPageIndex >= static_cast<int>(pages.size())) {
        FinishDescription();
        return;
    }
    StopTypewriter();
    // Raised before typing starts, so listeners get the full page even if the reader skips the
    // typing. The text is a reference into pages, which the next text replaces; a listener that
    // keeps it needs its own copy.
    OnPageShown.Invoke({pages[currentPageIndex], showingContinueText, currentPageIndex,
                        static_cast<int>(pages.size())});
    typewriterJob = StartRoutine(TypePage(pages[currentPageIndex]));
}

// The page is taken by value so that the coroutine owns its text; a reference into pages could
// dangle once another text is set up.
Routine EventPanelController::TypePage(std::string page) {
    isTyping = true;
    Ref<Label> label = descriptionText;
    int total = 0;
    if (label) {
        label->SetText(std::move(page));
        // The count is read after the layout is forced, so that it belongs to the new page and not
        // to the one before.
        label->ForceLayout();
        total = label->CharacterCount();
        label->maxVisibleCharacters = typeInstantly ? total : 0;
    }
    for (int k = 1; k <= total && !typeInstantly; ++k) {
        // The label may have gone while the routine was suspended, so it is tested again on each
        // round.
        if (!label) break;
        label->maxVisibleCharacters = k;
        // At most one character per frame, however small the delay.
        co_await Seconds(typewriterSpeed);
    }
    // Cleared before CheckAndStartHint, which offers no page turn while isTyping is set.
    isTyping = false;
    typewriterJob = {};
    CheckAndStartHint();
}

// Leaves isTyping as it is; FinishDescription, ResetPanel and the click handler clear it
// themselves.
void EventPanelController::StopTypewriter() {
    if (typewriterJob) StopRoutine(typewriterJob);
    typewriterJob = {};
}

// The flags are cleared before the completion runs, because the completion may start a new text
// whose flags must stand. Running a copy keeps the function alive even if onDescriptionComplete is
// replaced meanwhile.
void EventPanelController::FinishDescription() {
    isShowingDescription = false;
    isTyping = false;
    StopTypewriter();
    if (onDescriptionComplete) {
        auto complete = onDescriptionComplete;  // it may set up the panel anew
        complete();
    }
}

void EventPanelController::CheckAndStartHint() {
    // The size becomes an int before 1 is taken off: with no pages this compares 0 with -1 and is
    // false, where an unsigned size would wrap to a huge number. On the last of three pages, 2 < 2
    // is false, so an event's last page gets no hint.
    const bool morePages = currentPageIndex < static_cast<int>(pages.size()) - 1;
    if (waitingForContinueClick || (isShowingDescription && !isTyping && morePages))
        StartHintAnimation();
}

void EventPanelController::StartHintAnimation() {
    if (!hintTriangle || !hintCircleImage) return;
    hintSequence.Kill();
    Ref<RectTransform> marker = hintTriangle;
    Ref<Image> circle = hintCircleImage;
    marker->GetNode()->SetActive(true);
    circle->GetNode()->SetActive(true);
    // A killed run may have left the marker part way up and the circle half lit, so both start
    // afresh.
    marker->anchoredPosition = hintBasePosition;
    circle->SetAlpha(0);
    // Without motion the marker stands still, and its circle does not pulse.
    if (reducedMotion) return;

    // One loop is a rise and a fall of equal length: 0.6 seconds make 0.3 up and 0.3 down.
    const float half = hintAnimDuration * 0.5f;
    // Canvas y grows downwards, so rising means a smaller y.
    const Vec2 raised = hintBasePosition - Vec2(0, hintMoveDistance);
    auto moveTo = [marker, half](Vec2 to) {
        return Tween::To<Vec2>([marker] { return marker ? marker->anchoredPosition : Vec2{}; },
                               [marker](Vec2 p) {
                                   if (marker) marker->anchoredPosition = p;
                               },
                               to, half)
            .SetEase(Ease::InOutSine);
    };
    auto fadeTo = [circle, half](float to) {
        return Tween::To<float>([circle] { return circle ? circle->color.a : 0.0f; },
                                [circle](float a) {
                                    if (circle) circle->SetAlpha(a);
                                },
                                to, half)
            .SetEase(Ease::InOutSine);
    };
    hintSequence = Sequence::Create();
    // Each Join runs beside the Append before it, so the circle brightens while the marker rises
    // and fades while it sinks. The loop ends in the state it began in, and the restart shows no
    // jump.
    hintSequence.Append(moveTo(raised))
        .Join(fadeTo(1))
        .Append(moveTo(hintBasePosition))
        .Join(fadeTo(0))
        .SetLoops(-1, LoopType::Restart)
        .BindTo(GetNode()->Id());
}

void EventPanelController::StopHintAnimation() {
    hintSequence.Kill();
    hintSequence = {};
    if (hintTriangle) hintTriangle->GetNode()->SetActive(false);
    if (hintCircleImage) hintCircleImage->GetNode()->SetActive(false);
}

// Called for each new text, so it must add nothing twice; a second relay would make one tap count
// as two clicks.
void EventPanelController::EnsureDescriptionClickable() {
    if (!descriptionText) return;
    Node* node = descriptionText->GetNode();
    // Space and Enter turn the page as a tap on the text does.
    if (!node->GetComponent<KeyShortcut>()) KeyShortcut::AddAdvance(node);
    // Whatever component already handles clicks on the label is left in charge, be it the relay
    // from an earlier call or one wired by the template.
    for (size_t i = 0; i < node->ComponentCount(); ++i) {
        if (dynamic_cast<IPointerClickHandler*>(node->ComponentAt(i))) return;
    }
    auto* relay = node->AddComponent<DescriptionClickRelay>();
    Ref<EventPanelController> self = this;
    relay->onClick = [self] {
        if (self) self->OnDescriptionClicked();
    };
}

void EventPanelController::OnDescriptionClicked() {
    // The hint goes on every click; the branches below bring it back where the reader has to click
    // again.
    StopHintAnimation();
    if (waitingForContinueClick) {
        // Cleared before the continuation runs, since that may show another continue text, which
        // sets the flag again in its own time.
        waitingForContinueClick = false;
        // Taken out first: the continuation may store a new one, which must survive.
        auto next = std::exchange(pendingOnContinue, nullptr);
        if (next) next();
        return;
    }
    // A click during typing only reveals the rest of the page. An event of two pages clicked early
    // each time takes four clicks: reveal, turn, reveal, list the options.
    if (isTyping && typewriterJob) {
        StopTypewriter();
        if (descriptionText)
            descriptionText->maxVisibleCharacters = descriptionText->CharacterCount();
        isTyping = false;
        // The stopped routine no longer reaches its own call of this, so the hint is started from
        // here.
        CheckAndStartHint();
        return;
    }
    // Once the options are listed or the panel is reset, clicks on the text do nothing.
    if (!isShowingDescription) return;
    if (currentPageIndex + 1 < static_cast<int>(pages.size())) {
        ++currentPageIndex;
        ShowCurrentPage();
        return;
    }
    FinishDescription();
}

// ---- Options

void EventPanelController::ShowOptions() {
    if (!pendingEvent) return;
    // With room for four lines above the options, a page of four stays and a page of five is
    // cleared.
    if (descriptionText &&
        CountLines(descriptionText->text()) > static_cast<size_t>(linesWithOptions)) {
        // The options would cover the text: show them alone.
        descriptionText->SetText("");
        descriptionText->maxVisibleCharacters = 0;
        SetDescriptionExpanded(false);
    }
    if (optionsContainer) {
        for (size_t i = 0; i < pendingOptions.size(); ++i) {
            const OptionData* option = pendingOptions[i];
            Node* buttonNode = Templates::Instantiate(optionButtonTemplate, optionsContainer.Get());
            // A button that could not be made is skipped, but i still counts it, so
            // consumedIndices keeps matching positions in the event's option list.
            if (!buttonNode) continue;
            Label* label = buttonNode->GetComponentInChildren<Label>(true);
            if (label) {
                label->SetText(ParseCustomMarkup(option->displayText));
                // Each button is a fresh instance, so the scale is applied once to the template's
                // size. Buttons already listed do not follow a later SetTextScale.
                label->fontSize *= textScale;
                label->minFontSize *= textScale;
            }
            Button* button = buttonNode->GetComponent<Button>();
            if (!button) continue;
            // A used option stays in the list without a listener, and still counts as a live
            // button for the layout.
            if (consumedIndices.contains(static_cast<int>(i))) {
                button->SetInteractable(false);
                // Still readable, but plainly not the way on.
                if (label) label->SetAlpha(label->color.a * USED_OPTION_TEXT_ALPHA);
                if (!disabledButtonSprite.empty()) {
                    if (Image* face = buttonNode->GetComponent<Image>())
                        face->SetSprite(disabledButtonSprite);
                }
                continue;
            }
            Ref<EventPanelController> self = this;
            // The listener holds the event because option is a bare pointer into its rows; the
            // pointer stays valid even after the panel has moved on to another event.
            EventRef keepAlive = pendingEvent;
            button->AddListener([self, option, keepAlive] {
                if (self) self->OnOptionClicked.Invoke(*option, keepAlive);
            });
        }
        if (auto* layout = optionsContainer->GetComponent<LayoutGroup>()) layout->ForceRebuild();
    }
    // Set before the refresh, which keeps the compact rect only when this flag says that options
    // are showing.
    showOptionsCalled = true;
    RefreshDescriptionRectByUIState();
}

void EventPanelController::ClearOptions() {
    if (!optionsContainer) return;
    // Destroyed children stay in the container until the frame ends, so the index may run on
    // without skipping any.
    for (size_t i = 0; i < optionsContainer->ChildCount(); ++i) {
        // Destruction waits for the end of the frame; switched off now, an old button
        // takes no second click in the meantime.
        Node* button = optionsContainer->Child(i);
        button->SetActive(false);
        button->Destroy();
    }
}

// Buttons from ClearOptions remain children until the end of the frame. Counting them would keep
// the text compact for options that are already gone.
int EventPanelController::LiveOptionButtonCount() const {
    int count = 0;
    if (!optionsContainer) return 0;
    for (size_t i = 0; i < optionsContainer->ChildCount(); ++i)
        count += !optionsContainer->Child(i)->IsDestroyPending();
    return count;
}

void EventPanelController::ShowOptionsOnly(const EventRef& eventData,
                                           const ConsumedIndices& consumed) {
    if (!eventData) return;
    StopTypewriter();
    consumedIndices = consumed.value_or(std::set<int>{});
    // Reloads the event's scene, as an outcome text may have put up its own background since.
    if (!currentSceneName.empty()) {
        LoadSceneImage(currentSceneName);
    } else if (sceneImage) {
        sceneImage->GetNode()->SetActive(false);
    }
    if (descriptionText) {
        descriptionText->GetNode()->SetActive(true);
        // Cut to linesWithOptions rather than linesPerPage, because ShowOptions blanks a text that
        // has more lines than that.
        const auto tailPages =
            SplitTextIntoPages(ParseCustomMarkup(eventData->Description), linesWithOptions, true,
                               charsPerLine, linesWithOptions);
        const std::string tail = tailPages.empty() ? std::string() : tailPages.back();
        descriptionText->SetText(ParseCustomMarkup(tail));
        // Lifts the limit that typing an earlier page may have left on the label.
        descriptionText->maxVisibleCharacters = INT_MAX;
    }
    SetActive(augmentArea, false);
    ClearOptions();
    pendingEvent = eventData;
    pendingOptions = eventData->GetOptions();
    // A continue text or the augment layout may have switched the container off. It has to be on
    // before ShowOptions, whose refresh takes an inactive container to mean no options.
    SetActive(optionsContainer, true);
    ShowOptions();
}

// ---- Continue texts

void EventPanelController::ShowDescriptionWithContinue(
    const std::string& description, std::function<void()> onContinue,
    const std::optional<NegativeEffectsInfo>& negativeInfo,
    const std::string& backgroundImageName) {
    showOptionsCalled = false;
    // Stored before the blank test, so both ways out, at once or on a click, take it from the same
    // place.
    pendingOnContinue = std::move(onContinue);
    if (!backgroundImageName.empty()) LoadSceneImage(backgroundImageName);

    StopTypewriter();
    ClearOptions();
    SetActive(optionsContainer, false);
    SetActive(augmentArea, false);
    if (descriptionText) descriptionText->GetNode()->SetActive(true);

    const std::string text = ComposeContinueText(description, negativeInfo);
    // Nothing to read means no page and no click. The continuation is taken out before it runs, as
    // it may store the next one.
    if (IsContinueTextBlank(text)) {
        auto next = std::exchange(pendingOnContinue, nullptr);
        if (next) next();
        return;
    }

    pages = SplitTextIntoPages(text, linesPerPage, false, charsPerLine, linesWithOptions);
    currentPageIndex = 0;
    isShowingDescription = true;
    showingContinueText = true;
    Ref<EventPanelController> self = this;
    // Reaching the end only arms the last click. A fully typed one-page text therefore takes two:
    // the first gets here, the second runs onContinue.
    onDescriptionComplete = [self] {
        if (!self) return;
        self->waitingForContinueClick = true;
        self->CheckAndStartHint();
    };
    ShowCurrentPage();
    EnsureDescriptionClickable();
    // The option container is off for the whole of a continue text, so the large area applies
    // without asking the state.
    SetDescriptionExpanded(true);
}

// ---- Reset

void EventPanelController::ResetPanel() {
    // Ends hint and typing first, so that neither writes to the label while it is emptied. The
    // pending event, its options, the event ID and the scene name are kept, so CurrentEventID
    // still answers after a close.
    StopHintAnimation();
    StopTypewriter();
    isTyping = false;
    ClearOptions();
    if (descriptionText) {
        descriptionText->SetText("");
        descriptionText->maxVisibleCharacters = INT_MAX;
        descriptionText->GetNode()->SetActive(true);
    }
    SetActive(augmentArea, false);
    SetActive(optionsContainer, true);
    if (AugmentArea* augment = PartnerOf<AugmentArea>(GetNode())) augment->ResetAugment();
    if (sceneImage) sceneImage->GetNode()->SetActive(false);
    pages.clear();
    currentPageIndex = 0;
    isShowingDescription = false;
    // Both callbacks are dropped unrun: a text cut short by a reset does not move the story on.
    onDescriptionComplete = nullptr;
    RefreshDescriptionRectByUIState();
    pendingOnContinue = nullptr;
    waitingForContinueClick = false;
    showOptionsCalled = false;
    showingContinueText = false;
    SetDescriptionExpanded(true);
}

// ---- Augment area

void EventPanelController::ShowAugment(const OptionData& option, const EventRef& eventData) {
    // Without an augment area on the panel's object the call has no effect, and the options stay
    // as they were.
    if (AugmentArea* augment = PartnerOf<AugmentArea>(GetNode())) {
        showOptionsCalled = false;
        augment->ShowAugment(option, eventData);
    }
}

void EventPanelController::EnterAugmentLayout() {
    showOptionsCalled = false;
    // With its label switched off, the description also stops counting as a page to turn in
    // IsPageWaitingForTurn.
    if (descriptionText) descriptionText->GetNode()->SetActive(false);
    SetActive(optionsContainer, false);
    SetActive(augmentArea, true);
}

void EventPanelController::PlayAugmentSearch(std::function<void()> done) {
    if (AugmentArea* augment = PartnerOf<AugmentArea>(GetNode())) {
        augment->PlaySearch(std::move(done));
    } else if (done) {
        done();
    }
}

void EventPanelController::ShowAugmentProgressText(const std::string& text) {
    SetActive(augmentArea, false);
    SetActive(optionsContainer, false);
    if (!descriptionText) return;
    descriptionText->GetNode()->SetActive(true);
    // Shown as given, without markup parsing, paging or typing; the visible limit is lifted
    // because typing may have left a smaller one.
    descriptionText->SetText(text);
    descriptionText->maxVisibleCharacters = INT_MAX;
}

// Label, container and flag are all restored before the refresh, which does nothing for a hidden
// label and reads the other two to choose the rect.
void EventPanelController::LeaveAugmentLayout() {
    SetActive(augmentArea, false);
    if (descriptionText) descriptionText->GetNode()->SetActive(true);
    SetActive(optionsContainer, true);
    showOptionsCalled = true;
    RefreshDescriptionRectByUIState();
}

const CharacterData* EventPanelController::SelectedCharacter() const {
    const AugmentArea* augment = PartnerOf<AugmentArea>(GetNode());
    return augment ? augment->SelectedCharacter() : nullptr;
}

const ToolRow* EventPanelController::SelectedTool() const {
    const AugmentArea* augment = PartnerOf<AugmentArea>(GetNode());
    return augment ? augment->SelectedTool() : nullptr;
}

// ---- Picture and layout

void EventPanelController::LoadSceneImage(const std::string& sceneName) {
    if (!sceneImage) return;
    Node* node = sceneImage->GetNode();
    if (sceneName.empty()) {
        node->SetActive(false);
        return;
    }
    const std::string path = "Arts/Events/" + sceneName;
    // A missing picture hides the image and logs the path, so the previous scene does not stay up
    // behind the new text.
    if (!Resources::FindPicture(path)) {
        Log::Warning("未找到事件场景图片：" + path);
        node->SetActive(false);
        return;
    }
    sceneImage->SetSprite(path);
    node->SetActive(true);
}

// The text gets the small rect only when options are showing and at least one live button exists;
// if no button could be made, it keeps the large one.
void EventPanelController::RefreshDescriptionRectByUIState() {
    if (!descriptionText || !descriptionText->GetNode()->ActiveSelf()) return;
    if (showOptionsCalled && optionsContainer && optionsContainer->ActiveSelf() &&
        !pendingOptions.empty()) {
        SetDescriptionExpanded(LiveOptionButtonCount() == 0);
        return;
    }
    SetDescriptionExpanded(true);
}

void EventPanelController::SetDescriptionExpanded(bool expanded) {
    RectTransform* rect = RectOf(descriptionText);
    if (!rect) return;
    if (expanded) {
        // Only the vertical place and the height change; x and width stay as wired, so lines keep
        // their length in both layouts.
        rect->anchoredPosition = {descriptionInitialPosition.x, EXPANDED_DESCRIPTION_Y};
        rect->sizeDelta = {descriptionInitialSize.x, EXPANDED_DESCRIPTION_HEIGHT};
    } else {
        rect->anchoredPosition = descriptionInitialPosition;
        rect->sizeDelta = descriptionInitialSize;
    }
}

void EventPanelController::SetTextScale(float scale) {
    // Written as a negation so that NaN is caught too, which a test for scale < 1 would let
    // through. Smaller scales are raised to 1.
    if (!(scale >= 1)) scale = 1;
    textScale = scale;
    if (descriptionText && baseFontSize > 0) descriptionText->fontSize = baseFontSize * scale;
    // The 33 characters and the six lines (four above options) are the default size's;
    // a larger type fits fewer, whole characters and whole lines only.
    charsPerLine = std::max(1, static_cast<int>(CHARS_PER_LINE / scale));
    // At a scale of 1.5 the measures become 22 characters, 4 lines and 2 lines, as 2.67 is cut
    // down. At least 1 remains at any scale. Pages already cut keep their old measure until the
    // next text.
    linesPerPage = std::max(1, static_cast<int>(MAX_LINES_NO_OPTIONS / scale));
    linesWithOptions = std::max(1, static_cast<int>(MAX_LINES_WITH_OPTIONS / scale));
}

bool EventPanelController::IsPageWaitingForTurn() const {
    if (!IsPanelActive() || isTyping) return false;
    // In the augment layout the label is hidden, and a click made for the reader must not turn a
    // page behind it.
    if (descriptionText && !descriptionText->GetNode()->ActiveSelf()) return false;
    if (waitingForContinueClick) return true;
    // True on the last page as well, where the next click finishes the text instead of turning it.
    return isShowingDescription && !pages.empty() &&
           currentPageIndex < static_cast<int>(pages.size());
}

bool EventPanelController::IsDescriptionExpanded() const {
    RectTransform* rect = RectOf(descriptionText);
    // Comparing floats exactly works because SetDescriptionExpanded stores these very constants.
    return rect && rect->anchoredPosition.y == EXPANDED_DESCRIPTION_Y &&
           rect->sizeDelta.y == EXPANDED_DESCRIPTION_HEIGHT;
}

}  // namespace lantern
