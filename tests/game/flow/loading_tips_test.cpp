// The loading tips: the rotation of hints and gossip kept in the settings store, its
// cycles and their edges, and the texts shown after a death.
#include <set>

#include "engine/resources/resources.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/storage.h"
#include "game/flow/loading_tip_manager.h"
#include "support/headless_fixture.h"

namespace lantern::testing {
namespace {

constexpr const char* THREE_HINTS_TWO_GOSSIP = R"({"items": [
  {"id": "H1", "type": "提示", "text": "hint one"},
  {"id": "H2", "type": "提示", "text": "hint two"},
  {"id": "H3", "type": "提示", "text": "hint three"},
  {"id": "", "type": "提示", "text": "a hint without id is never drawn"},
  {"id": "G1", "type": "八卦", "text": "gossip one"},
  {"id": "G2", "type": "八卦", "text": "gossip two"},
  {"id": "END_A", "type": "提示", "text": "the text of ending A"},
  {"id": "D1", "type": "死亡", "text": "death one"},
  {"id": "D2", "type": "死亡", "text": "death two"}
]})";

class LoadingTips : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Storage::SetContentRoot(content_.Path());
        Resources::ClearCache();
        SettingsStore::Reload();
        LoadingTipManager::Reset();
    }
    void TearDown() override {
        LoadingTipManager::Reset();
        Resources::ClearCache();
        HeadlessTest::TearDown();
    }
    void UseTable(const char* json) { content_.Put("Data/loadingConfig.json", json); }
    // A new launch: the table and the rotation are read again.
    void Relaunch() {
        LoadingTipManager::Reset();
        SettingsStore::Reload();
    }

    TempFolder content_;
};

TEST_F(LoadingTips, FirstLaunchShowsAHintAndStoresIt) {
    UseTable(THREE_HINTS_TWO_GOSSIP);
    ScriptRandom({}, {1});  // the second unused hint
    EXPECT_EQ(LoadingTipManager::GetNextTip(), "hint two");
    SettingsStore::Reload();  // what is on disk
    EXPECT_EQ(SettingsStore::GetString(LoadingTipManager::STATE_KEY),
              R"({"phase":"提示","usedIds":["H2"]})");
}

TEST_F(LoadingTips, ThreeHintsThenGossipAcrossLaunches) {
    UseTable(THREE_HINTS_TWO_GOSSIP);
    // Hints with an id are H1, H2, H3 and END_A: four in this table.
    std::set<std::string> shown;
    for (int load = 0; load < 4; ++load) {
        shown.insert(LoadingTipManager::GetNextTip());
        Relaunch();  // every load a launch of its own: the rotation lives on disk
    }
    EXPECT_EQ(shown, (std::set<std::string>{"hint one", "hint two", "hint three",
                                            "the text of ending A"}));
    const std::string fifth = LoadingTipManager::GetNextTip();
    EXPECT_TRUE(fifth == "gossip one" || fifth == "gossip two") << fifth;
    EXPECT_EQ(LoadingTipManager::CurrentPhase(), "八卦");
    ASSERT_EQ(LoadingTipManager::UsedIds().size(), 1u);
}

TEST_F(LoadingTips, ACycleOfThreeHintsHasNoRepeats) {
    UseTable(R"({"items": [
      {"id": "H1", "type": "提示", "text": "one"}, {"id": "H2", "type": "提示", "text": "two"},
      {"id": "H3", "type": "提示", "text": "three"}, {"id": "G1", "type": "八卦", "text": "gossip"}]})");
    std::set<std::string> shown;
    for (int load = 0; load < 3; ++load)
        shown.insert(LoadingTipManager::GetNextTip());
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(LoadingTipManager::GetNextTip(), "gossip");
    Relaunch();
    LoadingTipManager::GetDeathTip("");  // reads the table and the state, changes nothing
    EXPECT_EQ(LoadingTipManager::CurrentPhase(), "八卦");
    EXPECT_EQ(LoadingTipManager::UsedIds(), (std::vector<std::string>{"G1"}));
}

TEST_F(LoadingTips, OnlyHintsRepeatThenStartAgain) {
    UseTable(R"({"items": [
      {"id": "H1", "type": "提示", "text": "one"}, {"id": "H2", "type": "提示", "text": "two"}]})");
    LoadingTipManager::GetNextTip();
    LoadingTipManager::GetNextTip();
    const std::string stored = SettingsStore::GetString(LoadingTipManager::STATE_KEY);
    // The cycle is complete and there is no gossip: a random hint, nothing stored.
    const std::string repeat = LoadingTipManager::GetNextTip();
    EXPECT_TRUE(repeat == "one" || repeat == "two");
    EXPECT_EQ(SettingsStore::GetString(LoadingTipManager::STATE_KEY), stored);
    // The next load begins a new cycle of hints.
    LoadingTipManager::GetNextTip();
    EXPECT_EQ(LoadingTipManager::CurrentPhase(), "提示");
    EXPECT_EQ(LoadingTipManager::UsedIds().size(), 1u);
}

TEST_F(LoadingTips, AnUnknownStoredPhaseStartsWithHints) {
    UseTable(THREE_HINTS_TWO_GOSSIP);
    SettingsStore::SetString(LoadingTipManager::STATE_KEY, R"({"phase":"闲话","usedIds":["G1"]})");
    ScriptRandom({}, {0});  // the first unused hint of the new cycle
    EXPECT_EQ(LoadingTipManager::GetNextTip(), "hint one");
    EXPECT_EQ(LoadingTipManager::CurrentPhase(), "提示");
    EXPECT_EQ(LoadingTipManager::UsedIds(), (std::vector<std::string>{"H1"}));
}

TEST_F(LoadingTips, DeathTexts) {
    UseTable(THREE_HINTS_TWO_GOSSIP);
    // Its own row wins, whatever its type; the rotation is left alone.
    EXPECT_EQ(LoadingTipManager::GetDeathTip("END_A"), "the text of ending A");
    EXPECT_FALSE(SettingsStore::HasKey(LoadingTipManager::STATE_KEY));
    ScriptRandom({}, {1});
    EXPECT_EQ(LoadingTipManager::GetDeathTip("END_B"), "death two");

    Relaunch();
    UseTable(R"({"items": [{"id": "H1", "type": "提示", "text": "one"}]})");
    EXPECT_EQ(LoadingTipManager::GetDeathTip("END_B"), "即将返回主菜单……");
}

TEST_F(LoadingTips, AMissingTableIsReportedAndTheLoadGoesOn) {
    EXPECT_EQ(LoadingTipManager::GetDeathTip("END_A"), "即将返回主菜单……");
    EXPECT_TRUE(Logged("loadingConfig.json 未找到！"));
    EXPECT_EQ(LoadingTipManager::GetNextTip(), LoadingTipManager::NO_TIP);
}

}  // namespace
}  // namespace lantern::testing
