#pragma once
// CharacterSpawner: the one owner of the party in the scene.  It keeps the party
// (PartyModel: the character table, the team, HP and skill costs, the snapshot, the
// new-member flags, the death trigger), runs the revive flow, and shows the party in
// the character views of the bottom menu (the detail panel of one member and the grid
// list of the team).  It answers the story's TeamQueries and carries the team in the
// save record.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/scene_part.h"
#include "engine/core/signal.h"
#include "game/core/collaborator.h"
#include "game/core/revive_offers.h"
#include "game/core/save_participant.h"
#include "game/core/session_partners.h"
#include "game/core/team_queries.h"
#include "game/party/character_main_panel.h"
#include "game/party/menu_button.h"
#include "game/party/party_model.h"
#include "game/save/save_data.h"
#include "game/story/character_data.h"

namespace lantern {

class CharacterSpawner : public ScenePart<CharacterSpawner>,
                         public TeamQueries,
                         public ReviveOffers,
                         public SaveParticipant {
    PartyModel model_;  // first: the members below refer into it

public:
    static constexpr std::string_view MainCharacterName = PartyModel::MainCharacterName;
    static constexpr int32_t REVIVE_HP = PartyModel::REVIVE_HP;

    // ---- Scene configuration
    // The team a new game starts with.
    std::vector<std::string>& defaultTeamMembers = model_.defaultTeamMembers;
    MenuButton characterButton;
    Ref<Node> characterListContainer;
    // Where the grid cells go (the scrolled part of the list); the container when unset.
    Ref<Node> characterCellParent;
    std::string detailPanelTemplate = "Prefabs/CharacterMainPanel";
    std::string gridCellTemplate = "Prefabs/CharacterGridCell";
    std::string revivePanelTemplate = "Prefabs/RevivePanel";
    std::string reviveSuccessPanelTemplate = "Prefabs/ReviveSuccessPanel";

    // Raised after a stored HP change of the protagonist, and by a revive.
    Event<const std::string&, int32_t>& OnCharacterCurrentHpChanged =
        model_.OnCharacterCurrentHpChanged;

    // The party itself, without the views.
    PartyModel& Model() { return model_; }
    const PartyModel& Model() const { return model_; }

    // ---- Queries
    const std::vector<std::string>& GetTeamMembers() const override {
        return model_.GetTeamMembers();
    }
    const std::vector<CharacterData>& GetAllCharacters() const { return model_.GetAllCharacters(); }
    const CharacterData* GetCharacterData(std::string_view name) const override {
        return model_.GetCharacterData(name);
    }
    const CharacterData* GetCharacterDataById(std::string_view id) const override {
        return model_.GetCharacterDataById(id);
    }
    // By id when a row has that id, else by name.
    bool IsCharacterInTeam(std::string_view idOrName) const override {
        return model_.IsCharacterInTeam(idOrName);
    }
    int32_t GetCharacterCurrentHp(std::string_view name) const override {
        return model_.GetCharacterCurrentHp(name);
    }
    int32_t GetCharacterCurrentSkillCost(std::string_view name) const override {
        return model_.GetCharacterCurrentSkillCost(name);
    }
    int32_t GetSnapshotHp(std::string_view name) const { return model_.GetSnapshotHp(name); }
    bool IsAnyCharacterDead() const { return model_.IsAnyCharacterDead(); }
    bool HasNewCharacter() const { return model_.HasNewCharacter(); }
    bool IsInvincible() const { return model_.IsInvincible(); }
    // Team index shown by the open detail panel, -1 when none.
    int32_t CurrentDisplayIndex() const { return currentDisplayIndex_; }

    // ---- Changes
    void SetCharacterCurrentHp(std::string_view name, int32_t value) override {
        model_.SetCharacterCurrentHp(name, value);
    }
    void ModifyCharacterCurrentHp(std::string_view name, int32_t delta) override {
        model_.ModifyCharacterCurrentHp(name, delta);
    }
    void SetCharacterHpDirectly(std::string_view name, int32_t value) {
        model_.SetCharacterHpDirectly(name, value);
    }
    void SetCharacterCurrentSkillCost(std::string_view name, int32_t value) {
        model_.SetCharacterCurrentSkillCost(name, value);
    }
    void ModifyCharacterCurrentSkillCost(std::string_view name, int32_t delta) override {
        model_.ModifyCharacterCurrentSkillCost(name, delta);
    }
    void AddCharacterToTeam(std::string_view name) override;
    void RemoveCharacterFromTeam(std::string_view name) override;
    void MarkNewCharacter(std::string_view name) { model_.MarkNewCharacter(name); }
    void ClearNewCharacterFlags() { model_.ClearNewCharacterFlags(); }
    void UpdateRedDot();
    void InitializeCharacterHp() { model_.InitializeCharacterHp(); }
    void TakeHpSnapshot() override { model_.TakeHpSnapshot(); }
    void RestoreHpFromSnapshot() { model_.RestoreHpFromSnapshot(); }
    // The single death callback; the last writer wins.
    void SetOnCharacterDiedCallback(std::function<void()> callback) override {
        model_.SetOnCharacterDiedCallback(std::move(callback));
    }
    void ResetInvincible() override { model_.ResetInvincible(); }
    void HandleCharacterDeath(std::string_view name);
    bool IsAnyRevivePanelOpen() const override;
    void ShowRevivePanel(const std::string& deadName, std::function<void()> onGiveUp,
                         std::function<void(bool)> onReviveAttemptFinished) override;
    void ShowReviveSuccessPanel(const std::string& name);
    void ReviveMainCharacter() override { model_.ReviveMainCharacter(); }
    void ResetToNewGame();

    struct SaveSlice {
        std::vector<std::string> teamMembers;
        std::vector<CharacterState> characterStates;
    };
    SaveSlice CaptureForSaveData() const;
    void RestoreFromSaveData(const std::vector<std::string>& members,
                             const std::vector<CharacterState>& states);
    // The team's part of the save record: teamMembers and characterStates.
    void CaptureInto(SaveData& record) const override;
    uint64_t CaptureStamp() const override { return model_.SavedStateStamp(); }
    void RestoreFrom(const SaveData& record) override;
    void ResetForNewGame() override { ResetToNewGame(); }

    // ---- Views (the character side of the bottom menu)
    CharacterMainPanel* ShowCharacterDetail(std::string_view name) override;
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
    void SetCharacterTable(std::vector<CharacterData> rows) {
        model_.SetCharacterTable(std::move(rows));
    }

protected:
    void AwakeInstance() override;
    void Start() override;
    void OnDestroyInstance() override;

private:
    int TeamIndexOf(std::string_view name) const { return model_.TeamIndexOf(name); }
    Node* MainUiRoot() const;
    CharacterMainPanel* CreateDetailPanel(const CharacterData& data);
    void RebuildListIfShown();
    void RefreshShownMember();

    int32_t currentDisplayIndex_ = -1;
    Ref<CharacterMainPanel> detailPanel_;
    Connection newFlagsChanged_;
    // The story asks about the team through this while the spawner lives.
    SessionPartners::Registration<TeamQueries> teamQueries_;
    SessionPartners::Registration<ReviveOffers> reviveOffers_;
    SaveParticipants::Registration saveRole_;
};

}  // namespace lantern
