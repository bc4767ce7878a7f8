#pragma once
// The pieces of the deduction board: a clue card, a combine slot and an answer button.
// Each is a component on its own template instance; the board wires them.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_events.h"

namespace lantern {

class Button;
class Image;
class Label;

// One clue card.  A tap anywhere on it reports the card, whatever its button's state:
// the board decides what a tap on a card in the result view means.
class InfoNodeUI : public Component, public IPointerClickHandler {
public:
    Ref<Label> contentText;
    Ref<Button> button;

    std::string InfoID;
    std::string Content;
    int32_t CurrentConsumeCount = 1;
    int handle = 0;  // the board model's card

    void Setup(std::string id, std::string content, int32_t consumeCount,
               std::function<void(InfoNodeUI*)> onNodeClicked);
    void SetInteractable(bool interactable);
    // Plays a badge made from `badgeTemplate` on the card: it pops in, stays and shrinks
    // away, then is destroyed.  Nothing without a template.
    void PlayHint(const std::string& badgeTemplate, float in, float stay, float out);

    void OnPointerClick(const PointerEventData& event) override;

private:
    std::function<void(InfoNodeUI*)> onNodeClicked_;
};

// One combine slot.
class SlotUI : public Component, public IPointerClickHandler {
public:
    Ref<Label> contentText;
    Ref<Image> backgroundImage;
    std::string emptySprite;
    std::string filledSprite;
    Ref<Node> emptyHint;  // optional: shown only while the slot is empty
    Ref<InfoNodeUI> CurrentNode;

    bool IsEmpty() const { return !CurrentNode; }
    void Initialize(std::function<void(SlotUI*)> onClick);
    void SetNode(InfoNodeUI* node);
    void ClearSlot();

    void OnPointerClick(const PointerEventData& event) override;

private:
    std::function<void(SlotUI*)> onClick_;
};

// One answer of a question.
class OptionButtonUI : public Component {
public:
    Ref<Label> textLabel;
    Ref<Button> button;

    // The flag is carried for looks a template may want; the board never shows it.
    void Setup(const std::string& choiceText, bool isCorrect, std::function<void()> callback);
    void DisableButton();
    void EnableButton();

protected:
    void OnDestroy() override;

private:
    std::function<void()> callback_;
};

}  // namespace lantern
