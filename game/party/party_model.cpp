/*
 * Keeps the party as a list of names plus maps of HP and skill cost keyed by display name, and
 * renews savedState_ on changes so that a holder of the stamp knows a new capture may differ.
 * Ordinary HP changes go through SetCharacterCurrentHp, which announces the stored value and may
 * fire the death slot; direct writes, snapshots and restores change the map silently. The
 * character table has to be set before anyone joins or a save is restored, because names without a
 * row are refused.
 */
#include "game/party/party_model.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/core/saturating.h"
#include "game/save/save_data.h"

namespace lantern {

// ---- The table

const CharacterData* PartyModel::GetCharacterData(std::string_view name) const {
    // A linear search in which the first of several equal names wins. The returned pointer leads
    // into the table, so it must not be kept across SetCharacterTable.
    for (const CharacterData& row : allCharacters_) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

const CharacterData* PartyModel::GetCharacterDataById(std::string_view id) const {
    for (const CharacterData& row : allCharacters_) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

// ---- Queries

int PartyModel::TeamIndexOf(std::string_view name) const {
    auto it = std::find(teamMembers_.begin(), teamMembers_.end(), name);
    return it == teamMembers_.end() ? -1 : static_cast<int>(it - teamMembers_.begin());
}

bool PartyModel::IsCharacterInTeam(std::string_view idOrName) const {
    // A row with this id settles the answer through its display name, even when the answer is no;
    // the text is tried as a name only when no row has it as an id.
    if (const CharacterData* row = GetCharacterDataById(idOrName)) {
        return TeamIndexOf(row->name) >= 0;
    }
    return TeamIndexOf(idOrName) >= 0;
}

bool PartyModel::HasHpEntry(std::string_view name) const {
    return characterCurrentHp_.contains(std::string(name));
}

int32_t PartyModel::GetCharacterCurrentHp(std::string_view name) const {
    auto it = characterCurrentHp_.find(std::string(name));
    if (it == characterCurrentHp_.end()) {
        Log::Warning("角色 " + std::string(name) + " 不在当前队伍中");
        return 0;
    }
    return it->second;
}

int32_t PartyModel::GetCharacterCurrentSkillCost(std::string_view name) const {
    auto it = characterCurrentSkillCost_.find(std::string(name));
    if (it == characterCurrentSkillCost_.end()) {
        Log::Warning("角色 " + std::string(name) + " 不在当前队伍中，返回0");
        return 0;
    }
    return it->second;
}

int32_t PartyModel::GetSnapshotHp(std::string_view name) const {
    auto it = hpSnapshot_.find(std::string(name));
    // A member who joined after the snapshot was taken has no entry there and reads as his live
    // HP.
    return it != hpSnapshot_.end() ? it->second : GetCharacterCurrentHp(name);
}

bool PartyModel::IsAnyCharacterDead() const {
    return GetCharacterCurrentHp(MainCharacterName) <= 0;
}

// ---- HP, skill cost and death

void PartyModel::SetCharacterCurrentHp(std::string_view name, int32_t value) {
    if (name != MainCharacterName) return;
    auto it = characterCurrentHp_.find(std::string(name));
    if (it == characterCurrentHp_.end()) return;
    // Read before the write and the event, so the death test below judges this call's own fall
    // even if a listener changes the HP again. With 20 HP and a value of -30, 0 is stored and
    // announced and the death slot fires; a further hit at 0 ends at the equality check.
    const int32_t old = it->second;
    const int32_t stored = std::max<int32_t>(0, value);
    if (stored == old) return;
    it->second = stored;
    savedState_.Renew();
    const std::string who(name);
    OnCharacterCurrentHpChanged.Invoke(who, stored);
    // Once per fall from a positive HP; the flag holds off further deaths until the
    // revive flow has been resolved, even when nobody listens.
    if (value <= 0 && old >= 1 && !isInvincible_) {
        // Set before the callback runs, so a hit dealt inside it cannot fire a second death, and a
        // ResetInvincible made there is not overwritten afterwards.
        isInvincible_ = true;
        onCharacterDied_.Invoke();
    }
}

void PartyModel::ModifyCharacterCurrentHp(std::string_view name, int32_t delta) {
    if (name != MainCharacterName) return;
    auto it = characterCurrentHp_.find(std::string(name));
    if (it == characterCurrentHp_.end()) return;
    // The sum stops at the int32 limits. A huge heal that wrapped round to a negative number would
    // otherwise be stored as 0 and count as a death.
    SetCharacterCurrentHp(name, SaturatingAdd(it->second, delta));
}

// Works for any member with an entry, unlike the two methods above, and neither raises the event
// nor triggers a death, even when it stores 0.
void PartyModel::SetCharacterHpDirectly(std::string_view name, int32_t value) {
    auto it = characterCurrentHp_.find(std::string(name));
    if (it == characterCurrentHp_.end()) return;
    it->second = std::max<int32_t>(0, value);
    savedState_.Renew();
}

void PartyModel::SetCharacterCurrentSkillCost(std::string_view name, int32_t value) {
    auto it = characterCurrentSkillCost_.find(std::string(name));
    if (it == characterCurrentSkillCost_.end()) {
        Log::Warning("角色 " + std::string(name) + " 不在当前队伍中");
        return;
    }
    // A cost of 3 changed by -5 ends at 0; there is no upper limit here.
    it->second = std::max<int32_t>(0, value);
    savedState_.Renew();
}

void PartyModel::ModifyCharacterCurrentSkillCost(std::string_view name, int32_t delta) {
    auto it = characterCurrentSkillCost_.find(std::string(name));
    if (it == characterCurrentSkillCost_.end()) return;
    SetCharacterCurrentSkillCost(name, SaturatingAdd(it->second, delta));
}

void PartyModel::InitializeCharacterHp() {
    if (const CharacterData* hero = GetCharacterData(MainCharacterName);
        hero && TeamIndexOf(MainCharacterName) >= 0) {
        // Starting HP is written for the protagonist alone, while the loop below gives each member
        // with a row a skill cost. Both overwrite what was there.
        characterCurrentHp_[hero->name] = hero->hp;
    }
    for (const std::string& name : teamMembers_) {
        if (const CharacterData* row = GetCharacterData(name)) {
            characterCurrentSkillCost_[name] = row->initialSkillCost;
        }
    }
    savedState_.Renew();
}

void PartyModel::TakeHpSnapshot() {
    // Emptied first, so members who have left since the last snapshot do not linger in it.
    hpSnapshot_.clear();
    for (const std::string& name : teamMembers_) {
        if (auto it = characterCurrentHp_.find(name); it != characterCurrentHp_.end()) {
            hpSnapshot_[name] = it->second;
        }
    }
}

void PartyModel::RestoreHpFromSnapshot() {
    for (const auto& [name, hp] : hpSnapshot_) {
        // Whoever left after the snapshot gets nothing back, and whoever joined after it keeps his
        // present HP.
        if (TeamIndexOf(name) >= 0) characterCurrentHp_[name] = hp;
    }
    savedState_.Renew();
}

void PartyModel::ReviveMainCharacter() {
    auto it = characterCurrentHp_.find(std::string(MainCharacterName));
    if (it == characterCurrentHp_.end()) return;
    // Written past SetCharacterCurrentHp, which would stay silent at an unchanged 30. The
    // invincibility remains set until ResetInvincible is called.
    it->second = REVIVE_HP;
    savedState_.Renew();
    const std::string who(MainCharacterName);
    OnCharacterCurrentHpChanged.Invoke(who, REVIVE_HP);
}

// ---- Joining and leaving

bool PartyModel::AddCharacterToTeam(std::string_view name) {
    if (TeamIndexOf(name) >= 0) return false;
    const CharacterData* row = GetCharacterData(name);
    if (!row) return false;
    teamMembers_.emplace_back(name);
    // A member who rejoins keeps the HP and cost he left with.
    if (!HasHpEntry(name)) {
        characterCurrentHp_[row->name] = row->hp;
        characterCurrentSkillCost_[row->name] = row->initialSkillCost;
    }
    savedState_.Renew();
    MarkNewCharacter(name);
    return true;
}

void PartyModel::RemoveAt(int index) {
    // The HP and cost entries are left in their maps, which is what AddCharacterToTeam relies on
    // when the member returns. The index must lie within the list.
    teamMembers_.erase(teamMembers_.begin() + index);
    savedState_.Renew();
}

void PartyModel::MarkNewCharacter(std::string_view name) {
    newCharacterNames_.insert(std::string(name));
    OnNewFlagsChanged.Invoke();
}

void PartyModel::ClearNewCharacterFlags() {
    newCharacterNames_.clear();
    OnNewFlagsChanged.Invoke();
}

// ---- New game, capture and restore

void PartyModel::ResetToNewGame() {
    characterCurrentHp_.clear();
    characterCurrentSkillCost_.clear();
    // The team has to be in place before the next call, which reads it to decide who gets starting
    // values and also renews the stamp.
    teamMembers_ = defaultTeamMembers;
    InitializeCharacterHp();
}

void PartyModel::CaptureForSaveData(std::vector<std::string>& members,
                                    std::vector<CharacterState>& states) const {
    members = teamMembers_;
    states.clear();
    for (const std::string& name : teamMembers_) {
        // One state per member, in team order. A missing HP or cost entry is written as 0 with a
        // warning, and the values kept for members who left are not captured.
        states.push_back({name, GetCharacterCurrentHp(name), GetCharacterCurrentSkillCost(name)});
    }
}

void PartyModel::RestoreFromSaveData(const std::vector<std::string>& members,
                                     const std::vector<CharacterState>& states) {
    teamMembers_.clear();
    characterCurrentHp_.clear();
    characterCurrentSkillCost_.clear();
    for (const std::string& name : members) {
        // Names the table no longer knows are dropped, and the team must be complete before the
        // states are read, since a state without a member is skipped.
        if (GetCharacterData(name)) teamMembers_.push_back(name);
    }
    // As saved: no clamping, no event, the invincibility untouched.
    for (const CharacterState& state : states) {
        if (TeamIndexOf(state.name) < 0) continue;
        characterCurrentHp_[state.name] = state.currentHp;
        characterCurrentSkillCost_[state.name] = state.currentSkillCost;
    }
    savedState_.Renew();
}

}  // namespace lantern
