#pragma once
// Button: raises onClick when clicked while interactable.  Interactable means its own
// flag, every canvas group above allowing it, and the button being active.  The look
// follows: the target graphic is tinted with the normal or disabled colour (and takes
// the matching picture, when one is given), darkened while the mouse rests on it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "engine/ui/pointer_events.h"

namespace lantern {

class Image;

class Button : public Component, public IPointerClickHandler {
public:
    bool interactable = true;
    Ref<Image> targetGraphic;  // defaults to the Image on the same node
    Color normalColor{1, 1, 1, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Multiplied into the normal colour while a mouse pointer rests on it (no touch
    // hovers): a little darker, as a desktop button shows it can be clicked.
    Color highlightedColor{0.86f, 0.86f, 0.86f, 1};
    std::string normalSprite;  // optional picture swap; empty keeps the picture
    std::string disabledSprite;

    Event<> onClick;

    // A listener that lives as long as the button (or until RemoveAllListeners).
    void AddListener(std::function<void()> listener);
    // The same, reaching its owner only while the owner lives: a button on another node
    // may outlast the component whose method the listener calls.
    void AddListener(Component& owner, std::function<void()> listener);
    // Drops every listener, also those subscribed through onClick.
    void RemoveAllListeners();

    void SetInteractable(bool value);
    bool IsInteractable() const;
    // Clicks it from code, as the pointer would; does nothing when not interactable.
    // Returns whether the click happened.
    bool Click();

    void OnPointerClick(const PointerEventData& event) override;
    bool IsHovered() const;

protected:
    void Awake() override;
    void OnEnable() override { ApplyLook(); }
    void OnDisable() override { ApplyLook(); }
    void Update() override;

private:
    void ApplyLook();

    std::vector<Connection> listeners_;
    int lookState_ = -1;  // the look last applied: 0 disabled, 1 normal, 2 hovered
};

}  // namespace lantern
