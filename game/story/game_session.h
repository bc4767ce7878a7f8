#pragma once
// GameSession: the story of one game scene.  The tables, the story model, the random
// generator of the story's draws and the flow (the visit on screen and its dispatch)
// are plain objects of the session; the game scene makes it first and destroys it with
// itself (GameSessionOwner on the scene root).  Nothing of it is process-wide, so many
// sessions live in one process: the simulator plays one per thread, tests make one per
// case.
//
// The parts the scene builds get what they need of it by reference when they are built
// (a location its session, the puzzles the flow as their PuzzleHost, the endings the
// flow).  A part a template builds, which cannot be handed anything, finds the session
// of its own scene with GameSession::Of(node).  The scene's partners behind narrow
// interfaces (the belongings, the maps, the event view …) sit in the session's
// SessionPartners table: each sets its slot when it wakes (RegisterInSession) and the
// story asks the table (Partners(), PartnerOf).
#include <memory>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "game/core/session_partners.h"
#include "game/story/event_manager.h"
#include "game/story/reward_manager.h"
#include "game/story/story_model.h"

namespace lantern {

class Node;
class StoryFlow;

class GameSession {
public:
    // Loads the tables.  `host` is the component whose life bounds the session: it runs
    // the flow's timed steps (videos, the skill tip), and callbacks that outlive it do
    // nothing.
    explicit GameSession(Component& host);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    EventManager& Events() { return events_; }
    const EventManager& Events() const { return events_; }
    RewardManager& Rewards() { return rewards_; }
    const RewardManager& Rewards() const { return rewards_; }
    StoryModel& Model() { return model_; }
    const StoryModel& Model() const { return model_; }
    // Every story draw (the chance rolls, the numbers drawn into clues).
    RandomGenerator& Random() { return random_; }
    StoryFlow& Flow() { return *flow_; }
    const StoryFlow& Flow() const { return *flow_; }
    Component& Host() { return host_; }
    // The scene's partners (session_partners.h).
    SessionPartners& Partners() { return partners_; }
    const SessionPartners& Partners() const { return partners_; }

    // Reads both tables again from the content root (an author's live reload).  The
    // visit on screen keeps the rows it holds.
    void ReloadTables();

    // The session of the scene `node` belongs to (its GameSessionOwner on the scene's
    // root), or null.
    static GameSession* Of(const Node* node);

private:
    Component& host_;
    EventManager events_;
    RewardManager rewards_;
    StoryModel model_;
    RandomGenerator random_;
    SessionPartners partners_;
    std::unique_ptr<StoryFlow> flow_;
};

// The partner `Interface` of the session of `node`'s scene, or null (no session, or
// nobody answers it there).
template <class Interface>
Interface* PartnerOf(const Node* node) {
    GameSession* session = GameSession::Of(node);
    return session ? session->Partners().Get<Interface>() : nullptr;
}

// Sets `implementation` as the partner `Interface` of the session of `node`'s scene
// until the registration goes; outside a game session it registers nothing.
template <class Interface>
[[nodiscard]] SessionPartners::Registration<Interface> RegisterInSession(
    const Node* node, Interface* implementation) {
    GameSession* session = GameSession::Of(node);
    return session ? session->Partners().Register(implementation)
                   : SessionPartners::Registration<Interface>{};
}

// Owns the scene's session; on the scene root, made before anything that reads it.  The
// session goes with the component itself, after every other part's OnDestroy.
class GameSessionOwner : public Component {
public:
    GameSession& Session() { return *session_; }

protected:
    void Awake() override;

private:
    std::unique_ptr<GameSession> session_;
};

}  // namespace lantern
