#pragma once
// The start of the game scene, one explicit sequence run by the scene builder with no
// frame waited in between:
//   1. build the scene: every manager is created, its references wired;
//   2. load the tables: each manager reads its table as it is created, so all of them
//      are there once the build is done;
//   3. with no save manager: an error, nothing started.  With a record in the save
//      manager's memory (loaded before the scene): restore it into every save
//      participant, in their fixed order — the scene's starting belongings are NOT
//      given, the record holds what the player owns.  Otherwise a new game: every
//      participant back to its new-game state, then the starting belongings of the
//      scene file are given through the managers' ordinary operations (so they show as
//      new, with their red dots).
// Only then do the frames run: the views open on state that is already complete.  A new
// game then plays its opening narrative from the first frame on (GameSceneInitializer).
#include <string>
#include <vector>

namespace lantern {

class Node;

// The tools and information items a new game hands the player, by id.
struct StartingBelongings {
    std::vector<std::string> tools;
    std::vector<std::string> infos;
};

enum class GameStartKind { NewGame, RestoredSave, NotStarted };

// Step 3 above, over the scene built under `sceneRoot`.
GameStartKind StartGame(Node* sceneRoot, const StartingBelongings& starting);

// Gives each starting item once; an id without a row is reported and skipped.
void GiveStartingBelongings(Node* sceneRoot, const StartingBelongings& starting);

}  // namespace lantern
