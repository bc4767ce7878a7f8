/*
 * Sends pointer clicks and clicks from code through one gate, IsInteractable, before raising
 * onClick, and shows the state of that gate on the target image. Canvas groups above and the mouse
 * can change the state without telling the button, so Update works the look out again each time
 * besides the calls on enabling, disabling and SetInteractable.
 */
#include "engine/ui/button.h"

#include "engine/core/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_router.h"

namespace lantern {

void Button::AddListener(std::function<void()> listener) {
    listeners_.push_back(onClick.Subscribe(std::move(listener)));
}

void Button::AddListener(Component& owner, std::function<void()> listener) {
    // The Ref is tested at each call: once the owner is gone the listener does nothing, though it
    // stays subscribed until RemoveAllListeners.
    AddListener([owner = Ref<Component>(&owner), listener = std::move(listener)] {
        if (owner) listener();
    });
}

void Button::RemoveAllListeners() {
    listeners_.clear();
    onClick.Clear();
}

void Button::SetInteractable(bool value) {
    interactable = value;
    ApplyLook();
}

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetNode());
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Image>();
    ApplyLook();
}

void Button::Update() {
    ApplyLook();
}

bool Button::IsHovered() const {
    return PointerRouter::Hovered() == this;
}

void Button::ApplyLook() {
    Image* image = targetGraphic.Get();
    if (!image) return;
    // 0 disabled, 1 normal, 2 under a resting mouse pointer.
    int state = IsInteractable() ? (IsHovered() ? 2 : 1) : 0;
    const Color tint =
        state == 2   ? Color{normalColor.r * highlightedColor.r, normalColor.g * highlightedColor.g,
                           normalColor.b * highlightedColor.b, normalColor.a * highlightedColor.a}
        : state == 1 ? normalColor
                     : disabledColor;
    // The image's tint is compared as well as the state, so a changed colour field or a tint
    // overwritten elsewhere is put right even while the state stays the same.
    if (state == lookState_ && image->tint == tint) return;
    lookState_ = state;
    image->tint = tint;
    const std::string& sprite = state ? normalSprite : disabledSprite;
    if (!sprite.empty()) image->sprite = sprite;
}

}  // namespace lantern
