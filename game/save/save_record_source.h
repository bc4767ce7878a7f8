#pragma once
// SaveRecordSource: the save record in memory, loaded from a slot before the game
// scene started, or none when the scene is to start a new game.  The save manager
// implements it and registers through Collaborator<SaveRecordSource>.
namespace lantern {

struct SaveData;

class SaveRecordSource {
public:
    virtual ~SaveRecordSource() = default;
    // None means that no game is in memory.
    virtual const SaveData* CurrentSaveData() const = 0;
};

}  // namespace lantern
