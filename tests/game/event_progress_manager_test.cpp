// The record of used-up options: marking, the marks of a chain still going on, the
// save's form of it (order, duplicates, empty ids, absent lists), the new-game reset,
// and its life across scene switches.
#include "game/story/event_progress_manager.h"

#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

using Indices = std::vector<int>;

// Fixture whose SetUp creates the manager on the scene root through its own Create. The tests use
// the raw pointer without deleting it.
class EventProgress : public testing::HeadlessTest {
protected:
    void SetUp() override {
        // The base class is set up first, because the next line already asks it for the scene
        // root.
        HeadlessTest::SetUp();
        progress_ = EventProgressManager::Create(SceneRoot());
    }
    EventProgressManager* progress_ = nullptr;
};

TEST_F(EventProgress, MarkingKeepsEachIndexOnceAndAnUntouchedEventHasAnEmptyList) {
    // These three reads run before any mark exists, so the empty record checked after them shows
    // that a lookup inserts nothing for "E0".
    EXPECT_EQ(progress_->GetConsumedIndicesForEvent("E0"), Indices{});
    EXPECT_TRUE(progress_->GetConsumedIndices("E0").empty());
    EXPECT_FALSE(progress_->IsOptionConsumed("E0", 0));
    // Asking does not record the event.
    EXPECT_TRUE(progress_->GetAllData().empty());

    // Marks 2, 2 and 0 must read back as {0, 2}: the repeat is dropped, and the list is in
    // ascending order, not in the order of marking.
    progress_->MarkOptionConsumed("E1", 2);
    progress_->MarkOptionConsumed("E1", 2);
    progress_->MarkOptionConsumed("E1", 0);
    EXPECT_EQ(progress_->GetConsumedIndicesForEvent("E1"), (Indices{0, 2}));
    EXPECT_EQ(progress_->GetConsumedIndices("E1"), (std::set<int>{0, 2}));
    EXPECT_TRUE(progress_->IsOptionConsumed("E1", 2));
    EXPECT_FALSE(progress_->IsOptionConsumed("E1", 1));
    // Ids are compared exactly.
    EXPECT_FALSE(progress_->IsOptionConsumed("e1", 2));

    // The lists handed out are copies.
    Indices copy = progress_->GetConsumedIndicesForEvent("E1");
    copy.push_back(4);
    EXPECT_FALSE(progress_->IsOptionConsumed("E1", 4));
}

TEST_F(EventProgress, AllDataListsTheEventsInTheOrderTheyWereFirstRecorded) {
    // R9 comes first, although A1 sorts before it and R9 is marked again last. Events keep the
    // place of their first mark, while the indices inside an event are sorted, so R9's 1 and then
    // 0 read back as {0, 1}.
    progress_->MarkOptionConsumed("R9", 1);
    progress_->MarkOptionConsumed("A1", 3);
    progress_->MarkOptionConsumed("R9", 0);
    const auto data = progress_->GetAllData();
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0].eventID, "R9");
    EXPECT_EQ(data[0].consumedIndices, (Indices{0, 1}));
    EXPECT_EQ(data[1].eventID, "A1");
    EXPECT_EQ(data[1].consumedIndices, Indices{3});
}

TEST_F(EventProgress, SetDataReplacesTheRecord) {
    struct Case {
        const char* name;
        std::vector<EventConsumedData> data;
        std::vector<EventConsumedData> expected;
    };
    // In the first row E1 arrives with {0} and later with {2, 3}. The result is {2, 3} and not the
    // merged {0, 2, 3}, and E1 stays ahead of E2 because its place is that of its first entry.
    const std::vector<Case> cases = {
        {"a later entry for an event replaces the earlier one, in its place",
         {{"E1", Indices{0}}, {"E2", Indices{1}}, {"E1", Indices{2, 3}}},
         {{"E1", Indices{2, 3}}, {"E2", Indices{1}}}},
        {"an entry without an event id is skipped",
         {{"", Indices{0}}, {"E3", Indices{4}}},
         {{"E3", Indices{4}}}},
        {"an empty list gives the event no used option", {{"E4", Indices{}}}, {{"E4", Indices{}}}},
        {"repeated indices are kept once", {{"E5", Indices{1, 1, 0}}}, {{"E5", Indices{0, 1}}}},
        {"an empty list empties the record", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A mark is made ahead of every SetData, so each row starts from a record that is not
        // empty. Without it, the row with no entries could pass with a SetData that does nothing.
        progress_->MarkOptionConsumed("OLD", 0);
        progress_->SetData(c.data);
        const auto data = progress_->GetAllData();
        ASSERT_EQ(data.size(), c.expected.size());
        for (size_t i = 0; i < data.size(); ++i) {
            EXPECT_EQ(data[i].eventID, c.expected[i].eventID);
            EXPECT_EQ(data[i].consumedIndices, c.expected[i].consumedIndices);
        }
        EXPECT_FALSE(progress_->IsOptionConsumed("OLD", 0));
    }

    progress_->MarkOptionConsumed("OLD", 0);
    // The spelled-out optional passes "no list", which differs from the empty list in the last row
    // above. Both must clear the mark made just before.
    progress_->SetData(std::optional<std::vector<EventConsumedData>>{});
    EXPECT_TRUE(progress_->GetAllData().empty()) << "no list at all leaves the record empty";
}

TEST_F(EventProgress, ANewGameFreesEveryOption) {
    progress_->MarkOptionConsumed("E1", 0);
    progress_->MarkOptionConsumed("E2", 4);
    progress_->ResetToNewGame();
    EXPECT_TRUE(progress_->GetAllData().empty());
    EXPECT_FALSE(progress_->IsOptionConsumed("E1", 0));
    // The record keeps working after the reset.
    progress_->MarkOptionConsumed("E2", 1);
    // E2 held index 4 before the reset. Reading {1} and not {1, 4} shows that the old mark did not
    // come back with the event.
    EXPECT_EQ(progress_->GetConsumedIndicesForEvent("E2"), Indices{1});
    progress_->ResetAllProgress();
    EXPECT_TRUE(progress_->GetAllData().empty());
}

TEST_F(EventProgress, PendingMarksAreShownButSavedOnlyOnceCommitted) {
    progress_->MarkOptionConsumed("A", 0);
    progress_->MarkOptionPending("A", 0);  // settled already: stays settled
    progress_->MarkOptionPending("A", 2);
    progress_->MarkOptionPending("B", 1);
    progress_->MarkOptionPending("C", 0);
    // What is shown joins both kinds of mark: A has 0 settled and 2 pending, so it reads {0, 2}.
    EXPECT_EQ(progress_->GetConsumedIndicesForEvent("A"), (Indices{0, 2}));
    EXPECT_TRUE(progress_->IsOptionConsumed("B", 1));
    SaveData record;
    // The capture takes settled marks only. B and C have nothing but pending marks and so get no
    // entry at all, and A is written with {0}.
    progress_->CaptureInto(record);
    ASSERT_EQ(record.eventConsumedOptions.size(), 1u);
    EXPECT_EQ(record.eventConsumedOptions[0].consumedIndices, Indices{0});

    // Back at B: B's mark and the later ones are settled, A's earlier one is not.
    progress_->CommitPendingFrom("B");
    // An id without a pending mark settles nothing. If it settled everything instead, A's index 2
    // would show up in the data checked next.
    progress_->CommitPendingFrom("NONE");
    auto data = progress_->GetAllData();
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(data[0].consumedIndices, Indices{0});
    EXPECT_EQ(data[1].eventID, "B");
    EXPECT_EQ(data[2].eventID, "C");
    EXPECT_TRUE(progress_->HasPending());
    // This settles what the partial commit left behind, A's index 2, so A's settled list grows
    // from {0} to {0, 2}.
    progress_->CommitPending();
    EXPECT_FALSE(progress_->HasPending());
    EXPECT_EQ(progress_->GetAllData()[0].consumedIndices, (Indices{0, 2}));

    // A load or a new game replaces the game the chain belonged to.
    progress_->MarkOptionPending("D", 1);
    // GetAllData leaves pending marks out, so handing the record its own data takes away just D's
    // mark, which was still pending.
    progress_->SetData(progress_->GetAllData());
    EXPECT_FALSE(progress_->IsOptionConsumed("D", 1));
    // D is marked again because SetData has just dropped the mark, and the reset needs one of its
    // own to clear.
    progress_->MarkOptionPending("D", 1);
    progress_->ResetToNewGame();
    EXPECT_FALSE(progress_->HasPending());
    EXPECT_FALSE(progress_->IsOptionConsumed("D", 1));
}

TEST_F(EventProgress, TakesPartInTheSaveAtItsPlace) {
    // The rest of the test works through SaveParticipants, so it means something only if this
    // manager is the one registered at that place.
    ASSERT_EQ(SaveParticipants::At(SaveOrder::EventProgress), progress_);
    progress_->MarkOptionConsumed("E2", 3);
    progress_->MarkOptionConsumed("E1", 0);
    SaveData record;
    SaveParticipants::CaptureAll(record);
    ASSERT_EQ(record.eventConsumedOptions.size(), 2u);
    EXPECT_EQ(record.eventConsumedOptions[0].eventID, "E2");
    EXPECT_EQ(record.eventConsumedOptions[1].consumedIndices, Indices{0});

    // The reset empties the manager between capture and restore, so the marks found at the end can
    // only have come from the save record.
    SaveParticipants::ResetAllForNewGame();
    EXPECT_TRUE(progress_->GetAllData().empty());
    SaveParticipants::RestoreAll(record);
    EXPECT_TRUE(progress_->IsOptionConsumed("E2", 3));
    EXPECT_TRUE(progress_->IsOptionConsumed("E1", 0));
}

TEST_F(EventProgress, OneRecordSurvivesSceneSwitchesAndASecondCopyDestroysItself) {
    // Scene A's builder creates nothing, which tests that the record lives on without a scene
    // making it. Scene B's builder calls Create a second time, which must leave the first manager
    // in charge.
    SceneManager::ClearRegistry();
    SceneManager::Register("A", [](Node*) {});
    SceneManager::Register("B", [](Node* root) { EventProgressManager::Create(root); });
    // The story reaches the record through the interface it asks for.
    ASSERT_EQ(Collaborator<ConsumedOptions>::Get(), progress_);
    progress_->MarkOptionConsumed("E1", 1);

    SceneManager::LoadScene("A");
    Frames(2);
    SceneManager::LoadScene("B");
    Frames(2);
    EXPECT_EQ(EventProgressManager::Instance(), progress_);
    EXPECT_EQ(Collaborator<ConsumedOptions>::Get(), progress_);
    EXPECT_TRUE(progress_->IsOptionConsumed("E1", 1));
    // Both the persistent tree and the active scene are searched, because a leftover second copy
    // need not be the one Instance() returns and the pointer checks above would miss it.
    std::vector<EventProgressManager*> copies;
    runtime().PersistentRoot()->GetComponentsInChildren(copies, true);
    SceneManager::ActiveSceneRoot()->GetComponentsInChildren(copies, true);
    EXPECT_EQ(copies.size(), 1u);
}

}  // namespace
}  // namespace lantern
