#pragma once
// Location: a tappable place on the world map or a sub-map.  An event location opens
// its current event; a map location enters its sub-map.  The story of the visit that
// follows — option clicks, conditions, chance rolls, outcomes — is run by the scene's
// StoryFlow; the location's story operations hand over to it.  What belongs to the place
// itself stays here: its event id and the override outcomes put on it (kept in the
// story model, so saves see them), its locked and unlocked looks, and the tap.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/tween/tween.h"
#include "game/story/story_flow.h"

namespace lantern {

class BoxTapArea;
class CanvasGroup;
class SpriteRenderer;
struct PointerEventData;

enum class LocationObjectType { Event = 0, Map = 1 };

// How a place looks on its map: not there at all (a place hidden until it opens), its
// locked picture, or open.  Its name on the map follows it.
enum class LocationLook { Hidden, Locked, Open };

class Location : public Component {
public:
    // ---- Configuration (set by the scene builder before the location wakes)
    LocationObjectType type = LocationObjectType::Event;
    std::string locationName;
    bool requireUnlock = false;
    std::string eventID;  // the event it starts with; outcomes may place another
    Ref<Node> subMapRoot;
    Ref<Node> subObjectsRoot;
    std::string lockedSprite;
    // While locked the place is not shown at all (nor its name); it fades in when it
    // opens.  Otherwise a locked place shows its locked picture.
    bool hiddenWhileLocked = false;

    // ---- The place
    void OnPointerClick(const PointerEventData& event);
    void PlayPressAnimationAndExecute();
    void ExecuteClickAction();
    void HandleEvent();
    void HandleMap();
    void UpdateVisibility(bool unlocked);
    void OnLocationUnlocked(const std::string& name);
    bool IsInCurrentMap() const;
    // The reveal of a new unlock, from the locked look to the real one
    // (location_unlock.cpp).
    void PlayUnlockAnimation();
    bool IsAnimating() const { return isAnimating; }
    bool IsTappable() const;
    // Locked until its reveal has played: a new unlock still looks locked.
    LocationLook Look() const;

    // ---- The event id override
    const std::string& GetOriginalEventID() const { return eventID; }
    const std::string& GetCurrentEventID() const;
    // Places another event here (a post event, a loaded save).
    void SetEventID(const std::string& id);
    void ResetEventID();

    // ---- The story of a visit, run by the scene's StoryFlow (nothing happens without one)
    void ShowEventPanel(const EventRef& event) { ShowEventPanelInternal(event, true); }
    void ShowEventPanelInternal(const EventRef& event, bool playSlideIn);
    void HandleOptionSelected(const OptionData& option, const EventRef& event);
    bool CheckCondition(const OptionData& option) const;
    bool CheckSingleCondition(const ConditionTypeName& conditionType, std::string_view id) const;
    bool CheckEventPrerequisites(const EventRow& event) const;
    void ProceedWithAdjustedProbability(const OptionData& option, const EventRef& currentEvent,
                                        float probability, bool fromAugment);
    void ProcessNextId(const std::string& nextId, const EventRef& currentEvent,
                       const OptionData* option, bool isSuccess, bool fromAugment);
    void HandleReward(const RewardRef& reward, const EventRef& currentEvent,
                      const OptionData* option, bool isSuccess, bool fromAugment);
    void ReturnToOptionList();
    void CloseEventPanel();
    void PlayEventAnimation(const EventRef& event);
    void ContinueAfterAnimation(const EventRef& event);

    // The visit's state while the visit on screen is this location's; none otherwise.
    EventRef CurrentEvent() const;
    EventRef PreviousEvent() const;
    const CharacterData* CurrentSelectedCharacter() const;
    const ToolRow* CurrentSelectedTool() const;

    static constexpr const char* CLICK_SFX = "Audio/SFX/点击地点";

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetTappable(bool tappable);
    // The visit, when it is this location's.
    const StoryVisit* OwnVisit() const;

    Ref<SpriteRenderer> spriteRenderer;
    std::string originalSprite;
    Ref<BoxTapArea> objectCollider;
    Ref<CanvasGroup> canvasGroup;
    std::string clickSfx;  // empty when the sound is missing

    Vec3 originalScale{1, 1, 1};
    bool isAnimating = false;
    Sequence pressSequence;
    Connection tapConnection;
    Connection unlockConnection;
};

}  // namespace lantern
