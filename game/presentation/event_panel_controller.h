#pragma once
// EventPanelController: the one panel in which story events play.  It shows the scene
// picture, types the description page by page, waits for a click between pages, and
// then lists the options; it also shows outcome texts that end in a "continue" click.
// It decides no story flow: it reports the chosen option through OnOptionClicked and
// runs the continuation it was handed.  The augment area shares its object.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/core/single_instance.h"
#include "engine/tween/tween.h"
#include "game/core/collaborator.h"
#include "game/core/current_event_source.h"
#include "game/presentation/text_paging.h"
#include "game/story/story_tables.h"

namespace lantern {

class Image;
class Label;
class RectTransform;
struct CharacterData;
struct ToolRow;

// The HP lines attached to an outcome text.
struct NegativeEffectsInfo {
    int rewardHpChange = 0;  // signed; positive is a gain
    int skillHpCost = 0;     // HP paid for a member's skill in this action
    std::string skillName;
};

using ConsumedIndices = std::optional<std::set<int>>;

// The member and tool slots of an option (built with the augment subsystem).  The panel
// forwards to it; while none is registered, an option that needs it does nothing.
class AugmentArea {
public:
    virtual ~AugmentArea() = default;
    virtual void ShowAugment(const OptionData& option, const EventRef& eventData) = 0;
    virtual void ResetAugment() = 0;
    virtual const CharacterData* SelectedCharacter() const = 0;
    virtual const ToolRow* SelectedTool() const = 0;
};

class EventPanelController : public SingleInstance<EventPanelController>,
                             public CurrentEventSource {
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

    // ---- Callbacks: single handlers, assigning replaces.
    Slot<void(const OptionData&)> OnOptionClicked;
    Slot<void(const OptionData&, const EventRef&, float, int, float)> OnAugmentConfirmed;
    Slot<void()> OnAugmentCancelled;

    // Member skills count only once the story has taught them; saved with the game.
    static inline bool SkillUnlocked = false;

    // ---- Operations
    // Plays an event from its first page.  `useTypewriter` is accepted for the story
    // engine's sake and ignored: the panel always types.
    void Setup(const EventRef& eventData, ConsumedIndices consumedIndices = std::nullopt,
               std::optional<bool> useTypewriter = std::nullopt, bool playSlideInAnimation = true);
    // The options at once, with the tail of the description above them, untyped.
    void ShowOptionsOnly(const EventRef& eventData, ConsumedIndices consumedIndices);
    // An outcome or narrative text; `onContinue` runs once after the reader finished it
    // and clicked once more (at once when there is nothing to show).
    void ShowDescriptionWithContinue(const std::string& description,
                                     std::function<void()> onContinue,
                                     const std::optional<NegativeEffectsInfo>& negativeInfo,
                                     const std::string& backgroundImageName);
    void ResetPanel();
    void ShowAugment(const OptionData& option, const EventRef& eventData);
    bool IsPanelActive() const;
    const std::string& CurrentEventID() const { return currentEventID; }
    std::optional<std::string> CurrentEventId() const override {
        if (currentEventID.empty()) return std::nullopt;
        return currentEventID;
    }
    const CharacterData* SelectedCharacter() const;
    const ToolRow* SelectedTool() const;

    // The reader's click on the description (wired to the label).
    void OnDescriptionClicked();

    // ---- Read by tests and scripted runs
    const std::vector<std::string>& Pages() const { return pages; }
    int CurrentPageIndex() const { return currentPageIndex; }
    bool IsTyping() const { return isTyping; }
    bool IsShowingDescription() const { return isShowingDescription; }
    bool IsWaitingForContinueClick() const { return waitingForContinueClick; }
    bool IsHintRunning() const { return hintSequence.IsActive(); }
    bool IsDescriptionExpanded() const;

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
    std::string currentSceneName;
    std::string currentEventID;

    Vec2 descriptionInitialPosition;
    Vec2 descriptionInitialSize;
    Vec2 hintBasePosition;
    Vec2 panelRootInitialPosition;
    Sequence hintSequence;
    Tween slideTween;
    // Members speak about the open event through this while the panel lives.
    Collaborator<CurrentEventSource>::Registration currentEventSource_;
};

// The expanded description area, used whenever no option buttons sit below the text.
inline constexpr float EXPANDED_DESCRIPTION_Y = -234;
inline constexpr float EXPANDED_DESCRIPTION_HEIGHT = 407;

}  // namespace lantern
