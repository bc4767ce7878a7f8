#pragma once
// A headless scene with the three belongings managers over the small tables in
// tests/data/party.  Each test builds the pieces it needs; none has UI unless asked.
// As in the game, a manager holds a game only once one is started (a new game or a
// restore): the fixtures start a new game before the first frame.
#include <string>

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/resources/resources.h"
#include "engine/storage/storage.h"
#include "game/story/game_session.h"
#include "support/headless_fixture.h"

namespace lantern::testing {

class PartyTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Log::SetStandardError(false);  // the lines are captured; keep the output readable
        Storage::SetContentRoot(LANTERN_TEST_DATA_DIR "/party");
        Resources::ClearCache();
        Templates::Clear();
        // The managers and their views answer each other through the scene's session.
        SceneRoot()->AddComponent<GameSessionOwner>();
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        Templates::Clear();
        Log::SetStandardError(true);
        Resources::ClearCache();
    }

    // Adds a node with component T (configured by `configure` before it starts), lets
    // it start, and returns it.
    template <class T, class Configure = void (*)(T*)>
    T* Spawn(
        const std::string& name, Configure configure = [](T*) {}) {
        T* component = MakeNode(name)->AddComponent<T>();
        configure(component);
        Frames(1);
        return component;
    }
};

}  // namespace lantern::testing
