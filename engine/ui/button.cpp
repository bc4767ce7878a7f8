#include "engine/ui/button.h"

#include "engine/core/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace lantern {

void Button::AddListener(std::function<void()> listener) {
    listeners_.push_back(onClick.Subscribe(std::move(listener)));
}

void Button::AddListener(Component& owner, std::function<void()> listener) {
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

void Button::ApplyLook() {
    Image* image = targetGraphic.Get();
    if (!image) return;
    int state = IsInteractable() ? 1 : 0;
    if (state == lookState_ && image->tint == (state ? normalColor : disabledColor)) return;
    lookState_ = state;
    image->tint = state ? normalColor : disabledColor;
    const std::string& sprite = state ? normalSprite : disabledSprite;
    if (!sprite.empty()) image->sprite = sprite;
}

}  // namespace lantern
