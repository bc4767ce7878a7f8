#pragma once
// The simulated player's decisions: which place to tap, which option of those on offer
// to choose, and whom and what to put into the augment slots.  Every draw comes from
// the run's own SimRandom, so a run decides the same way wherever it is played.
#include <cstddef>
#include <optional>
#include <vector>

#include "game/authoring/sim_options.h"
#include "game/story/event_view.h"

namespace lantern {

class HeadlessEventView;
class SessionPartners;
class EventManager;
class Location;
class SimRandom;

class SimPolicy {
public:
    SimPolicy(SimPolicyKind kind, SimRandom& random) : kind_(kind), random_(random) {}

    // The tables whose outcomes say what an option could cost (the game's session's).
    const EventManager* events = nullptr;
    // The session's partners: the party and tools to choose help from.
    const SessionPartners* partners = nullptr;

    SimPolicyKind Kind() const { return kind_; }
    // Any place on offer; `places` is not empty.
    size_t ChoosePlace(const std::vector<Location*>& places);
    // The index of an option on offer (not used up) in the view's list; none when every
    // option is used up.  `hp` is the protagonist's.
    std::optional<size_t> ChooseOption(const HeadlessEventView& view, int hp);
    // The member (always one, when the team has any) and tool for the augment slots.
    AugmentSelection ChooseHelp(const OptionData& option, bool skillUnlocked, int hp);

private:
    // Whether choosing `option` could take the protagonist's last HP: its failure
    // outcome's HP loss is at least `hp`.
    bool CouldKill(const OptionData& option, int hp) const;

    SimPolicyKind kind_;
    SimRandom& random_;
};

}  // namespace lantern
