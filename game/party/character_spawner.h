#pragma once
// CharacterSpawner: the one owner of the party.  It holds the character table, the team
// (members' display names in display order), each member's HP and skill cost, the HP
// snapshot, the new-member flags behind the character button's red dot, the protagonist's
// death trigger and the revive flow, and it opens the character views of the bottom menu
// (the detail panel of one member and the grid list of the team).
//
// Only the protagonist ("墨川") has HP that moves; every HP change acts on him alone.
// Names and ids compare exactly.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/single_instance.h"
#include "game/party/character_data.h"
#include "game/party/menu_button.h"
#include "game/core/collaborator.h"
#include "game/story/story_collaborators.h"

namespace lantern {

class CharacterMainPanel;

class CharacterSpawner : public SingleInstance<CharacterSpawner>, public TeamQueries {
public:
    static constexpr std::string_view MainCharacterName = "墨川";
    static constexpr int32_t REVIVE_HP = 30;

    // ---- Scene configuration
    std::vector<std::string> defaultTeamMembers{std::string(MainCharacterName)};
    // The configured initial team; an empty one is replaced by defaultTeamMembers at start.
    std::vector<std::string> teamMembers{std::string(MainCharacterName)};
    MenuButton characterButton;
    Ref<Node> characterListContainer;
    std::string detailPanelTemplate = "Prefabs/CharacterMainPanel";
    std::string gridCellTemplate = "Prefabs/CharacterGridCell";
    std::string revivePanelTemplate = "Prefabs/RevivePanel";
    std::string reviveSuccessPanelTemplate = "Prefabs/ReviveSuccessPanel";

    // Raised after a stored HP change of the protagonist, and by a revive.
    Event<const std::string&, int32_t> OnCharacterCurrentHpChanged;

    // ---- Queries
    const std::vector<std::string>& GetTeamMembers() const { return teamMembers; }
    const std::vector<CharacterData>& GetAllCharacters() const { return allCharacters_; }
    const CharacterData* GetCharacterData(std::string_view name) const;
    const CharacterData* GetCharacterDataById(std::string_view id) const override;
    // By id when a row has that id, else by name.
    bool IsCharacterInTeam(std::string_view idOrName) const override;
    int32_t GetCharacterCurrentHp(std::string_view name) const;
    int32_t GetCharacterCurrentSkillCost(std::string_view name) const;
    int32_t GetSnapshotHp(std::string_view name) const;
    bool IsAnyCharacterDead() const;
    bool HasNewCharacter() const { return !newCharacterNames_.empty(); }
    bool IsInvincible() const { return isInvincible_; }
    // Team index shown by the open detail panel, -1 when none.
    int32_t CurrentDisplayIndex() const { return currentDisplayIndex_; }

    // ---- Changes
    void SetCharacterCurrentHp(std::string_view name, int32_t value);
    void ModifyCharacterCurrentHp(std::string_view name, int32_t delta);
    void SetCharacterHpDirectly(std::string_view name, int32_t value);
    void SetCharacterCurrentSkillCost(std::string_view name, int32_t value);
    void ModifyCharacterCurrentSkillCost(std::string_view name, int32_t delta);
    void AddCharacterToTeam(std::string_view name);
    void RemoveCharacterFromTeam(std::string_view name);
    void MarkNewCharacter(std::string_view name);
    void ClearNewCharacterFlags();
    void UpdateRedDot();
    void InitializeCharacterHp();
    void TakeHpSnapshot() override;
    void RestoreHpFromSnapshot();
    // The single death callback; the last writer wins.
    void SetOnCharacterDiedCallback(std::function<void()> callback) {
        onCharacterDied_ = std::move(callback);
    }
    void ResetInvincible() { isInvincible_ = false; }
    void HandleCharacterDeath(std::string_view name);
    void ShowRevivePanel(const std::string& deadName, std::function<void()> onGiveUp,
                         std::function<void(bool)> onReviveAttemptFinished);
    void ShowReviveSuccessPanel(const std::string& name);
    void ReviveMainCharacter();
    void ResetToNewGame();

    struct SaveSlice {
        std::vector<std::string> teamMembers;
        std::vector<CharacterState> characterStates;
    };
    SaveSlice CaptureForSaveData() const;
    void RestoreFromSaveData(const std::vector<std::string>& members,
                             const std::vector<CharacterState>& states);

    // ---- Views (the character side of the bottom menu)
    CharacterMainPanel* ShowCharacterDetail(std::string_view name);
    void ShowCharacterList();
    void HideCharacterList();
    void SpawnCharacterExcel();
    void OnCharacterGridClicked(Node* cell, const std::string& name);
    void SwitchToPrevCharacter();
    void SwitchToNextCharacter();
    void UpdateCurrentPanelCharacter();
    bool DestroyCharacterDetailPanel();
    bool CloseDetailAndReturnToList();
    bool IsDetailPanelOpen() const;
    CharacterMainPanel* DetailPanel() const;
    bool IsListActive() const;
    void SetButtonSelected(bool selected);

    // Replaces the character table (the scene loads it at creation); for tools and tests.
    void SetCharacterTable(std::vector<CharacterData> rows) { allCharacters_ = std::move(rows); }

protected:
    void AwakeInstance() override;
    void Start() override;
    void OnDestroyInstance() override { teamQueries_.Withdraw(); }

private:
    int TeamIndexOf(std::string_view name) const;
    bool HasHpEntry(std::string_view name) const;
    Node* MainUiRoot() const;
    CharacterMainPanel* CreateDetailPanel(const CharacterData& data);
    void HideOtherViews();
    void RebuildListIfShown();
    void RefreshShownMember();

    std::vector<CharacterData> allCharacters_;
    std::unordered_map<std::string, int32_t> characterCurrentHp_;
    std::unordered_map<std::string, int32_t> characterCurrentSkillCost_;
    std::unordered_map<std::string, int32_t> hpSnapshot_;
    std::unordered_set<std::string> newCharacterNames_;
    Slot<void()> onCharacterDied_;
    bool isInvincible_ = false;
    int32_t currentDisplayIndex_ = -1;
    Ref<CharacterMainPanel> detailPanel_;
    // The story asks about the team through this while the spawner lives.
    Collaborator<TeamQueries>::Registration teamQueries_;
};

}  // namespace lantern
