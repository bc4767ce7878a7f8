#pragma once
// VisitSteps: what the story flow lends the parts it is made of — the dispatch of a
// visit, the outcome in progress, the puzzle runner — to move the one visit on: the view,
// the visit's next event, an option list, a continue text and its two closes.  Only the
// flow implements it, privately, and only its parts are handed it; from outside, the
// flow's own named operations are the way in (story_flow.h).
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/story/event_view.h"

namespace lantern {

class VisitSteps {
public:
    virtual ~VisitSteps() = default;

    // The view in use, subscribed to; null when none is registered.
    virtual EventView* View() = 0;
    // Shows `event` as the next step of the visit (no slide-in): it becomes the event
    // on screen, and is saved before the player can act on it.
    virtual void ShowStep(const EventRef& event) = 0;
    // The option list of `event` after an outcome, the marks of the chain back at it
    // settled.
    virtual void ShowOptionList(const EventRef& event) = 0;
    // The option list of the event on screen.
    virtual void ReturnToOptionList() = 0;
    // A continue text; `onContinue` runs once when the reader has finished it.
    virtual void ShowDescriptionWithContinue(const std::string& description,
                                             std::function<void()> onContinue,
                                             const std::optional<NegativeEffectsInfo>& negativeInfo,
                                             const std::string& backgroundImageName) = 0;
    // The visit is over: the view closes, the chains it started are settled, slot 0 saved.
    virtual void CloseEventPanel() = 0;
    // The close of a puzzle's start or an ending's: the chain goes on (the puzzle's
    // success event, the ending's revive), so what it used up is not saved yet.
    virtual void CloseKeepingChain() = 0;
    // Runs on the session's host, whose life bounds every step of the visit.
    virtual RoutineHandle StartRoutine(Routine routine) = 0;
    virtual Ref<Component> Lifetime() = 0;

protected:
    VisitSteps() = default;
    VisitSteps(const VisitSteps&) = default;
    VisitSteps& operator=(const VisitSteps&) = default;
};

// What a callback that may outlive the session holds: the part, and the host whose life
// bounds it (a destroyed host reads as none).
template <class Part>
class LifeBound {
public:
    LifeBound(Part* part, Ref<Component> host) : part_(part), host_(std::move(host)) {}
    explicit operator bool() const { return static_cast<bool>(host_); }
    Part* operator->() const { return part_; }

private:
    Part* part_;
    Ref<Component> host_;
};

}  // namespace lantern
