#pragma once
// InfoSpawner: the one owner of the information items (clues) in the scene.  It keeps
// the items (InfoModel: the table, the owned ids, the drawn numbers, the new-entry
// flags) and shows them in the two-level view of the bottom menu: a paged list of
// parent entries (four per page) and, for a "More" parent, the list of its children.
// Newspaper parents open a full-screen picture and diary parents a paged diary book.
// It answers the story's InfoQueries and carries the items in the save record.
//
// The view's shared root hangs directly on the main UI root, so a later full-screen
// panel (the reasoning puzzle) can bring the list in front of itself (BringToFront).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_part.h"
#include "engine/core/signal.h"
#include "game/core/clue_texts.h"
#include "game/core/collaborator.h"
#include "game/core/info_list_overlay.h"
#include "game/core/info_queries.h"
#include "game/core/save_participant.h"
#include "game/core/session_partners.h"
#include "game/party/info_model.h"
#include "game/party/info_random_numbers.h"
#include "game/party/menu_button.h"
#include "game/story/info_data.h"

namespace lantern {

class InfoSpawner : public ScenePart<InfoSpawner>,
                    public InfoQueries,
                    public InfoListOverlay,
                    public ClueTexts,
                    public SaveParticipant {
public:
    static constexpr int32_t PARENTS_PER_PAGE = 4;

    // ---- Scene configuration.  An empty template path means "not configured".
    MenuButton infoButton;
    Ref<Node> infoPanelRoot;    // the view's root panel
    Ref<Node> listContainer;    // holds the cells
    Ref<Node> mainUiParent;     // where the picture panel and diaries go; else the root's parent
    Ref<Node> sharedPanelRoot;  // a child of the main UI root; brought in front by a puzzle
    std::string parentCellTemplate = "Prefabs/InfoParentCell";
    std::string childCellTemplate = "Prefabs/InfoChildCell";
    std::string childWithPictureTemplate = "Prefabs/InfoChildPictureCell";
    std::string unownedPlaceholderTemplate = "Prefabs/InfoUnownedCell";
    std::string emptyStateTemplate;
    std::string imagePanelTemplate = "Prefabs/InfoImagePanel";
    std::string newspaperButtonSprite;  // action-button picture of newspapers and diaries
    std::string moreButtonSprite;       // action-button picture of "More" entries

    // The items themselves, without the view.
    InfoModel& Model() { return model_; }
    const InfoModel& Model() const { return model_; }

    // ---- Queries
    bool HasOwnedSubInfo(std::string_view id) const override { return model_.HasOwnedSubInfo(id); }
    const std::vector<std::string>& GetOwnedSubInfoIds() const {
        return model_.GetOwnedSubInfoIds();
    }
    const std::vector<InfoItem>& GetAllInfos() const { return model_.GetAllInfos(); }
    const InfoItem* GetInfoData(std::string_view id) const override {
        return model_.GetInfoData(id);
    }
    std::vector<std::string> GetParentIdsFromOwned() const override {
        return model_.GetParentIdsFromOwned();
    }
    int32_t TotalParentPages() const;
    int32_t CurrentParentPage() const { return currentParentPage_; }
    const std::optional<std::string>& CurrentParentId() const { return currentParentId_; }
    bool HasNewInfo() const { return model_.HasNewInfo(); }
    bool IsNewParent(std::string_view id) const { return model_.IsNewParent(id); }
    bool IsInSubList() const { return currentParentId_.has_value(); }
    bool IsParentListActive() const;
    bool IsListContainerActive() const;
    Node* CurrentImagePanel() const { return currentImagePanel_.Get(); }
    Node* CurrentDiary() const { return currentDiaryInstance_.Get(); }

    // ---- Owning items
    void AddOwnedSubInfo(std::string_view id) override;
    void RemoveOwnedSubInfo(std::string_view id) override;
    void MarkNewSubInfo(std::string_view id) { model_.MarkNewSubInfo(id); }
    void ClearNewInfoFlags() { model_.ClearNewInfoFlags(); }
    void UpdateRedDot();

    // ---- The view
    void ShowInfoList(std::optional<int32_t> page = std::nullopt) override;
    void HideInfoList() override;
    void RefreshList();
    void OnParentMoreClicked(const std::string& parentId);
    bool GoBackToParentList();
    void PageLeft();
    void PageRight();
    void ShowInfoImage(const std::string& pictureName);
    void CloseImageDisplayPanel();
    void OpenDiary(const InfoItem& row);
    void CloseDiary();
    void SetButtonSelected(bool selected);
    void BringToFront() override;
    void RestoreSharedPanelPosition() override;

    // ---- Texts and numbers
    std::string ReplaceRandomNumbers(std::string_view text, const std::string& id) {
        return model_.ReplaceRandomNumbers(text, id);
    }
    std::string GetProcessedDescription(std::string_view id) override {
        return model_.GetProcessedDescription(id);
    }
    InfoRandomNumbers CaptureRandomNumbers() const { return model_.CaptureRandomNumbers(); }
    void RestoreRandomNumbers(const std::optional<InfoRandomNumbers>& numbers) {
        model_.RestoreRandomNumbers(numbers.value_or(InfoRandomNumbers{}));
    }

    // ---- Saves
    std::vector<std::string> CaptureForSaveData() const { return model_.GetOwnedSubInfoIds(); }
    void RestoreFromSaveData(const std::vector<std::string>& ids);
    void ResetToNewGame();
    // The items' part of the save record: ownedInfoIDs and infoRandomNumbers.
    void CaptureInto(SaveData& record) const override;
    uint64_t CaptureStamp() const override { return model_.SavedStateStamp(); }
    void RestoreFrom(const SaveData& record) override;
    void ResetForNewGame() override { ResetToNewGame(); }

    // Replaces the item table (read when the spawner is created); for tools and tests.
    void SetInfoTable(std::vector<InfoItem> rows) { model_.SetInfoTable(std::move(rows)); }

protected:
    void AwakeInstance() override;
    void Start() override;
    void OnDestroyInstance() override;

private:
    Node* PanelParent() const;
    void BuildParentList(Node* container);
    void BuildChildList(Node* container, const std::string& parentId);
    void ShowEmptyState(Node* container, const std::string& message);

    InfoModel model_;
    std::optional<std::string> currentParentId_;
    int32_t currentParentPage_ = 0;
    Ref<Node> currentDiaryInstance_;
    Ref<Node> currentImagePanel_;
    int32_t recordedSiblingIndex_ = -1;
    bool hasRecordedSibling_ = false;
    Connection newFlagsChanged_;
    // The story asks about the items through this while the spawner lives.
    SessionPartners::Registration<InfoQueries> infoQueries_;
    // A full-screen puzzle opens the list over itself through this.
    SessionPartners::Registration<InfoListOverlay> listOverlay_;
    // A code lock reads its clue's drawn number through this.
    SessionPartners::Registration<ClueTexts> clueTexts_;
    SaveParticipants::Registration saveRole_;
};

}  // namespace lantern
