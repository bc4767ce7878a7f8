#pragma once
// SimulatedAdScreen: the full-screen placeholder advertisement of the simulated ad
// network.  The look (a UI template registered as SimulatedAdNetwork::SCREEN_TEMPLATE,
// or the plain one below) builds the widgets and wires them here; the network then
// plays it: a countdown of the video's seconds, a progress bar, the ad's own button
// (a click on the ad) and a close button that is there from the start, because a
// player may always leave (leaving early simply earns nothing).
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/signal.h"

namespace lantern {

class Button;
class Label;
class RectTransform;

class SimulatedAdScreen : public Component {
public:
    // ---- Wired by the look; each is optional
    Ref<Label> countdownLabel;
    Ref<RectTransform> progressFill;  // its right anchor follows the playback, 0 … 1
    Ref<Button> actionButton;         // the advertised product's call to action
    Ref<Button> closeButton;
    // The countdown's text; "{0}" is the whole seconds left.  Then the text once the
    // video has been watched to the end.
    std::string countdownFormat = "Reward in {0} s";
    std::string completedText = "Reward earned";

    // ---- Played by the network
    struct Hooks {
        std::function<void()> onClicked;
        std::function<void()> onCompleted;  // the video ran to its end
        std::function<void()> onClosed;     // the player closed the ad
    };
    void Play(float seconds, Hooks hooks);
    bool Completed() const { return completed_; }
    float SecondsLeft() const;

protected:
    void OnDestroy() override;

private:
    Routine Countdown();
    void ShowSecondsLeft();

    Hooks hooks_;
    float seconds_ = 0;
    float elapsed_ = 0;
    int shownSeconds_ = -1;
    bool completed_ = false;
    RoutineHandle countdown_;
    Connection actionClicked_, closeClicked_;
};

// A plain look with no product and English texts, for when the game registers none.
Node* BuildPlainSimulatedAdScreen(Node* parent);

}  // namespace lantern
