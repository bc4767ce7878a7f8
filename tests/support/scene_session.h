#pragma once
// The game session of the scene the test's runtime shows, and its parts; null outside
// a game scene (or a scene a fixture built with a GameSessionOwner on its root).
#include "engine/core/runtime.h"
#include "game/story/game_session.h"
#include "game/story/story_flow.h"

namespace lantern::testing {

inline GameSession* SceneSession() {
    Runtime* runtime = Runtime::Current();
    return runtime ? GameSession::Of(runtime->SceneRoot()) : nullptr;
}
// The partner `Interface` of that session, or null.
template <class Interface>
Interface* ScenePartner() {
    GameSession* session = SceneSession();
    return session ? session->Partners().Get<Interface>() : nullptr;
}
// Sets `implementation` as that session's partner `Interface` until the registration
// goes (nothing outside a game scene).
template <class Interface>
SessionPartners::Registration<Interface> JoinScene(Interface* implementation) {
    GameSession* session = SceneSession();
    return session ? session->Partners().Register(implementation)
                   : SessionPartners::Registration<Interface>{};
}
// The copy of a scene part (ScenePart) in the scene the test's runtime shows, or null.
template <class Part>
Part* InScene() {
    Runtime* runtime = Runtime::Current();
    return runtime ? Part::In(runtime->SceneRoot()) : nullptr;
}
inline StoryFlow* SceneFlow() {
    GameSession* session = SceneSession();
    return session ? &session->Flow() : nullptr;
}
inline EventManager* SceneEvents() {
    GameSession* session = SceneSession();
    return session ? &session->Events() : nullptr;
}
// What a tap on `place` opening `event` does: the visit becomes the place's and the
// event is shown.
inline void ShowAt(Location* place, const EventRef& event, bool playSlideIn = true) {
    if (StoryFlow* flow = SceneFlow()) {
        flow->ClaimVisit(place);
        if (playSlideIn) {
            flow->ShowEventPanel(event);
        } else {
            flow->ShowNextStep(event);
        }
    }
}

}  // namespace lantern::testing
