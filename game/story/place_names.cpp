/*
 * Copies the state of each place onto its name tag every frame: visibility, colours, whether it
 * can be tapped, and position. Add wires the tap and runs the same step once, so a new tag is
 * right before the first Update.
 */
#include "game/story/place_names.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ortho_camera.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_renderer.h"
#include "game/story/location.h"

namespace lantern {

void PlaceNames::Add(Tag tag) {
    if (Button* button = tag.button.Get()) {
        // The listener holds its own reference to the place, since the tag is moved into tags_ and
        // may move again as the vector grows.
        Ref<Location> place = tag.place;
        button->AddListener([place] {
            if (place) place->OnPointerClick({});
        });
    }
    tags_.push_back(std::move(tag));
    Follow(tags_.back());
}

void PlaceNames::Update() {
    for (const Tag& tag : tags_)
        Follow(tag);
}

void PlaceNames::Follow(const Tag& tag) const {
    Node* node = tag.node.Get();
    Location* place = tag.place.Get();
    if (!node) return;
    const LocationLook look = place ? place->Look() : LocationLook::Hidden;
    const bool shown =
        place && place->GetNode()->ActiveInHierarchy() && look != LocationLook::Hidden;
    node->SetActive(shown);
    if (!shown) return;

    // The name fades in and out with the place's own picture (its reveal).
    const auto* picture = place->GetComponent<SpriteRenderer>();
    // A place without an enabled picture counts as fully opaque, so an invisible tap area keeps a
    // readable name.
    const float alpha = picture && picture->Enabled() ? picture->color.a : 1;
    const Look& colours = look == LocationLook::Open ? open : locked;
    if (Image* plate = tag.plate.Get()) {
        // The base colour is set afresh before scaling, so fades do not compound between frames: a
        // plate alpha of 0.8 with a picture at 0.5 gives 0.4 each time.
        plate->color = colours.plate;
        plate->color.a *= alpha;
    }
    if (Label* label = tag.label.Get()) {
        label->color = colours.text;
        label->color.a *= alpha;
    }
    if (Button* button = tag.button.Get()) button->interactable = look == LocationLook::Open;

    const OrthoCamera* camera = OrthoCamera::Main();
    const auto* rect = node->GetComponent<RectTransform>();
    Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    if (!camera || !canvas) return;
    const Vec3 at = place->GetNode()->WorldPosition();
    // The offset is in world units, so it is added before the conversion to screen and then canvas
    // points.
    const Vec2 screen = camera->WorldToScreen(Vec2(at.x, at.y) + tag.offset);
    node->GetComponent<RectTransform>()->anchoredPosition = canvas->ScreenToCanvas(screen);
}

}  // namespace lantern
