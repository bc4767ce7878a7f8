#pragma once
// TeamQueries: what the story asks of the team (CharacterSpawner implements it and
// registers through Collaborator<TeamQueries>).
#include <string_view>

namespace lantern {

struct CharacterData;

class TeamQueries {
public:
    virtual ~TeamQueries() = default;
    // Accepts a role id ("role01") or a member's name.
    virtual bool IsCharacterInTeam(std::string_view characterIdOrName) const = 0;
    // The character table's row of this id, or null.  A puzzle is always taken by the
    // protagonist, "role01", whoever was assigned to the option before.
    virtual const CharacterData* GetCharacterDataById(std::string_view characterId) const = 0;
    bool HasCharacterData(std::string_view characterId) const {
        return GetCharacterDataById(characterId) != nullptr;
    }
    // Remembers every member's HP, so an outcome can tell what changed.
    virtual void TakeHpSnapshot() = 0;
};

}  // namespace lantern
