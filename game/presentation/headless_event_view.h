#pragma once
// HeadlessEventView: an EventView with nothing on screen that completes at once — no
// typing, no pages to click through, no tweens, no frames.  An event's options are
// offered the moment it is shown; a continue text waits for Continue().  It drives the
// real story flow for tests, benchmarks and the story simulator.
//
//   HeadlessEventView view(session);     // the EventView of that game session
//   location->ExecuteClickAction();      // the tap's action
//   view.Choose(0);                      // the first option, as a click on it
//
// While it lives it is the view its session's story flow uses (the newest registration
// wins); made with no session it is nobody's view.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/session_partners.h"
#include "game/story/event_view.h"

namespace lantern {

class GameSession;

class HeadlessEventView : public EventView {
public:
    enum class Showing { Nothing, Options, ContinueText, Augment };

    explicit HeadlessEventView(GameSession* session);
    HeadlessEventView(const HeadlessEventView&) = delete;
    HeadlessEventView& operator=(const HeadlessEventView&) = delete;

    // ---- EventView
    void ShowEvent(const EventRef& event, const ConsumedIndices& consumed,
                   bool playSlideIn) override;
    void ShowOptionsOnly(const EventRef& event, const ConsumedIndices& consumed) override;
    void ShowContinueText(const std::string& description,
                          const std::optional<NegativeEffectsInfo>& negativeInfo,
                          const std::string& backgroundImageName) override;
    void ShowAugment(const OptionData& option, const EventRef& event) override;
    void Close() override;
    bool IsOpen() const override { return open; }
    void SetPanelActive(bool active) override;
    void PlayAugmentSearch(std::function<void()> done) override;

    // With this set, a continue text is read and continued the moment it is shown (the
    // dispatch benchmark plays whole visits this way).
    void ContinueTextsAtOnce(bool atOnce) { continueAtOnce = atOnce; }

    // ---- The player's side.  Each returns false, reporting nothing, when what it
    // asks for is not on offer.
    bool Choose(size_t optionIndex);
    // The first option on offer whose label is exactly `displayText`.
    bool Choose(std::string_view displayText);
    bool Continue();
    // Confirms the member and tool chosen; the flow works out the chance, pays for them
    // and rolls, all inside this call.
    bool ConfirmAugment(AugmentSelection selection = {});
    bool CancelAugment(AugmentSelection selection = {});

    // ---- What it shows
    Showing Shows() const { return showing; }
    // The event whose text or options are shown (after a continue text, the last one).
    const EventRef& ShownEvent() const { return event; }
    const std::vector<const OptionData*>& Options() const { return options; }
    bool IsConsumed(size_t optionIndex) const;
    // The composed continue text on screen.
    const std::string& ContinueText() const { return continueText; }
    const OptionData* AugmentOption() const { return augmentOption; }
    // The pages the panel would type for what is shown (event or continue text); worked
    // out when asked, so driving the flow never pays for paging.
    std::vector<std::string> Pages() const;
    int EventsShown() const { return eventsShown; }
    int Closes() const { return closes; }
    // How often the view was switched off and on again without closing (around videos).
    int Deactivations() const { return deactivations; }
    int Reactivations() const { return reactivations; }

private:
    bool open = false;
    Showing showing = Showing::Nothing;
    EventRef event;
    std::vector<const OptionData*> options;
    ConsumedIndices consumed;
    std::string continueText;
    const OptionData* augmentOption = nullptr;
    int eventsShown = 0;
    int closes = 0;
    int deactivations = 0;
    int reactivations = 0;
    bool continueAtOnce = false;
    SessionPartners::Registration<EventView> registration;
};

}  // namespace lantern
