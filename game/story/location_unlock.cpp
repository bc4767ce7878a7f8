// Location: the reveal of a newly unlocked place.  The unlock manager starts it once the
// place can be seen with the event panel closed; until then the place keeps its locked
// picture (UpdateVisibility shows it while the reveal is pending).
#include "engine/core/node.h"
#include "engine/tween/tween.h"
#include "engine/ui/sprite_renderer.h"
#include "game/reading/reduced_motion.h"
#include "game/story/location.h"

namespace lantern {
namespace {

constexpr float REVEAL_SECONDS = 0.8f;
constexpr const char* OVERLAY_NAME = "UnlockOverlay";

Tween FadeTo(const Ref<SpriteRenderer>& renderer, float alpha) {
    return Tween::To<float>([renderer] { return renderer ? renderer->color.a : 0.0f; },
                            [renderer](float a) {
                                if (renderer) renderer->SetAlpha(a);
                            },
                            alpha, REVEAL_SECONDS)
        .SetEase(Ease::InOutSine);
}

}  // namespace

void Location::PlayUnlockAnimation() {
    if (!spriteRenderer) return;
    Ref<SpriteRenderer> renderer = spriteRenderer;
    if (hiddenWhileLocked && !originalSprite.empty() && !renderer->Enabled()) {
        // A place that was not there: its picture fades in.
        renderer->sprite = originalSprite;
        renderer->SetAlpha(0);
        renderer->SetEnabled(true);
        Tween fade = FadeTo(renderer, 1).BindTo(GetNode()->Id());
        EndAtOnceIfMotionReduced(fade);
        return;
    }
    if (lockedSprite.empty()) return;
    if (originalSprite.empty()) {
        // An invisible tap area: the locked picture fades away and the area stays.
        if (!renderer->Enabled()) return;
        Tween fade = FadeTo(renderer, 0).BindTo(GetNode()->Id()).OnComplete([renderer] {
            if (!renderer) return;
            renderer->SetEnabled(false);
            renderer->SetAlpha(1);
        });
        EndAtOnceIfMotionReduced(fade);
        return;
    }
    if (renderer->sprite == originalSprite) return;  // already shown as it is

    // Cross-fade: the locked picture on a child just above fades out while the real
    // picture fades in underneath.
    Node* overlayNode = GetNode()->AddChild(OVERLAY_NAME);
    auto* overlay = overlayNode->AddComponent<SpriteRenderer>();
    overlay->sprite = lockedSprite;
    overlay->size = renderer->size;
    overlay->color = renderer->color;
    overlay->SetAlpha(1);
    overlay->sortingOrder = renderer->sortingOrder + 1;
    renderer->sprite = originalSprite;
    renderer->SetAlpha(0);

    Ref<Node> overlayRef = overlayNode;
    Tween fadeOut = FadeTo(Ref<SpriteRenderer>(overlay), 0).BindTo(overlayNode->Id());
    Tween fadeIn = FadeTo(renderer, 1).BindTo(GetNode()->Id()).OnComplete([renderer, overlayRef] {
        if (overlayRef) overlayRef->Destroy();
        if (renderer) renderer->SetAlpha(1);
    });
    EndAtOnceIfMotionReduced(fadeOut);
    EndAtOnceIfMotionReduced(fadeIn);
}

}  // namespace lantern
