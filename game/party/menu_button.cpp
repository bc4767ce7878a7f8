/*
 * Drives one menu button's picture, click handler and red dot, skipping a part that is not set.
 * RememberNormalSprite must run before SetSelected(false), which writes the stored sprite back.
 */
#include "game/party/menu_button.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace lantern {
namespace {

Image* ImageOf(const Ref<Button>& button) {
    if (!button) return nullptr;
    // The button's target graphic comes first; an Image beside the button is only the fallback,
    // and null means there is no picture to change.
    if (Image* target = button->targetGraphic.Get()) return target;
    return button->GetComponent<Image>();
}

}  // namespace

bool MenuButton::IsSet() const {
    return static_cast<bool>(button);
}

void MenuButton::RememberNormalSprite() {
    if (Image* image = ImageOf(button)) normalSprite_ = image->sprite;
}

bool MenuButton::Bind(std::function<void()> onClick) {
    if (!button) return false;
    button->RemoveAllListeners();
    button->AddListener(std::move(onClick));
    return true;
}

void MenuButton::SetSelected(bool selected) {
    if (Image* image = ImageOf(button)) image->SetSprite(selected ? selectedSprite : normalSprite_);
}

void MenuButton::SetRedDot(bool visible) {
    if (redDot) redDot->SetActive(visible);
}

}  // namespace lantern
