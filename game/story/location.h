#pragma once
// Location: a tappable place on the world map or a sub-map: its data, its look and the
// tap.  An event location opens its current event in its session's StoryFlow, which
// runs the whole visit that follows (option clicks, conditions, chance rolls,
// outcomes); a map location enters its sub-map.  Its event id and the override outcomes
// put on it are kept in the session's story model, so saves see them.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/tween/tween.h"
#include "game/story/game_session.h"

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
    // The session whose story the place opens; the scene builder hands it over (left
    // unset, the location finds its scene's session when it wakes).
    GameSession* session = nullptr;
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

    static constexpr const char* CLICK_SFX = "Audio/SFX/点击地点";

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The session's partner `Interface`, or null.
    template <class Interface>
    Interface* Partner() const {
        return session ? session->Partners().Get<Interface>() : nullptr;
    }
    void SetTappable(bool tappable);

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
