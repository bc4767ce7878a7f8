/*
 * Fills and animates the small views of the deduction board and passes their clicks on. Each piece
 * takes its texts and a callback from its owner, and a click only calls that callback, so which
 * card may move or which pair fits is settled by the receiver. A slot refers to the card placed in
 * it and copies that card's text, but neither hides the card nor moves it. Labels, images and
 * buttons are looked up at each use and skipped when absent.
 */
#include "game/puzzles/reasoning_pieces.h"

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/tween/easing.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/reading/reading_settings.h"

namespace lantern {

// ---- InfoNodeUI

void InfoNodeUI::Setup(std::string id, std::string content, int32_t consumeCount,
                       std::function<void(InfoNodeUI*)> onNodeClicked) {
    InfoID = std::move(id);
    Content = std::move(content);
    CurrentConsumeCount = consumeCount;
    onNodeClicked_ = std::move(onNodeClicked);
    // The label reads the member Content, because the parameter has been moved from by now.
    if (Label* label = contentText.Get()) label->SetText(Content);
}

void InfoNodeUI::SetInteractable(bool interactable) {
    if (Button* b = button.Get()) b->SetInteractable(interactable);
}

void InfoNodeUI::OnPointerClick(const PointerEventData&) {
    if (onNodeClicked_) onNodeClicked_(this);
}

// Builds a fresh badge under the card on each call, animates it and destroys it at the end, so no
// badge is kept between calls.
void InfoNodeUI::PlayHint(const std::string& badgeTemplate, float in, float stay, float out) {
    if (badgeTemplate.empty() || !Templates::Has(badgeTemplate)) return;
    Node* badge = Templates::Instantiate(badgeTemplate, GetNode());
    if (!badge) return;
    if (RectTransform* rect = badge->GetComponent<RectTransform>()) rect->anchoredPosition = {0, 0};
    badge->localScale = {0, 0, 1};
    auto* group = badge->GetComponent<CanvasGroup>();
    if (!group) group = badge->AddComponent<CanvasGroup>();
    group->alpha = 0;
    // A badge only shows; the card under it keeps its taps.
    group->blocksRaycasts = false;

    // The closures run on later frames, when the badge may already be gone together with its card,
    // so they hold Refs and test them before every access.
    Ref<Node> node = badge;
    Ref<CanvasGroup> fade = group;
    auto scaleTo = [node](float end, float duration) {
        return Tween::To<float>([node] { return node ? node->localScale.x : 0.0f; },
                                [node](float s) {
                                    if (node) node->localScale = {s, s, 1};
                                },
                                end, duration);
    };
    auto fadeTo = [fade](float end, float duration) {
        return Tween::To<float>([fade] { return fade ? fade->alpha : 0.0f; },
                                [fade](float a) {
                                    if (fade) fade->alpha = a;
                                },
                                end, duration);
    };
    if (ReadingSettings::ReducedMotion()) {
        // Without motion the badge does not pop in and shrink away: it shows, then goes.
        badge->localScale = {1, 1, 1};
        group->alpha = 1;
        // Only in + stay count here: 0.2 and 1.0 give a badge that stands for 1.2 seconds, and out
        // is not used.
        Sequence::Create()
            .AppendInterval(in + stay)
            .AppendCallback([node] {
                if (node) node->Destroy();
            })
            .BindTo(badge->Id());
        return;
    }
    // Each Join runs beside the scale appended before it: with 0.2, 1.0 and 0.3 the badge grows
    // and fades in until 0.2, stands until 1.2, and is destroyed at 1.5 seconds.
    Sequence::Create()
        .Append(scaleTo(1, in).SetEase(Ease::OutBack))
        .Join(fadeTo(1, in))
        .AppendInterval(stay)
        .Append(scaleTo(0, out))
        .Join(fadeTo(0, out))
        .BindTo(badge->Id())
        .OnComplete([node] {
            if (node) node->Destroy();
        });
}

// ---- SlotUI

void SlotUI::Initialize(std::function<void(SlotUI*)> onClick) {
    onClick_ = std::move(onClick);
    ClearSlot();
}

void SlotUI::SetNode(InfoNodeUI* node) {
    CurrentNode = node;
    if (Label* label = contentText.Get()) label->SetText(node ? node->Content : std::string());
    if (Image* background = backgroundImage.Get(); background && !filledSprite.empty())
        background->SetSprite(filledSprite);
    // The empty-slot hint is shown exactly when no card was given.
    if (Node* hint = emptyHint.Get()) hint->SetActive(!node);
}

// Changes only the view; the model's slot has to be emptied separately, as OnSlotClicked does
// through TakeFromSlot.
void SlotUI::ClearSlot() {
    CurrentNode = nullptr;
    if (Label* label = contentText.Get()) label->SetText("");
    if (Image* background = backgroundImage.Get(); background && !emptySprite.empty())
        background->SetSprite(emptySprite);
    if (Node* hint = emptyHint.Get()) hint->SetActive(true);
}

// Reports a click on an empty slot too; the receiver has to check IsEmpty.
void SlotUI::OnPointerClick(const PointerEventData&) {
    if (onClick_) onClick_(this);
}

// ---- OptionButtonUI

void OptionButtonUI::Setup(const std::string& choiceText, bool, std::function<void()> callback) {
    if (Label* label = textLabel.Get()) label->SetText(choiceText);
    callback_ = std::move(callback);
    if (Button* b = button.Get()) {
        // The listener looks up callback_ at the moment of the press rather than keeping its own
        // copy.
        b->AddListener(*this, [this] {
            if (callback_) callback_();
        });
    }
}

void OptionButtonUI::DisableButton() {
    if (Button* b = button.Get()) b->SetInteractable(false);
}

void OptionButtonUI::EnableButton() {
    if (Button* b = button.Get()) b->SetInteractable(true);
}

void OptionButtonUI::OnDestroy() {
    // The listener captures this component, so it must not stay on a button that lives longer.
    if (Button* b = button.Get()) b->RemoveAllListeners();
}

}  // namespace lantern
