#pragma once
// EventPanelController: the one panel in which story events play.  It shows the scene
// picture, types the description page by page, waits for a click between pages, and
// then lists the options; it also shows outcome texts that end in a "continue" click.
// It decides no story flow: it is the story flow's EventView on screen, and reports the
// chosen option, the continue click and the augment's result through the view's
// events.  The augment area shares its object.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_part.h"
#include "engine/core/signal.h"
#include "engine/tween/tween.h"
#include "game/core/collaborator.h"
#include "game/core/session_partners.h"
#include "game/presentation/augment_area.h"
#include "game/presentation/text_paging.h"
#include "game/story/event_view.h"
#include "game/story/story_tables.h"

namespace lantern {

class Image;
class Label;
class RectTransform;
struct CharacterData;
struct ToolRow;

class EventPanelController : public ScenePart<EventPanelController>, public EventView {
public:
    // ---- Configuration (wired by the panel template)
    Ref<Label> descriptionText;
    Ref<Node> optionsContainer;
    std::string optionButtonTemplate = "Prefabs/OptionButton";
    Ref<Image> sceneImage;
    Ref<Node> augmentArea;
    float typewriterSpeed = 0.001f;
    std::string disabledButtonSprite;  // optional face of a used option
    Ref<RectTransform> hintTriangle;
    Ref<Image> hintCircleImage;
    float hintMoveDistance = 30;
    float hintAnimDuration = 0.6f;
    Ref<RectTransform> panelRoot;  // the part that slides in; the panel's own rect if unset
    float slideInDuration = 0.3f;
    float slideInOffsetX = -300;
    std::string pageFlipSFX;  // optional sound resource
    // The reader's comforts set these: a page shown whole at once instead of typed, and
    // no slide-in or moving marker.
    bool typeInstantly = false;
    bool reducedMotion = false;
    // The text size: the description's and the options' type scaled, and the pages cut
    // to the lines that fit it.  At 1 the panel's own measure.
    void SetTextScale(float scale);
    float TextScale() const { return textScale; }
    int CharsPerLine() const { return charsPerLine; }
    int LinesPerPage() const { return linesPerPage; }
    int LinesWithOptions() const { return linesWithOptions; }

    // Raised as each page of a description or a continue text starts to show, for the
    // backlog and the record of seen text.  `continueText` tells an outcome or narrative
    // text from an event's description (whose event is CurrentEventID()).
    struct ShownPage {
        const std::string& text;
        bool continueText;
        int index;
        int count;
    };
    Event<const ShownPage&> OnPageShown;

    // Member skills count only once the story has taught them.  The flag is game state,
    // kept in the story model of the panel's session (saved with the game); false
    // outside a game scene.
    bool SkillUnlocked() const;

    // ---- Operations
    // Plays an event from its first page.  `useTypewriter` is accepted for the story
    // engine's sake and ignored: the panel always types.  The story flow saves the
    // game for every event it shows, so Setup itself does not.
    void Setup(const EventRef& eventData, ConsumedIndices consumedIndices = std::nullopt,
               std::optional<bool> useTypewriter = std::nullopt, bool playSlideInAnimation = true);
    // The options at once, with the tail of the description above them, untyped.
    void ShowOptionsOnly(const EventRef& eventData,
                         const ConsumedIndices& consumedIndices) override;
    // An outcome or narrative text; `onContinue` runs once after the reader finished it
    // and clicked once more (at once when there is nothing to show).
    void ShowDescriptionWithContinue(const std::string& description,
                                     std::function<void()> onContinue,
                                     const std::optional<NegativeEffectsInfo>& negativeInfo,
                                     const std::string& backgroundImageName);
    void ResetPanel();
    void ShowAugment(const OptionData& option, const EventRef& eventData) override;
    void PlayAugmentSearch(std::function<void()> done) override;
    bool IsPanelActive() const;

    // ---- EventView: the panel object is switched on to show and off to close.
    void ShowEvent(const EventRef& event, const ConsumedIndices& consumed,
                   bool playSlideIn) override;
    void ShowContinueText(const std::string& description,
                          const std::optional<NegativeEffectsInfo>& negativeInfo,
                          const std::string& backgroundImageName) override;
    void Close() override;
    bool IsOpen() const override { return IsPanelActive(); }
    void SetPanelActive(bool active) override { GetNode()->SetActive(active); }
    const std::string& CurrentEventID() const { return currentEventID; }
    const CharacterData* SelectedCharacter() const;
    const ToolRow* SelectedTool() const;

    // The reader's click on the description (wired to the label).
    void OnDescriptionClicked();

    // ---- For the augment area, which shares the panel's object
    // The slots take the place of the description and the options.
    void EnterAugmentLayout();
    // The slots give way to a short line shown whole (the search under way).
    void ShowAugmentProgressText(const std::string& text);
    // Back to the description and the option list, laid out for the options.
    void LeaveAugmentLayout();

    // ---- Read by tests and scripted runs
    const std::vector<std::string>& Pages() const { return pages; }
    int CurrentPageIndex() const { return currentPageIndex; }
    bool IsTyping() const { return isTyping; }
    bool IsShowingDescription() const { return isShowingDescription; }
    bool IsWaitingForContinueClick() const { return waitingForContinueClick; }
    bool IsHintRunning() const { return hintSequence.IsActive(); }
    bool IsDescriptionExpanded() const;
    // A page typed out in full that the reader's next click turns (or, at the end of a
    // continue text, finishes): what auto-advance and skipping may click for the reader.
    bool IsPageWaitingForTurn() const;
    bool IsShowingContinueText() const { return showingContinueText; }

protected:
    void AwakeInstance() override;
    void OnDestroyInstance() override;

private:
    // The text pipeline.
    void ShowCurrentPage();
    Routine TypePage(std::string page);
    void StopTypewriter();
    void FinishDescription();
    void CheckAndStartHint();
    void StartHintAnimation();
    void StopHintAnimation();
    void EnsureDescriptionClickable();

    // Options and layout.
    void ShowOptions();
    void ClearOptions();
    int LiveOptionButtonCount() const;
    void LoadSceneImage(const std::string& sceneName);
    void RefreshDescriptionRectByUIState();
    void SetDescriptionExpanded(bool expanded);
    void SetActive(const Ref<Node>& node, bool active);
    void PlaySlideIn(bool playSlideIn);

    std::vector<std::string> pages;
    int currentPageIndex = 0;
    std::set<int> consumedIndices;
    EventRef pendingEvent;  // holds the rows pendingOptions point into
    std::vector<const OptionData*> pendingOptions;
    RoutineHandle typewriterJob;
    bool isTyping = false;
    bool isShowingDescription = false;
    std::function<void()> onDescriptionComplete;
    bool waitingForContinueClick = false;
    std::function<void()> pendingOnContinue;
    bool showOptionsCalled = false;
    bool showingContinueText = false;
    float textScale = 1;
    float baseFontSize = 0;
    int charsPerLine = CHARS_PER_LINE;
    int linesPerPage = MAX_LINES_NO_OPTIONS;
    int linesWithOptions = MAX_LINES_WITH_OPTIONS;
    std::string currentSceneName;
    std::string currentEventID;

    Vec2 descriptionInitialPosition;
    Vec2 descriptionInitialSize;
    Vec2 hintBasePosition;
    Vec2 panelRootInitialPosition;
    Sequence hintSequence;
    Tween slideTween;
    SessionPartners::Registration<EventView> viewRegistration;
};

// The expanded description area, used whenever no option buttons sit below the text.
inline constexpr float EXPANDED_DESCRIPTION_Y = -234;
inline constexpr float EXPANDED_DESCRIPTION_HEIGHT = 407;

}  // namespace lantern
