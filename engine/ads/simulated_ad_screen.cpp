/*
 * Runs the advertisement as a coroutine that adds up unscaled frame time, repaints the label and
 * the bar, and calls onCompleted at the end. Play must come after the widgets are wired, because
 * it subscribes to the buttons it finds at that moment. Closing stops the countdown, so an ad left
 * early never completes. The plain look at the bottom builds and wires a set of widgets in code.
 */
#include "engine/ads/simulated_ad_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/text/format.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"

namespace lantern {

void SimulatedAdScreen::Play(float seconds, Hooks hooks) {
    hooks_ = std::move(hooks);
    seconds_ = std::max(seconds, 0.0f);
    elapsed_ = 0;
    completed_ = false;
    // No countdown can show -1, as SecondsLeft is never negative, so the first pass always writes
    // the label.
    shownSeconds_ = -1;
    // The hooks may destroy this screen (closing does), so each reaches it through a Ref.
    Ref<SimulatedAdScreen> self(this);
    if (Button* action = actionButton.Get()) {
        actionClicked_ = action->onClick.Subscribe([self] {
            if (SimulatedAdScreen* s = self.Get(); s && s->hooks_.onClicked) s->hooks_.onClicked();
        });
    }
    if (Button* close = closeButton.Get()) {
        closeClicked_ = close->onClick.Subscribe([self] {
            SimulatedAdScreen* s = self.Get();
            if (!s) return;
            // Stopped before the hook runs, so the video can't complete, and earn its reward, once
            // the player has closed it.
            s->StopRoutine(s->countdown_);
            // Taken out first: a second tap in the same frame must not close twice.
            if (auto onClosed = std::exchange(s->hooks_.onClosed, nullptr)) onClosed();
        });
    }
    // With an earlier countdown still running, both would add to elapsed_ and the video would run
    // at double speed.
    StopRoutine(countdown_);
    countdown_ = StartRoutine(Countdown());
}

float SimulatedAdScreen::SecondsLeft() const {
    return std::max(seconds_ - elapsed_, 0.0f);
}

void SimulatedAdScreen::ShowSecondsLeft() {
    // Rounded up, so 14.2 seconds left reads 15 and 0 appears only when the time is up. The text
    // is formatted again only when this whole number changes, not every frame.
    int whole = static_cast<int>(std::ceil(SecondsLeft()));
    if (whole == shownSeconds_) return;
    shownSeconds_ = whole;
    if (Label* label = countdownLabel.Get()) label->SetText(FormatText(countdownFormat, whole));
}

Routine SimulatedAdScreen::Countdown() {
    for (;;) {
        // Painting comes before the end test, so the last pass still fills the bar: at 15.01 of 15
        // seconds the share is capped at 1. A length of 0 counts as full, which avoids dividing by
        // zero.
        ShowSecondsLeft();
        if (RectTransform* fill = progressFill.Get())
            fill->anchorMax.x = seconds_ > 0 ? std::min(elapsed_ / seconds_, 1.0f) : 1.0f;
        if (elapsed_ >= seconds_) break;
        co_await NextFrame();
        // Wall time: a slowed or paused game does not stretch the advertisement.
        elapsed_ += Time::UnscaledDeltaTime();
    }
    completed_ = true;
    if (Label* label = countdownLabel.Get()) label->SetText(completedText);
    // Taken out of hooks_, so it fires once per Play. It is the last step and touches no member
    // afterwards, so the hook may destroy the screen.
    if (auto onCompleted = std::exchange(hooks_.onCompleted, nullptr)) onCompleted();
}

void SimulatedAdScreen::OnDestroy() {
    actionClicked_.Disconnect();
    closeClicked_.Disconnect();
}

Node* BuildPlainSimulatedAdScreen(Node* parent) {
    Image* backdrop = ui::CreateImage(parent, "SimulatedAd", {0.12f, 0.12f, 0.12f, 1});
    Node* root = backdrop->GetNode();
    backdrop->GetComponent<RectTransform>()->StretchToParent();
    auto* screen = root->AddComponent<SimulatedAdScreen>();

    Label* title = ui::CreateLabel(root, "Title", "Advertisement", 72);
    title->color = {0.9f, 0.9f, 0.9f, 1};
    title->alignment = TextAlignment::Center;
    title->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -120}, {1200, 120});

    Label* countdown = ui::CreateLabel(root, "Countdown", "", 40);
    countdown->color = {0.9f, 0.9f, 0.9f, 1};
    countdown->alignment = TextAlignment::Left;
    countdown->GetComponent<RectTransform>()->Place({0, 0}, {60, 50}, {800, 70});

    Button* action = ui::CreateButton(root, "ActionButton", "Learn more", 44);
    action->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 80}, {420, 110});

    Button* close = ui::CreateButton(root, "CloseButton", "Close", 40);
    close->GetComponent<RectTransform>()->Place({1, 0}, {-40, 40}, {240, 112});

    Image* track = ui::CreateImage(root, "Progress", {0.3f, 0.3f, 0.3f, 1});
    track->raycastTarget = false;
    auto* trackRect = track->GetComponent<RectTransform>();
    trackRect->SetAnchors({0, 1}, {1, 1});
    trackRect->pivot = {0.5f, 1};
    trackRect->sizeDelta = {0, 12};
    trackRect->anchoredPosition = {0, 0};
    Image* fill = ui::CreateImage(track->GetNode(), "Fill", {0.85f, 0.85f, 0.85f, 1});
    fill->raycastTarget = false;
    auto* fillRect = fill->GetComponent<RectTransform>();
    fillRect->StretchToParent();
    // The right anchor starts at the left edge, so the bar is empty. Countdown moves only its x:
    // 7.5 of 15 seconds puts it at 0.5, half the track.
    fillRect->anchorMax = {0, 1};

    // Play and Countdown reach the widgets through these refs alone and skip those that are unset.
    screen->countdownLabel = countdown;
    screen->progressFill = fillRect;
    screen->actionButton = action;
    screen->closeButton = close;
    return root;
}

}  // namespace lantern
