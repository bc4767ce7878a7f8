#pragma once
// TeamQueries: what the story and the event panel ask of the team — membership, the
// protagonist's HP, skill costs, joining and leaving, the death notification and the
// member detail view (CharacterSpawner implements it and sets it in its session's
// partners, session_partners.h).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lantern {

struct CharacterData;

// The detail panel of one member, as the story uses it: the skill tutorial plays the
// panel's skill-unlock tip.
class MemberDetailView {
public:
    virtual ~MemberDetailView() = default;
    virtual void PlaySkillUnlockTip() = 0;
};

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

    // Only the protagonist has HP.  A value that drops to 0 from above runs the death
    // callback at once, inside the call.
    virtual int32_t GetCharacterCurrentHp(std::string_view name) const = 0;
    virtual void SetCharacterCurrentHp(std::string_view name, int32_t value) = 0;
    virtual void ModifyCharacterCurrentSkillCost(std::string_view name, int32_t delta) = 0;
    virtual void AddCharacterToTeam(std::string_view name) = 0;
    virtual void RemoveCharacterFromTeam(std::string_view name) = 0;
    // The single death callback; the last writer wins.
    virtual void SetOnCharacterDiedCallback(std::function<void()> callback) = 0;
    // Opens the member's detail panel; null when it could not be opened.
    virtual MemberDetailView* ShowCharacterDetail(std::string_view name) = 0;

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
