// Location: creation, first activation, the locked and unlocked looks, the tap and its
// press animation.  Its story operations are in location_dispatch.cpp.
#include "game/story/location.h"

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/ui/box_tap_area.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/sprite_renderer.h"
#include "game/core/collaborator.h"
#include "game/reading/reading_settings.h"
#include "game/story/story_collaborators.h"
#include "game/story/story_flow.h"

namespace lantern {

// Gathers the parts the other methods test for null, since a place may lack some of them. The
// picture and scale are taken here, before UpdateVisibility can swap in the locked picture or a
// press can shrink the node; both are later restored from these copies.
void Location::Awake() {
    if (!session) session = GameSession::Of(GetNode());
    spriteRenderer = GetComponent<SpriteRenderer>();
    if (spriteRenderer) originalSprite = spriteRenderer->sprite;
    objectCollider = GetComponent<BoxTapArea>();
    canvasGroup = GetComponent<CanvasGroup>();
    originalScale = GetNode()->localScale;
    if (Resources::FindSound(CLICK_SFX)) {
        clickSfx = CLICK_SFX;
    } else {
        Log::Warning("未找到音效：Resources/Audio/点击地点");
    }
    if (objectCollider) {
        Ref<Location> self = this;
        tapConnection = objectCollider->onTap.Subscribe([self] {
            if (self) self->OnPointerClick({});
        });
    }
}

void Location::Start() {
    bool unlocked = true;
    if (requireUnlock) {
        UnlockQueries* unlocks = Partner<UnlockQueries>();
        if (unlocks) {
            Ref<Location> self = this;
            unlockConnection =
                unlocks->OnLocationUnlocked().Subscribe([self](const std::string& name) {
                    if (self) self->OnLocationUnlocked(name);
                });
        }
        // Without an UnlockQueries partner, a place that needs unlocking starts locked.
        unlocked = unlocks && unlocks->IsUnlocked(locationName);
    }
    UpdateVisibility(unlocked);
    // The death notification goes to the flow, which knows the visit on screen.
    if (session) session->Flow().ClaimDeathNotification();
}

void Location::OnDestroy() {
    pressSequence.Kill();
    unlockConnection.Disconnect();
    tapConnection.Disconnect();
}

void Location::OnLocationUnlocked(const std::string& name) {
    // The signal carries the name of whichever place opened, so the others ignore it.
    if (name == locationName) UpdateVisibility(true);
}

void Location::SetTappable(bool tappable) {
    if (objectCollider) objectCollider->SetEnabled(tappable);
    if (canvasGroup) canvasGroup->blocksRaycasts = tappable;
}

// A missing part does not count against the place: with neither a tap area nor a canvas group this
// is true.
bool Location::IsTappable() const {
    return (!objectCollider || objectCollider->Enabled()) &&
           (!canvasGroup || canvasGroup->blocksRaycasts);
}

// Settles on one of three states: locked, unlocked with its reveal still to play, or open. The
// middle one keeps the locked picture but already takes taps and shows its sub-objects. `unlocked`
// is ignored when requireUnlock is off.
void Location::UpdateVisibility(bool unlocked) {
    if (requireUnlock && !unlocked) {
        if (spriteRenderer && !lockedSprite.empty()) spriteRenderer->sprite = lockedSprite;
        if (spriteRenderer && hiddenWhileLocked) spriteRenderer->SetEnabled(false);
        SetTappable(false);
        if (subObjectsRoot) subObjectsRoot->SetActive(false);
        return;
    }
    const UnlockQueries* unlocks = Partner<UnlockQueries>();
    const bool pending = unlocks && unlocks->IsPendingAnimation(locationName);
    if (spriteRenderer) {
        if (pending) {
            // Still locked-looking (or not there): the reveal shows the real picture.
            if (!lockedSprite.empty()) spriteRenderer->sprite = lockedSprite;
            if (hiddenWhileLocked) spriteRenderer->SetEnabled(false);
        } else if (!originalSprite.empty()) {
            spriteRenderer->sprite = originalSprite;
            // Needed after hiddenWhileLocked, which had switched the renderer off.
            spriteRenderer->SetEnabled(true);
        } else {
            spriteRenderer->SetEnabled(false);  // an invisible tap area
        }
    }
    SetTappable(true);
    if (subObjectsRoot) subObjectsRoot->SetActive(true);
}

LocationLook Location::Look() const {
    if (!requireUnlock) return LocationLook::Open;
    const UnlockQueries* unlocks = Partner<UnlockQueries>();
    // A place that is unlocked with its reveal pending is not open yet, so it reports Hidden or
    // Locked although it can be tapped.
    const bool open =
        unlocks && unlocks->IsUnlocked(locationName) && !unlocks->IsPendingAnimation(locationName);
    if (open) return LocationLook::Open;
    return hiddenWhileLocked ? LocationLook::Hidden : LocationLook::Locked;
}

bool Location::IsInCurrentMap() const {
    const MapNavigator* maps = Partner<MapNavigator>();
    const Node* map = maps ? maps->GetCurrentMapRoot() : nullptr;
    if (!map) return false;
    // The climb starts at the place's own node, so a place sitting on the map root itself counts
    // as inside.
    for (const Node* n = GetNode(); n; n = n->Parent()) {
        if (n == map) return true;
    }
    return false;
}

// ---- The tap

void Location::OnPointerClick(const PointerEventData&) {
    // Drops further taps until the press has finished, so one bounce leads to one action.
    if (isAnimating) return;
    if (requireUnlock) {
        const UnlockQueries* unlocks = Partner<UnlockQueries>();
        // Asks for the unlock state again, whatever the tap area says. A pending reveal does not
        // stop the tap here.
        if (!unlocks || !unlocks->IsUnlocked(locationName)) return;
    }
    if (!clickSfx.empty()) {
        if (SoundEffects* sounds = Collaborator<SoundEffects>::Get()) sounds->PlaySFX(clickSfx);
    }
    PlayPressAnimationAndExecute();
}

void Location::PlayPressAnimationAndExecute() {
    if (ReadingSettings::ReducedMotion()) {
        // Without motion the place does not bounce under the finger; the tap acts at once.
        ExecuteClickAction();
        return;
    }
    // Set only on the animated path; the early return above leaves no flag to clear.
    isAnimating = true;
    Ref<Node> node = GetNode();
    Ref<Location> self = this;
    // Holds the node by Ref and checks it at each read and write, since the node may go while the
    // tween runs.
    auto scaleTo = [node](Vec3 to, float duration, Ease ease) {
        return Tween::To<Vec3>([node] { return node ? node->localScale : Vec3{}; },
                               [node](Vec3 s) {
                                   if (node) node->localScale = s;
                               },
                               to, duration)
            .SetEase(ease);
    };
    pressSequence.Kill();
    pressSequence = Sequence::Create();
    // Both targets come from originalScale, not the current scale, so repeated presses cannot
    // drift. A scale of 2 goes to 1.8 in 0.08 s and back to 2 in 0.12 s, and the action follows
    // after 0.2 s.
    pressSequence.Append(scaleTo(originalScale * 0.9f, 0.08f, Ease::OutQuad))
        .Append(scaleTo(originalScale, 0.12f, Ease::OutBack))
        .BindTo(GetNode()->Id())
        .OnComplete([self] {
            if (!self) return;
            // Cleared before the action, so whatever the action calls finds the place no longer
            // animating.
            self->isAnimating = false;
            self->ExecuteClickAction();
        });
}

void Location::ExecuteClickAction() {
    if (type == LocationObjectType::Map) {
        HandleMap();
    } else {
        HandleEvent();
    }
}

void Location::HandleMap() {
    if (!subMapRoot) {
        Log::Warning("地图地点未设置子地图！");
        return;
    }
    // Without a MapNavigator partner the tap ends here with no effect.
    if (MapNavigator* maps = Partner<MapNavigator>()) maps->EnterSubMap(subMapRoot.Get());
}

}  // namespace lantern
