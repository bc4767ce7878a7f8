#pragma once
// SimGame: one game scene, built once from the content root, on which the story
// simulator plays run after run.  The scene is the real game scene (every manager, the
// locations, the story flow) played through a headless event view; between runs the
// game goes back to a new game through the save participants' new-game reset, as the
// start menu's new game does, rather than being built again.
//
// A SimGame makes its own runtime, so it lives on one thread, with no other runtime
// beside it on that thread; games on other threads are apart from it.
#include <cstdint>
#include <memory>
#include <string>

#include "game/authoring/sim_options.h"
#include "game/authoring/sim_tally.h"

namespace lantern {

class SimGame {
public:
    // Builds the scene from the content root set in Storage.  Logs nothing to the
    // terminal: the story's warnings and errors are counted in the tally instead.
    explicit SimGame(const SimOptions& options);
    ~SimGame();
    SimGame(const SimGame&) = delete;
    SimGame& operator=(const SimGame&) = delete;

    // False when the scene cannot be played (no event table, no place to tap); Error()
    // says why.
    bool Ready() const;
    const std::string& Error() const;

    // An empty tally over this game's tables, with what the build logged.
    SimTally NewTally() const;
    // Plays run `index` (its draws depend on the seed and the index alone) and adds
    // what it did to `tally`, which must come from NewTally.
    void PlayRun(int64_t index, SimTally& tally);

private:
    class World;
    std::unique_ptr<World> world_;
};

}  // namespace lantern
