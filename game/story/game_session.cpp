/*
 * Builds a scene's session and finds it again from a node by climbing to the topmost parent and
 * asking that for its GameSessionOwner.
 */
#include "game/story/game_session.h"

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "game/story/story_flow.h"

namespace lantern {

GameSession::GameSession(Component& host) : host_(host) {
    events_.Load();
    rewards_.LoadRewards();
    flow_ = std::make_unique<StoryFlow>(*this);
}

GameSession::~GameSession() = default;

void GameSession::ReloadTables() {
    events_.Load();
    rewards_.LoadRewards();
}

GameSession* GameSession::Of(const Node* node) {
    if (!node) return nullptr;
    while (node->Parent())
        node = node->Parent();
    // The persistent UI (the settings gear, its save panel) acts on the scene on screen.
    if (const Runtime* runtime = Runtime::Current(); runtime && node == runtime->PersistentRoot())
        node = runtime->SceneRoot();
    // The swap above may have put a null scene root in place of the persistent one.
    if (!node) return nullptr;
    auto* owner = const_cast<Node*>(node)->GetComponent<GameSessionOwner>();
    // Session() dereferences the pointer Awake fills, so the owner must wake before anyone looks
    // here.
    return owner ? &owner->Session() : nullptr;
}

void GameSessionOwner::Awake() {
    session_ = std::make_unique<GameSession>(*this);
}

}  // namespace lantern
