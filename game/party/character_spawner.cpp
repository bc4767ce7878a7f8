#include "game/party/character_spawner.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "game/core/saturating.h"
#include "game/party/character_main_panel.h"
#include "game/party/panel_contracts.h"
#include "game/party/ui_lookup.h"

namespace lantern {

void CharacterSpawner::AwakeInstance() {
    teamQueries_ = Collaborator<TeamQueries>::Register(this);
    if (auto table = LoadCharacterTable()) allCharacters_ = std::move(*table);
}

// ---- Queries

const CharacterData* CharacterSpawner::GetCharacterData(std::string_view name) const {
    for (const CharacterData& row : allCharacters_) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

const CharacterData* CharacterSpawner::GetCharacterDataById(std::string_view id) const {
    for (const CharacterData& row : allCharacters_) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

int CharacterSpawner::TeamIndexOf(std::string_view name) const {
    auto it = std::find(teamMembers.begin(), teamMembers.end(), name);
    return it == teamMembers.end() ? -1 : static_cast<int>(it - teamMembers.begin());
}

bool CharacterSpawner::IsCharacterInTeam(std::string_view idOrName) const {
    if (const CharacterData* row = GetCharacterDataById(idOrName)) {
        return TeamIndexOf(row->name) >= 0;
    }
    return TeamIndexOf(idOrName) >= 0;
}

bool CharacterSpawner::HasHpEntry(std::string_view name) const {
    return characterCurrentHp_.contains(std::string(name));
}

int32_t CharacterSpawner::GetCharacterCurrentHp(std::string_view name) const {
    auto it = characterCurrentHp_.find(std::string(name));
    if (it == characterCurrentHp_.end()) {
        Log::Warning("角色 " + std::string(name) + " 不在当前队伍中");
        return 0;
    }
    return it->second;
}

int32_t CharacterSpawner::GetCharacterCurrentSkillCost(std::string_view name) const {
    auto it = characterCurrentSkillCost_.find(std::string(name));
    if (it == characterCurrentSkillCost_.end()) {
        Log::Warning("角色 " + std::string(name) + " 不在当前队伍中，返回0");
        return 0;
    }
    return it->second;
}

int32_t CharacterSpawner::GetSnapshotHp(std::string_view name) const {
    auto it = hpSnapshot_.find(std::string(name));
    return it != hpSnapshot_.end() ? it->second : GetCharacterCurrentHp(name);
}

bool CharacterSpawner::IsAnyCharacterDead() const {
    return GetCharacterCurrentHp(MainCharacterName) <= 0;
}

// ---- HP, skill cost and death

void CharacterSpawner::SetCharacterCurrentHp(std::string_view name, int32_t value) {
    if (name != MainCharacterName) return;
    auto it = characterCurrentHp_.find(std::string(name));
    if (it == characterCurrentHp_.end()) return;
    const int32_t old = it->second;
    const int32_t stored = std::max<int32_t>(0, value);
    if (stored == old) return;
    it->second = stored;
    const std::string who(name);
    OnCharacterCurrentHpChanged.Invoke(who, stored);
    // Once per fall from a positive HP; the flag holds off further deaths until the
    // revive flow has been resolved, even when nobody listens.
    if (value <= 0 && old >= 1 && !isInvincible_) {
        isInvincible_ = true;
        onCharacterDied_.Invoke();
    }
}

void CharacterSpawner::ModifyCharacterCurrentHp(std::string_view name, int32_t delta) {
    if (name != MainCharacterName) return;
    auto it = characterCurrentHp_.find(std::string(name));
    if (it == characterCurrentHp_.end()) return;
    SetCharacterCurrentHp(name, SaturatingAdd(it->second, delta));
}

void CharacterSpawner::SetCharacterHpDirectly(std::string_view name, int32_t value) {
    auto it = characterCurrentHp_.find(std::string(name));
    if (it != characterCurrentHp_.end()) it->second = std::max<int32_t>(0, value);
}

void CharacterSpawner::SetCharacterCurrentSkillCost(std::string_view name, int32_t value) {
    auto it = characterCurrentSkillCost_.find(std::string(name));
    if (it == characterCurrentSkillCost_.end()) {
        Log::Warning("角色 " + std::string(name) + " 不在当前队伍中");
        return;
    }
    it->second = std::max<int32_t>(0, value);
}

void CharacterSpawner::ModifyCharacterCurrentSkillCost(std::string_view name, int32_t delta) {
    auto it = characterCurrentSkillCost_.find(std::string(name));
    if (it == characterCurrentSkillCost_.end()) return;
    SetCharacterCurrentSkillCost(name, SaturatingAdd(it->second, delta));
}

void CharacterSpawner::InitializeCharacterHp() {
    if (const CharacterData* hero = GetCharacterData(MainCharacterName);
        hero && TeamIndexOf(MainCharacterName) >= 0) {
        characterCurrentHp_[hero->name] = hero->hp;
    }
    for (const std::string& name : teamMembers) {
        if (const CharacterData* row = GetCharacterData(name)) {
            characterCurrentSkillCost_[name] = row->initialSkillCost;
        }
    }
}

void CharacterSpawner::TakeHpSnapshot() {
    hpSnapshot_.clear();
    for (const std::string& name : teamMembers) {
        if (auto it = characterCurrentHp_.find(name); it != characterCurrentHp_.end()) {
            hpSnapshot_[name] = it->second;
        }
    }
}

void CharacterSpawner::RestoreHpFromSnapshot() {
    for (const auto& [name, hp] : hpSnapshot_) {
        if (TeamIndexOf(name) >= 0) characterCurrentHp_[name] = hp;
    }
}

void CharacterSpawner::HandleCharacterDeath(std::string_view name) {
    if (name != MainCharacterName) return;
    Ref<CharacterSpawner> self(this);
    MainThreadQueue::Enqueue([self] {
        if (self && self->IsAnyCharacterDead()) self->onCharacterDied_.Invoke();
    });
}

void CharacterSpawner::ReviveMainCharacter() {
    auto it = characterCurrentHp_.find(std::string(MainCharacterName));
    if (it == characterCurrentHp_.end()) return;
    it->second = REVIVE_HP;
    const std::string who(MainCharacterName);
    OnCharacterCurrentHpChanged.Invoke(who, REVIVE_HP);
}

// ---- Revive panels

void CharacterSpawner::ShowRevivePanel(const std::string& deadName, std::function<void()> onGiveUp,
                                       std::function<void(bool)> onReviveAttemptFinished) {
    Ref<CharacterSpawner> self(this);
    MainThreadQueue::Enqueue([self, deadName, onGiveUp = std::move(onGiveUp),
                              onFinished = std::move(onReviveAttemptFinished)] {
        if (!self) return;
        auto giveUp = [&onGiveUp] {
            if (onGiveUp) onGiveUp();
        };
        if (!Templates::Has(self->revivePanelTemplate)) {
            Log::Error("RevivePanelPrefab 未赋值");
            giveUp();
            return;
        }
        Node* panel = Templates::Instantiate(self->revivePanelTemplate, self->MainUiRoot());
        auto* controller = panel ? panel->GetComponent<RevivePanelSetup>() : nullptr;
        if (!controller) {
            Log::Error("复活面板缺少 RevivePanelController");
            // A panel that cannot be driven would cover the screen for good.
            if (panel) panel->Destroy();
            giveUp();
            return;
        }
        auto onSuccess = [self, deadName, onFinished] {
            if (!self) return;
            self->ReviveMainCharacter();
            self->ShowReviveSuccessPanel(deadName);
            if (onFinished) onFinished(true);
        };
        auto onFailed = [onFinished] {
            if (onFinished) onFinished(false);
        };
        controller->Setup(deadName, onGiveUp, onSuccess, onFailed);
    });
}

void CharacterSpawner::ShowReviveSuccessPanel(const std::string& name) {
    if (!Templates::Has(reviveSuccessPanelTemplate)) {
        Log::Warning("ReviveSuccessPanelPrefab 未赋值");
        return;
    }
    Node* panel = Templates::Instantiate(reviveSuccessPanelTemplate, MainUiRoot());
    if (auto* controller = panel ? panel->GetComponent<ReviveSuccessPanelSetup>() : nullptr) {
        controller->Setup(name);
    }
}

Node* CharacterSpawner::MainUiRoot() const {
    Node* root = FindMainUiRoot(GetNode());
    return root ? root : GetNode();
}

// ---- Joining and leaving

void CharacterSpawner::AddCharacterToTeam(std::string_view name) {
    if (TeamIndexOf(name) >= 0) return;
    const CharacterData* row = GetCharacterData(name);
    if (!row) return;
    teamMembers.emplace_back(name);
    // A member who rejoins keeps the HP and cost he left with.
    if (!HasHpEntry(name)) {
        characterCurrentHp_[row->name] = row->hp;
        characterCurrentSkillCost_[row->name] = row->initialSkillCost;
    }
    MarkNewCharacter(name);
    RebuildListIfShown();
}

void CharacterSpawner::RemoveCharacterFromTeam(std::string_view name) {
    const int index = TeamIndexOf(name);
    if (index < 0) {
        Log::Warning("角色 " + std::string(name) + " 不在队伍中，无法移除");
        return;
    }
    const bool panelOpen = IsDetailPanelOpen();
    const bool showsThisMember = panelOpen && currentDisplayIndex_ >= 0 &&
                                 currentDisplayIndex_ < static_cast<int>(teamMembers.size()) &&
                                 teamMembers[currentDisplayIndex_] == name;
    if (showsThisMember) {
        if (teamMembers.size() < 2) {
            teamMembers.erase(teamMembers.begin() + index);
            DestroyCharacterDetailPanel();
        } else {
            if (currentDisplayIndex_ >= index && currentDisplayIndex_ > 0) --currentDisplayIndex_;
            teamMembers.erase(teamMembers.begin() + index);
            const int size = static_cast<int>(teamMembers.size());
            if (currentDisplayIndex_ >= size) currentDisplayIndex_ = size - 1;
            RefreshShownMember();
        }
    } else {
        teamMembers.erase(teamMembers.begin() + index);
        if (panelOpen && index < currentDisplayIndex_) {
            --currentDisplayIndex_;
            RefreshShownMember();
        }
    }
    RebuildListIfShown();
}

void CharacterSpawner::RefreshShownMember() {
    if (!detailPanel_ || currentDisplayIndex_ < 0 ||
        currentDisplayIndex_ >= static_cast<int>(teamMembers.size())) {
        return;
    }
    if (const CharacterData* row = GetCharacterData(teamMembers[currentDisplayIndex_])) {
        detailPanel_->Refresh(row);
    }
}

void CharacterSpawner::MarkNewCharacter(std::string_view name) {
    newCharacterNames_.insert(std::string(name));
    UpdateRedDot();
}

void CharacterSpawner::ClearNewCharacterFlags() {
    newCharacterNames_.clear();
    UpdateRedDot();
}

void CharacterSpawner::UpdateRedDot() {
    characterButton.SetRedDot(!newCharacterNames_.empty());
}

// ---- New game, capture and restore

void CharacterSpawner::ResetToNewGame() {
    teamMembers.clear();
    characterCurrentHp_.clear();
    characterCurrentSkillCost_.clear();
    teamMembers = defaultTeamMembers;
    InitializeCharacterHp();
    if (detailPanel_) {
        detailPanel_->GetNode()->Destroy();
        detailPanel_.Reset();
        currentDisplayIndex_ = -1;
    }
    HideCharacterList();
}

CharacterSpawner::SaveSlice CharacterSpawner::CaptureForSaveData() const {
    SaveSlice slice;
    slice.teamMembers = teamMembers;
    for (const std::string& name : teamMembers) {
        slice.characterStates.push_back(
            {name, GetCharacterCurrentHp(name), GetCharacterCurrentSkillCost(name)});
    }
    return slice;
}

void CharacterSpawner::RestoreFromSaveData(const std::vector<std::string>& members,
                                           const std::vector<CharacterState>& states) {
    teamMembers.clear();
    characterCurrentHp_.clear();
    characterCurrentSkillCost_.clear();
    for (const std::string& name : members) {
        if (GetCharacterData(name)) teamMembers.push_back(name);
    }
    for (const CharacterState& state : states) {
        if (TeamIndexOf(state.name) < 0) continue;
        characterCurrentHp_[state.name] = state.currentHp;
        characterCurrentSkillCost_[state.name] = state.currentSkillCost;
    }
    RebuildListIfShown();
    if (detailPanel_) detailPanel_->UpdateCurrentCharacterData();
}

}  // namespace lantern
