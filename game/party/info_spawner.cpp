/*
 * Connects the clue items to the session, the save system and the menu button, and fits the list's
 * page to what the player owns. On creation it registers its roles, loads the item table if none
 * is set and subscribes to the model's flag event, through which later changes reach the red dot.
 * Adding and removing go to the model first; only when it reports a real change is the page
 * corrected and a visible list rebuilt. Destruction withdraws the registrations and cuts the
 * subscription.
 */
#include "game/party/info_spawner.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "game/party/bottom_menu.h"
#include "game/party/paging.h"
#include "game/save/save_data.h"
#include "game/story/game_session.h"

namespace lantern {

void InfoSpawner::AwakeInstance() {
    // The numbers drawn into clues are story draws: the scene's session makes them.
    if (GameSession* session = GameSession::Of(GetNode())) model_.SetDraws(&session->Random());
    infoQueries_ = RegisterInSession<InfoQueries>(GetNode(), this);
    listOverlay_ = RegisterInSession<InfoListOverlay>(GetNode(), this);
    clueTexts_ = RegisterInSession<ClueTexts>(GetNode(), this);
    saveRole_ = SaveParticipants::Join(SaveOrder::Infos, this);
    infoButton.RememberNormalSprite();
    // Closed from creation: the game's start may add items before the first frame.
    if (infoPanelRoot) infoPanelRoot->SetActive(false);
    // Read on creation, so the game's start finds every table before its first frame.
    if (model_.GetAllInfos().empty()) model_.SetInfoTable(LoadInfoTable());
    Ref<InfoSpawner> self(this);
    newFlagsChanged_ = model_.OnNewFlagsChanged.Subscribe([self] {
        if (self) self->UpdateRedDot();
    });
}

void InfoSpawner::Start() {
    Ref<InfoSpawner> self(this);
    infoButton.Bind([self] {
        if (!self) return;
        // The button closes the bottom views only from page 0 of the parent list. From a child
        // list or a later page, or when CloseBottomViews returns false, it shows page 0 of the
        // parent list instead.
        const bool atStart = self->IsParentListActive() && self->CurrentParentPage() == 0;
        if (!atStart || !CloseBottomViews(self->GetNode())) self->ShowInfoList();
    });
}

void InfoSpawner::OnDestroyInstance() {
    infoQueries_.Withdraw();
    listOverlay_.Withdraw();
    clueTexts_.Withdraw();
    saveRole_.Withdraw();
    newFlagsChanged_.Disconnect();
}

// ---- Queries

int32_t InfoSpawner::TotalParentPages() const {
    return PageCount(GetParentIdsFromOwned().size(), PARENTS_PER_PAGE);
}

bool InfoSpawner::IsParentListActive() const {
    return infoPanelRoot && infoPanelRoot->ActiveInHierarchy() && !currentParentId_;
}

// True for the parent list and a child list alike, so it decides about rebuilding, while
// IsParentListActive decides about the page.
bool InfoSpawner::IsListContainerActive() const {
    return listContainer && listContainer->ActiveInHierarchy();
}

// ---- Owning items: the model changes, the view keeps its page in range

void InfoSpawner::AddOwnedSubInfo(std::string_view id) {
    if (!model_.AddOwnedSubInfo(id)) return;
    if (IsParentListActive() && currentParentPage_ >= TotalParentPages()) {
        currentParentPage_ = std::max(0, TotalParentPages() - 1);
    }
    if (IsListContainerActive()) RefreshList();
}

void InfoSpawner::RemoveOwnedSubInfo(std::string_view id) {
    if (!model_.RemoveOwnedSubInfo(id)) return;
    if (IsParentListActive()) {
        if (GetParentIdsFromOwned().empty()) {
            // With no parents left, TotalParentPages() - 1 could fall below zero, so the page is
            // set to 0 directly.
            currentParentPage_ = 0;
        } else if (currentParentPage_ >= TotalParentPages()) {
            currentParentPage_ = TotalParentPages() - 1;
        }
    }
    if (IsListContainerActive()) RefreshList();
}

void InfoSpawner::UpdateRedDot() {
    infoButton.SetRedDot(model_.HasNewInfo());
}

void InfoSpawner::SetButtonSelected(bool selected) {
    infoButton.SetSelected(selected);
}

// ---- Saves

void InfoSpawner::RestoreFromSaveData(const std::vector<std::string>& ids) {
    model_.RestoreOwned(ids);
    currentParentPage_ = 0;
    if (IsListContainerActive()) RefreshList();
}

void InfoSpawner::ResetToNewGame() {
    model_.ResetToNewGame();
    currentParentId_.reset();
    currentParentPage_ = 0;
    if (infoPanelRoot) infoPanelRoot->SetActive(false);
    // Rebuilt even while hidden, so that no cells of the previous game stay in the container.
    if (listContainer) RefreshList();
    CloseDiary();
}

void InfoSpawner::CaptureInto(SaveData& record) const {
    record.ownedInfoIDs = model_.GetOwnedSubInfoIds();
    record.infoRandomNumbers = model_.CaptureRandomNumbers();
}

void InfoSpawner::RestoreFrom(const SaveData& record) {
    RestoreFromSaveData(record.ownedInfoIDs);
    model_.RestoreRandomNumbers(record.infoRandomNumbers);
}

}  // namespace lantern
