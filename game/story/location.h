#pragma once
// Location: a tappable place on the world map or a sub-map.  An event location opens
// its current event in the scene's event panel and, while that event is on screen,
// drives the story: it receives the option clicks, tests conditions, rolls chances
// and routes the resulting id to another event or to a reward.  A map location
// enters its sub-map.
#include <optional>
#include <set>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/tween/tween.h"
#include "game/presentation/event_panel_controller.h"
#include "game/story/story_tables.h"

namespace lantern {

class BoxTapArea;
class CanvasGroup;
class Canvas;
class SpriteRenderer;
struct PointerEventData;

enum class LocationObjectType { Event = 0, Map = 1 };

// Plays one video and completes when it has ended (the video player template's part).
class VideoPlayback {
public:
    virtual ~VideoPlayback() = default;
    virtual Async<bool> PlayAsync(const std::string& filePath, bool allowSkip) = 0;
};

class Location : public Component {
public:
    // ---- Configuration (set by the scene builder before the location wakes)
    LocationObjectType type = LocationObjectType::Event;
    std::string locationName;
    bool requireUnlock = false;
    std::string eventID;
    Ref<Node> subMapRoot;
    Ref<Node> eventPanel;
    Ref<Node> subObjectsRoot;
    std::string lockedSprite;
    std::string videoPlayerTemplate;  // UI template holding a VideoPlayback

    // ---- Operations
    void OnPointerClick(const PointerEventData& event);
    void PlayPressAnimationAndExecute();
    void ExecuteClickAction();
    void HandleEvent();
    void HandleMap();
    void ShowEventPanel(const EventRef& event) { ShowEventPanelInternal(event, true); }
    void ShowEventPanelInternal(const EventRef& event, bool playSlideIn);
    void HandleOptionSelected(const OptionData& option, const EventRef& event);
    bool CheckCondition(const OptionData& option) const;
    bool CheckSingleCondition(std::string_view conditionType, std::string_view id) const;
    bool CheckEventPrerequisites(const EventRow& event) const;
    void ProceedWithAdjustedProbability(const OptionData& option, const EventRef& currentEvent,
                                        float probability, bool fromAugment);
    void ProcessNextId(const std::string& nextId, const EventRef& currentEvent,
                       const OptionData* option, bool isSuccess, bool fromAugment);
    // Applies an outcome row.  For now it logs and closes the panel; the outcomes
    // subsystem fills it in.
    void HandleReward(const RewardRef& reward, const EventRef& currentEvent,
                      const OptionData* option, bool isSuccess, bool fromAugment);
    void ReturnToOptionList();
    void CloseEventPanel();
    void PlayEventAnimation(const EventRef& event);
    void ContinueAfterAnimation(const EventRef& event);
    void UpdateVisibility(bool unlocked);
    void OnLocationUnlocked(const std::string& name);
    bool IsInCurrentMap() const;
    // The reveal of a new unlock, from the locked look to the real one
    // (location_unlock.cpp).
    void PlayUnlockAnimation();

    // ---- The event id override
    const std::string& GetOriginalEventID() const { return originalEventID; }
    const std::string& GetCurrentEventID() const { return eventID; }
    void ResetEventID();

    // ---- Read by other parts and tests
    const EventRef& CurrentEvent() const { return currentEvent; }
    const EventRef& PreviousEvent() const { return previousEvent; }
    bool IsAnimating() const { return isAnimating; }
    // The member and tool the option being resolved was assigned.
    const CharacterData* CurrentSelectedCharacter() const { return currentSelectedCharacter; }
    const ToolRow* CurrentSelectedTool() const { return currentSelectedTool; }
    bool IsTappable() const;

    static constexpr const char* CLICK_SFX = "Audio/SFX/点击地点";

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ConsumedIndices ConsumedIndicesOf(const EventRow& event) const;
    void SetTappable(bool tappable);
    Routine PlayEventAnimationRoutine(EventRef event);

    std::string originalEventID;
    Ref<SpriteRenderer> spriteRenderer;
    std::string originalSprite;
    Ref<BoxTapArea> objectCollider;
    Ref<CanvasGroup> canvasGroup;
    Ref<EventPanelController> eventPanelController;
    Ref<Node> cachedCanvas;
    std::string clickSfx;  // empty when the sound is missing

    EventRef currentEvent;
    EventRef previousEvent;
    const CharacterData* currentSelectedCharacter = nullptr;
    const ToolRow* currentSelectedTool = nullptr;
    int lastSkillCostPaid = 0;
    float lastDurabilityDecrease = 0;
    bool isInPuzzle = false;

    Vec3 originalScale{1, 1, 1};
    bool isAnimating = false;
    Sequence pressSequence;
    Connection tapConnection;
    Connection unlockConnection;
};

}  // namespace lantern
