/*
 * Links the party model to the session and to the character views. On awake it joins the session
 * as team source, revive host and save participant; on destroy it withdraws from those roles.
 * Changes to the team go to the model first, and then the open detail panel and the list are
 * brought in line. Since currentDisplayIndex_ is a position in the team and not a name, a removal
 * has to correct it as well. Death and revive work goes through the main-thread queue, so it runs
 * after the call that asked for it has returned.
 */
#include "game/party/character_spawner.h"

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "game/party/character_main_panel.h"
#include "game/party/panel_contracts.h"
#include "game/party/revive_panel_controller.h"
#include "game/party/ui_lookup.h"
#include "game/save/save_data.h"
#include "game/story/game_session.h"

namespace lantern {

void CharacterSpawner::AwakeInstance() {
    teamQueries_ = RegisterInSession<TeamQueries>(GetNode(), this);
    reviveOffers_ = RegisterInSession<ReviveOffers>(GetNode(), this);
    saveRole_ = SaveParticipants::Join(SaveOrder::Team, this);
    Ref<CharacterSpawner> self(this);
    // The listener holds a Ref and tests it, so a signal raised after the spawner is gone does
    // nothing.
    newFlagsChanged_ = model_.OnNewFlagsChanged.Subscribe([self] {
        if (self) self->UpdateRedDot();
    });
    // When the table cannot be loaded the model keeps the table it has.
    if (auto table = LoadCharacterTable()) model_.SetCharacterTable(std::move(*table));
    HideCharacterList();
}

// Ends what AwakeInstance set up, so that the session and the model's signal no longer call into a
// destroyed spawner.
void CharacterSpawner::OnDestroyInstance() {
    teamQueries_.Withdraw();
    reviveOffers_.Withdraw();
    saveRole_.Withdraw();
    newFlagsChanged_.Disconnect();
}

// ---- Death and revive

void CharacterSpawner::HandleCharacterDeath(std::string_view name) {
    // The deaths of other members do not start the revive flow.
    if (name != MainCharacterName) return;
    Ref<CharacterSpawner> self(this);
    // Death is tested again when the queued job runs: if nobody counts as dead by then, the
    // callback is not raised.
    MainThreadQueue::Enqueue([self] {
        if (self && self->IsAnyCharacterDead()) self->model_.InvokeDeathCallback();
    });
}

bool CharacterSpawner::IsAnyRevivePanelOpen() const {
    return RevivePanelController::IsAnyPanelOpen();
}

// Returns before the panel exists, as the building is queued. If the template or its controller is
// missing, onGiveUp is called in place of the panel, so the caller is not left waiting for a
// choice. If the spawner is gone by then, neither callback runs.
void CharacterSpawner::ShowRevivePanel(const std::string& deadName, std::function<void()> onGiveUp,
                                       std::function<void(bool)> onReviveAttemptFinished) {
    Ref<CharacterSpawner> self(this);
    MainThreadQueue::Enqueue([self, deadName, onGiveUp = std::move(onGiveUp),
                              onFinished = std::move(onReviveAttemptFinished)] {
        if (!self) return;
        // Captures by reference because it is used only while this job runs; onSuccess and
        // onFailed below outlive the job and hold copies.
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
            // Comes before onFinished, so that what the callback resumes finds the protagonist
            // already revived.
            self->ReviveMainCharacter();
            // What the revive brings back first (the event, or the puzzle made anew over
            // the canvas), then the confirmation: made last, it is drawn over it.
            if (onFinished) onFinished(true);
            // Tested a second time, because onFinished runs outside code that may have taken the
            // spawner down.
            if (self) self->ShowReviveSuccessPanel(deadName);
        };
        auto onFailed = [onFinished] {
            if (onFinished) onFinished(false);
        };
        controller->Setup(deadName, onGiveUp, onSuccess, onFailed);
    });
}

void CharacterSpawner::ShowReviveSuccessPanel(const std::string& name) {
    // Without this template only the confirmation is lost; the revive itself is already done.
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

// ---- Joining and leaving: the model changes, the views follow the shown member

void CharacterSpawner::AddCharacterToTeam(std::string_view name) {
    if (!model_.AddCharacterToTeam(name)) return;
    // An open panel's "队伍 (1/1)" and its faded paging buttons would tell of the old team.
    if (detailPanel_) detailPanel_->RefreshTeamPlace();
    RebuildListIfShown();
}

// Keeps currentDisplayIndex_ on the right member. With A, B, C and C shown (index 2), removing B
// moves the index to 1, still C. If the shown member himself goes, the one before him is shown: B
// at index 1 gives A at 0. Removing a shown A leaves the index at 0, which is now B. When he was
// the last one left, the panel closes.
void CharacterSpawner::RemoveCharacterFromTeam(std::string_view name) {
    const int index = TeamIndexOf(name);
    if (index < 0) {
        Log::Warning("角色 " + std::string(name) + " 不在队伍中，无法移除");
        return;
    }
    const std::vector<std::string>& team = model_.GetTeamMembers();
    const bool panelOpen = IsDetailPanelOpen();
    // An open panel may have index -1, when it shows a character who is not in the team, so the
    // range is checked before the lookup.
    const bool showsThisMember = panelOpen && currentDisplayIndex_ >= 0 &&
                                 currentDisplayIndex_ < static_cast<int>(team.size()) &&
                                 team[currentDisplayIndex_] == name;
    if (showsThisMember) {
        if (team.size() < 2) {
            model_.RemoveAt(index);
            DestroyCharacterDetailPanel();
        } else {
            if (currentDisplayIndex_ >= index && currentDisplayIndex_ > 0) --currentDisplayIndex_;
            model_.RemoveAt(index);
            // Read after RemoveAt: team refers to the model's own list, so this is the new size.
            const int size = static_cast<int>(team.size());
            if (currentDisplayIndex_ >= size) currentDisplayIndex_ = size - 1;
            RefreshShownMember();
        }
    } else {
        model_.RemoveAt(index);
        if (panelOpen && index < currentDisplayIndex_) {
            --currentDisplayIndex_;
            RefreshShownMember();
        }
    }
    // Also needed when the shown member stands before the removed one: his index stays, but the
    // team count beside it drops, say from 3 to 2.
    if (detailPanel_) detailPanel_->RefreshTeamPlace();
    RebuildListIfShown();
}

// Does nothing without a panel or a valid index. A member without a table row leaves the panel's
// present content in place.
void CharacterSpawner::RefreshShownMember() {
    const std::vector<std::string>& team = model_.GetTeamMembers();
    if (!detailPanel_ || currentDisplayIndex_ < 0 ||
        currentDisplayIndex_ >= static_cast<int>(team.size())) {
        return;
    }
    if (const CharacterData* row = GetCharacterData(team[currentDisplayIndex_])) {
        detailPanel_->Refresh(row);
    }
}

void CharacterSpawner::UpdateRedDot() {
    characterButton.SetRedDot(model_.HasNewCharacter());
}

// ---- New game, capture and restore

void CharacterSpawner::ResetToNewGame() {
    model_.ResetToNewGame();
    if (detailPanel_) {
        detailPanel_->GetNode()->Destroy();
        detailPanel_.Reset();
        currentDisplayIndex_ = -1;
    }
    HideCharacterList();
}

CharacterSpawner::SaveSlice CharacterSpawner::CaptureForSaveData() const {
    SaveSlice slice;
    model_.CaptureForSaveData(slice.teamMembers, slice.characterStates);
    return slice;
}

void CharacterSpawner::RestoreFromSaveData(const std::vector<std::string>& members,
                                           const std::vector<CharacterState>& states) {
    // The model comes first, because both views read their content back from it.
    model_.RestoreFromSaveData(members, states);
    RebuildListIfShown();
    if (detailPanel_) detailPanel_->UpdateCurrentCharacterData();
}

void CharacterSpawner::CaptureInto(SaveData& record) const {
    model_.CaptureForSaveData(record.teamMembers, record.characterStates);
}

void CharacterSpawner::RestoreFrom(const SaveData& record) {
    RestoreFromSaveData(record.teamMembers, record.characterStates);
}

}  // namespace lantern
