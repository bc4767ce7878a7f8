#pragma once
// TeamQueries: what the story and the event panel ask of the team (CharacterSpawner
// implements it and registers through Collaborator<TeamQueries>).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

    // The members' names in team order.
    virtual const std::vector<std::string>& GetTeamMembers() const = 0;
    // The character table's row of this name, or null.
    virtual const CharacterData* GetCharacterData(std::string_view name) const = 0;
    // What the member's skill costs now (the table value as changed by the story).
    virtual int32_t GetCharacterCurrentSkillCost(std::string_view name) const = 0;
    // Only the protagonist's HP moves; HP never goes below 0.
    virtual void ModifyCharacterCurrentHp(std::string_view name, int32_t delta) = 0;
};

}  // namespace lantern
