#pragma once
// InfoSpawner: the one owner of the information items (clues): the item table, the
// owned ids in order of acquisition, the random numbers drawn into item texts, the
// new-entry flags behind the information button's red dot, and the two-level view of
// the bottom menu: a paged list of parent entries (four per page) and, for a "More"
// parent, the list of its children.  Newspaper parents open a full-screen picture and
// diary parents a paged diary book.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/single_instance.h"
#include "game/party/info_data.h"
#include "game/party/info_random_numbers.h"
#include "game/party/menu_button.h"
#include "game/core/collaborator.h"
#include "game/story/story_collaborators.h"

namespace lantern {

class InfoSpawner : public SingleInstance<InfoSpawner>, public InfoQueries {
public:
    static constexpr int32_t PARENTS_PER_PAGE = 4;

    // ---- Scene configuration.  An empty template path means "not configured".
    MenuButton infoButton;
    Ref<Node> infoPanelRoot;    // the view's root panel
    Ref<Node> listContainer;    // holds the cells
    Ref<Node> mainUiParent;     // where the picture panel and diaries go; else the root's parent
    Ref<Node> sharedPanelRoot;  // brought in front while a reasoning puzzle shows the view
    std::string parentCellTemplate = "Prefabs/InfoParentCell";
    std::string childCellTemplate = "Prefabs/InfoChildCell";
    std::string childWithPictureTemplate = "Prefabs/InfoChildPictureCell";
    std::string unownedPlaceholderTemplate = "Prefabs/InfoUnownedCell";
    std::string emptyStateTemplate;
    std::string imagePanelTemplate = "Prefabs/InfoImagePanel";
    std::string newspaperButtonSprite;  // action-button picture of newspapers and diaries
    std::string moreButtonSprite;       // action-button picture of "More" entries

    // ---- Queries
    bool HasOwnedSubInfo(std::string_view id) const override;
    const std::vector<std::string>& GetOwnedSubInfoIds() const { return ownedSubInfoIds_; }
    const std::vector<InfoItem>& GetAllInfos() const { return allInfos_; }
    const InfoItem* GetInfoData(std::string_view id) const;
    std::vector<std::string> GetParentIdsFromOwned() const;
    int32_t TotalParentPages() const;
    int32_t CurrentParentPage() const { return currentParentPage_; }
    const std::optional<std::string>& CurrentParentId() const { return currentParentId_; }
    bool HasNewInfo() const { return !newParentIds_.empty(); }
    bool IsNewParent(std::string_view id) const;
    bool IsInSubList() const { return currentParentId_.has_value(); }
    bool IsParentListActive() const;
    bool IsListContainerActive() const;
    Node* CurrentImagePanel() const { return currentImagePanel_.Get(); }
    Node* CurrentDiary() const { return currentDiaryInstance_.Get(); }

    // ---- Owning items
    void AddOwnedSubInfo(std::string_view id);
    void RemoveOwnedSubInfo(std::string_view id);
    void MarkNewSubInfo(std::string_view id);
    void ClearNewInfoFlags();
    void UpdateRedDot();

    // ---- The view
    void ShowInfoList(std::optional<int32_t> page = std::nullopt);
    void HideInfoList();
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
    void BringToFront();
    void RestoreSharedPanelPosition();

    // ---- Texts and numbers
    std::string ReplaceRandomNumbers(std::string_view text, const std::string& id);
    std::string GetProcessedDescription(std::string_view id);
    InfoRandomNumbers CaptureRandomNumbers() const { return infoRandomNumbers_; }
    void RestoreRandomNumbers(const std::optional<InfoRandomNumbers>& numbers);

    // ---- Saves
    std::vector<std::string> CaptureForSaveData() const { return ownedSubInfoIds_; }
    void RestoreFromSaveData(const std::vector<std::string>& ids);
    void ResetToNewGame();

    // Replaces the item table (loaded when the spawner starts); for tools and tests.
    void SetInfoTable(std::vector<InfoItem> rows) {
        allInfos_ = std::move(rows);
        tableLoaded_ = true;
    }

protected:
    void AwakeInstance() override;
    void Start() override;
    void OnDestroyInstance() override { infoQueries_.Withdraw(); }

private:
    Node* PanelParent() const;
    void BuildParentList(Node* container);
    void BuildChildList(Node* container, const std::string& parentId);
    void ShowEmptyState(Node* container, const std::string& message);

    std::vector<InfoItem> allInfos_;
    bool tableLoaded_ = false;
    std::vector<std::string> ownedSubInfoIds_;
    InfoRandomNumbers infoRandomNumbers_;
    std::unordered_set<std::string> newParentIds_;
    std::optional<std::string> currentParentId_;
    int32_t currentParentPage_ = 0;
    Ref<Node> currentDiaryInstance_;
    Ref<Node> currentImagePanel_;
    int32_t recordedSiblingIndex_ = -1;
    bool hasRecordedSibling_ = false;
    // The story asks about the items through this while the spawner lives.
    Collaborator<InfoQueries>::Registration infoQueries_;
};

}  // namespace lantern
