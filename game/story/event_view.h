#pragma once
// EventView: what the story flow needs of the one event panel.  The flow tells the
// view what to show; the view reports what the player did through its events, which
// the flow subscribes to once.  EventPanelController is the view on screen; the
// HeadlessEventView answers at once, for tests, benchmarks and the story simulator.
// A view sets itself as the EventView of its session's partners while it lives.
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "engine/core/signal.h"
#include "game/story/story_tables.h"

namespace lantern {

struct CharacterData;
struct ToolRow;

// Indices of an event's options the player already used; none when there are none.
using ConsumedIndices = std::optional<std::set<int>>;

// The HP lines attached to an outcome text.
struct NegativeEffectsInfo {
    int rewardHpChange = 0;  // signed; positive is a gain
    int skillHpCost = 0;     // HP paid for a member's skill in this action
    std::string skillName;
};

// The member and tool in the augment slots.  The rows belong to the character and tool
// tables, which live as long as the scene.
struct AugmentSelection {
    const CharacterData* member = nullptr;
    const ToolRow* tool = nullptr;
};

// What the augment area hands back on confirm: the member and tool chosen, nothing
// more.  The flow works out the chance and pays for them.
struct AugmentConfirmation {
    const OptionData* option = nullptr;  // points into `event`
    EventRef event;
    AugmentSelection selection;
};

class EventView {
public:
    virtual ~EventView() = default;

    // Opens the view (when closed) and plays an event from its first page; once it is
    // read, its options are offered, those in `consumed` disabled.
    virtual void ShowEvent(const EventRef& event, const ConsumedIndices& consumed,
                           bool playSlideIn) = 0;
    // The options of an event at once, without typing.
    virtual void ShowOptionsOnly(const EventRef& event, const ConsumedIndices& consumed) = 0;
    // An outcome or narrative text; OnContinueClicked follows once the reader finished
    // it (at once, inside this call, when it holds nothing to read).
    virtual void ShowContinueText(const std::string& description,
                                  const std::optional<NegativeEffectsInfo>& negativeInfo,
                                  const std::string& backgroundImageName) = 0;
    // The member and tool slots of one option; reports OnAugmentConfirmed or
    // OnAugmentCancelled.  A view without an augment area shows nothing and reports nothing.
    virtual void ShowAugment(const OptionData& option, const EventRef& event) = 0;
    // Plays the search after a confirm the flow has paid for, then `done` (a view that
    // plays nothing calls it at once, inside this call).
    virtual void PlayAugmentSearch(std::function<void()> done) = 0;
    // Hides the view and returns it to its empty state.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Switches the view off and on again without emptying it: an outcome's video plays
    // with the panel out of the way and continues in it afterwards.
    virtual void SetPanelActive(bool active) = 0;

    // ---- Reports
    // The player chose an option of the list shown, which belongs to `event`.
    Event<const OptionData&, const EventRef&> OnOptionClicked;
    Event<> OnContinueClicked;
    Event<const AugmentConfirmation&> OnAugmentConfirmed;
    // The augment area went back to the option list; the slots as they were left.
    Event<const AugmentSelection&> OnAugmentCancelled;
};

}  // namespace lantern
