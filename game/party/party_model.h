#pragma once
// PartyModel: the party without any view: the character table, the team (members'
// display names in display order), each member's HP and skill cost, the HP snapshot,
// the new-member flags and the protagonist's death trigger.  CharacterSpawner owns one
// and shows it; tests and tools drive it alone.
//
// Only the protagonist ("墨川") has HP that moves; every HP change acts on him alone.
// Stored HP is never negative and has no upper bound.  Names and ids compare exactly.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/signal.h"
#include "game/core/change_stamp.h"
#include "game/story/character_data.h"

namespace lantern {

struct CharacterState;

class PartyModel {
public:
    static constexpr std::string_view MainCharacterName = "墨川";
    static constexpr int32_t REVIVE_HP = 30;

    // The team a new game starts with.
    std::vector<std::string> defaultTeamMembers{std::string(MainCharacterName)};

    // Raised after a stored HP change of the protagonist, and by a revive.
    Event<const std::string&, int32_t> OnCharacterCurrentHpChanged;
    // Raised when the new-member flags change (the red dot follows them).
    Event<> OnNewFlagsChanged;

    // ---- The table
    void SetCharacterTable(std::vector<CharacterData> rows) { allCharacters_ = std::move(rows); }
    const std::vector<CharacterData>& GetAllCharacters() const { return allCharacters_; }
    const CharacterData* GetCharacterData(std::string_view name) const;
    const CharacterData* GetCharacterDataById(std::string_view id) const;

    // ---- Queries
    const std::vector<std::string>& GetTeamMembers() const { return teamMembers_; }
    int TeamIndexOf(std::string_view name) const;
    // By id when a row has that id, else by name.
    bool IsCharacterInTeam(std::string_view idOrName) const;
    bool HasHpEntry(std::string_view name) const;
    int32_t GetCharacterCurrentHp(std::string_view name) const;
    int32_t GetCharacterCurrentSkillCost(std::string_view name) const;
    int32_t GetSnapshotHp(std::string_view name) const;
    bool IsAnyCharacterDead() const;
    bool HasNewCharacter() const { return !newCharacterNames_.empty(); }
    bool IsInvincible() const { return isInvincible_; }

    // ---- Changes
    void SetCharacterCurrentHp(std::string_view name, int32_t value);
    void ModifyCharacterCurrentHp(std::string_view name, int32_t delta);
    void SetCharacterHpDirectly(std::string_view name, int32_t value);
    void SetCharacterCurrentSkillCost(std::string_view name, int32_t value);
    void ModifyCharacterCurrentSkillCost(std::string_view name, int32_t delta);
    // Appends a member who has a row and is not in the team yet; true when it did.
    bool AddCharacterToTeam(std::string_view name);
    // Removes the member at `index` (no checks; the caller found him).
    void RemoveAt(int index);
    void MarkNewCharacter(std::string_view name);
    void ClearNewCharacterFlags();
    void InitializeCharacterHp();
    void TakeHpSnapshot();
    void RestoreHpFromSnapshot();
    // The single death callback; the last writer wins.
    void SetOnCharacterDiedCallback(std::function<void()> callback) {
        onCharacterDied_ = std::move(callback);
    }
    void InvokeDeathCallback() { onCharacterDied_.Invoke(); }
    void ResetInvincible() { isInvincible_ = false; }
    // 30 HP for the protagonist, announced even when he had 30; nothing without an entry.
    void ReviveMainCharacter();

    // ---- New game, capture and restore
    // The default team with its starting HP and costs.  The snapshot, the death
    // callback, the invincibility and the new-member flags stay.
    void ResetToNewGame();
    void CaptureForSaveData(std::vector<std::string>& members,
                            std::vector<CharacterState>& states) const;
    void RestoreFromSaveData(const std::vector<std::string>& members,
                             const std::vector<CharacterState>& states);
    // Renewed with every change of what CaptureForSaveData writes.
    uint64_t SavedStateStamp() const { return savedState_.Value(); }

private:
    std::vector<CharacterData> allCharacters_;
    std::vector<std::string> teamMembers_;
    std::unordered_map<std::string, int32_t> characterCurrentHp_;
    std::unordered_map<std::string, int32_t> characterCurrentSkillCost_;
    std::unordered_map<std::string, int32_t> hpSnapshot_;
    std::unordered_set<std::string> newCharacterNames_;
    Slot<void()> onCharacterDied_;
    bool isInvincible_ = false;
    ChangeStamp savedState_;  // the team, HP and skill costs
};

}  // namespace lantern
