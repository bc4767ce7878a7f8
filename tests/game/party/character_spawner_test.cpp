/*
 * Checks the party's rules on a spawner without the bottom menu: membership, HP and skill cost,
 * death and revival, the shown index, the HP snapshot, and saving and restoring. MakeSpawner
 * builds one with a chosen team and starts counting HP events and deaths. SetCharacterHpDirectly
 * then prepares a starting value without running the death callback, and the call under test
 * follows. HP changes and the deaths they cause take effect at once, while ShowRevivePanel and
 * HandleCharacterDeath do their work on the next frame, so those tests must step Frames.
 */
#include "game/party/character_spawner.h"

#include <climits>

#include "engine/core/templates.h"
#include "game/party/character_main_panel.h"
#include "game/party/panel_contracts.h"
#include "party_fixture.h"

namespace lantern::testing {
namespace {

const std::string HERO(CharacterSpawner::MainCharacterName);

class CharacterSpawnerTest : public PartyTest {
protected:
    // The default team is assigned before ResetToNewGame because the reset builds the team from
    // it. A test that passes no team gets the protagonist alone.
    CharacterSpawner* MakeSpawner(std::vector<std::string> team = {HERO}) {
        auto* spawner = Spawn<CharacterSpawner>("Characters", [&](CharacterSpawner* s) {
            s->defaultTeamMembers = team;
            s->ResetToNewGame();
        });
        // Counting starts only after the reset, so nothing raised while the new game is set up is
        // included.
        hpEvents = 0;
        deaths = 0;
        hpConnection = spawner->OnCharacterCurrentHpChanged.Subscribe(
            [this](const std::string&, int32_t) { ++hpEvents; });
        spawner->SetOnCharacterDiedCallback([this] { ++deaths; });
        return spawner;
    }
    // A detail panel template without widgets: enough to follow the shown index.
    static void RegisterBarePanel() {
        Templates::Register("Prefabs/CharacterMainPanel", [](Node* parent) {
            Node* node = parent->AddChild("CharacterMainPanel");
            node->AddComponent<CharacterMainPanel>();
            return node;
        });
    }

    // The handler ignores the name it is given, so an event for any character counts, including
    // one that should not have been raised.
    int hpEvents = 0;
    int deaths = 0;
    // Kept in the fixture because the subscription has to last beyond the MakeSpawner call that
    // makes it.
    Connection hpConnection;
};

TEST_F(CharacterSpawnerTest, LoadsTheTableAndStartsWithTheProtagonistAtHisStartingHp) {
    CharacterSpawner* spawner = MakeSpawner();
    ASSERT_EQ(spawner->GetAllCharacters().size(), 4u);
    EXPECT_EQ(spawner->GetCharacterDataById("role01")->portrait,
              "Arts/UI/CharacterHeadshot/role01");
    // A portrait that fails to load costs only a log message: C's row is still among the four
    // characters.
    EXPECT_TRUE(
        Logged("角色 C (ID: role04) 的头像加载失败，路径: Arts/UI/CharacterHeadshot/role04"));
    EXPECT_EQ(spawner->GetCharacterCurrentHp(HERO), 20);
    EXPECT_EQ(spawner->GetCharacterCurrentSkillCost(HERO), 2);
    // Membership can be asked by id or by name; both calls find the same member.
    EXPECT_TRUE(spawner->IsCharacterInTeam("role01"));
    EXPECT_TRUE(spawner->IsCharacterInTeam(HERO));
    EXPECT_FALSE(spawner->IsCharacterInTeam("role02"));
}

TEST_F(CharacterSpawnerTest, HpChangesStoreNeverBelowZeroAndSaturate) {
    struct Case {
        const char* what;
        int32_t start;
        bool modify;  // ModifyCharacterCurrentHp with value, else SetCharacterCurrentHp
        int32_t value;
        int32_t stored;
        int events;
    };
    // The result is clamped first and then compared with the old value to decide on the event.
    // 2147483646 + 5 would pass the 32-bit limit, so 2147483647 is stored. 3 plus INT_MIN is far
    // below zero and becomes 0. 0 - 4 also becomes 0, which equals the old value, so no event
    // follows.
    const Case cases[] = {
        {"negative stored as 0", 20, false, -5, 0, 1},
        {"unchanged raises nothing", 20, false, 20, 20, 0},
        {"gain", 20, true, 7, 27, 1},
        {"gain past the 32-bit limit saturates", INT_MAX - 1, true, 5, INT_MAX, 1},
        {"loss past the lower limit stores 0", 3, true, INT_MIN, 0, 1},
        {"loss from 0 stays 0 without an event", 0, true, -4, 0, 0},
    };
    CharacterSpawner* spawner = MakeSpawner();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spawner->SetCharacterHpDirectly(HERO, c.start);
        // The cases share one spawner, and a fall to 0 leaves the protagonist invincible. The flag
        // and the counter are therefore cleared after the start value is set and before the change
        // being measured.
        spawner->ResetInvincible();
        hpEvents = 0;
        if (c.modify) {
            spawner->ModifyCharacterCurrentHp(HERO, c.value);
        } else {
            spawner->SetCharacterCurrentHp(HERO, c.value);
        }
        EXPECT_EQ(spawner->GetCharacterCurrentHp(HERO), c.stored);
        EXPECT_EQ(hpEvents, c.events);
    }
}

TEST_F(CharacterSpawnerTest, DeathFiresOncePerFallAndAgainAfterResetInvincible) {
    CharacterSpawner* spawner = MakeSpawner();
    spawner->SetCharacterHpDirectly(HERO, 5);
    // The fall from 5 to 0 runs the callback within the call and turns invincibility on. From then
    // on neither 0 to 0 nor a new fall from 3 counts as a death.
    spawner->SetCharacterCurrentHp(HERO, 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(spawner->IsInvincible());
    spawner->SetCharacterCurrentHp(HERO, 0);  // 0 -> 0
    spawner->SetCharacterCurrentHp(HERO, 3);
    spawner->SetCharacterCurrentHp(HERO, 0);  // 3 -> 0 while invincible
    EXPECT_EQ(deaths, 1);
    // Regaining HP does not end invincibility, as the fall from 3 above showed. It lasts until
    // this call, after which 3 - 3 = 0 is a death again, this time through the modify path.
    spawner->ResetInvincible();
    spawner->SetCharacterCurrentHp(HERO, 3);
    spawner->ModifyCharacterCurrentHp(HERO, -3);
    EXPECT_EQ(deaths, 2);
}

TEST_F(CharacterSpawnerTest, OtherMembersHpIsUntouchedAndNothingIsLogged) {
    CharacterSpawner* spawner = MakeSpawner();
    spawner->AddCharacterToTeam("A");
    // Taken after A has joined, so the comparison below covers just the three calls in between.
    // They leave A at 8, although -100 would have emptied him, and an unknown name is passed over
    // just as quietly.
    const std::size_t logged = Logs().size();
    spawner->SetCharacterCurrentHp("A", 1);
    spawner->ModifyCharacterCurrentHp("A", -100);
    spawner->SetCharacterCurrentHp("无名", 1);
    EXPECT_EQ(spawner->GetCharacterCurrentHp("A"), 8);
    EXPECT_EQ(hpEvents, 0);
    EXPECT_EQ(Logs().size(), logged);
}

TEST_F(CharacterSpawnerTest, ReviveAlwaysLeavesThirtyAndRaisesTheEvent) {
    CharacterSpawner* spawner = MakeSpawner();
    // Reviving sets 30 outright; it neither adds to the old value nor keeps a higher one, so 500
    // drops to 30. Starting from 30 the value does not change and the event is still raised,
    // unlike with SetCharacterCurrentHp.
    for (int32_t start : {0, 30, 500}) {
        spawner->SetCharacterHpDirectly(HERO, start);
        hpEvents = 0;
        spawner->ReviveMainCharacter();
        EXPECT_EQ(spawner->GetCharacterCurrentHp(HERO), 30);
        EXPECT_EQ(hpEvents, 1);
    }
}

TEST_F(CharacterSpawnerTest, SkillCostFloorsAtZeroAndSaturates) {
    CharacterSpawner* spawner = MakeSpawner();
    spawner->ModifyCharacterCurrentSkillCost(HERO, -5);  // 2 - 5
    EXPECT_EQ(spawner->GetCharacterCurrentSkillCost(HERO), 0);
    // Starting at the limit makes the next +1 overflow unless the sum is clamped, so the cost has
    // to stay at INT_MAX.
    spawner->SetCharacterCurrentSkillCost(HERO, INT_MAX);
    spawner->ModifyCharacterCurrentSkillCost(HERO, 1);
    EXPECT_EQ(spawner->GetCharacterCurrentSkillCost(HERO), INT_MAX);
    spawner->ModifyCharacterCurrentSkillCost("A", 3);  // no entry: silent
    // Setting the cost of a character without an entry logs the message checked below, where
    // modifying it said nothing.
    spawner->SetCharacterCurrentSkillCost("A", 3);
    EXPECT_TRUE(Logged("角色 A 不在当前队伍中"));
}

TEST_F(CharacterSpawnerTest, LeavingAndRejoiningKeepsHpAndCostAndMarksNewAgain) {
    CharacterSpawner* spawner = MakeSpawner();
    spawner->ClearNewCharacterFlags();
    spawner->AddCharacterToTeam("A");
    EXPECT_TRUE(spawner->HasNewCharacter());
    EXPECT_EQ(spawner->GetCharacterCurrentHp("A"), 8);
    EXPECT_EQ(spawner->GetCharacterCurrentSkillCost("A"), 3);
    // Changes both values away from the table's 8 and 3, to 6 HP and a cost of 3 + 4 = 7. Finding
    // 6 and 7 after the return shows that the entries survive leaving the team and are not filled
    // from the table again.
    spawner->ModifyCharacterCurrentSkillCost("A", 4);
    spawner->SetCharacterHpDirectly("A", 6);
    spawner->RemoveCharacterFromTeam("A");
    // Clears the mark left by the first joining, so the later HasNewCharacter can only be true
    // because of the second one.
    spawner->ClearNewCharacterFlags();
    spawner->AddCharacterToTeam("A");
    EXPECT_EQ(spawner->GetCharacterCurrentHp("A"), 6);
    EXPECT_EQ(spawner->GetCharacterCurrentSkillCost("A"), 7);
    EXPECT_TRUE(spawner->HasNewCharacter());
    spawner->AddCharacterToTeam("无名");  // no row: silently nothing
    EXPECT_EQ(spawner->GetTeamMembers().size(), 2u);
    spawner->RemoveCharacterFromTeam("无名");
    EXPECT_TRUE(Logged("角色 无名 不在队伍中，无法移除"));
}

TEST_F(CharacterSpawnerTest, RemovalFollowsTheShownIndex) {
    struct Case {
        const char* what;
        std::vector<std::string> team;
        std::string shown;
        std::string removed;
        int index;          // shown index afterwards, -1 when the panel closed
        std::string shows;  // member the panel shows afterwards
    };
    // The index is a place in the team, so it must move when someone before it leaves: with B
    // shown at 1, removing A puts B at 0. When the shown member goes, the one before takes over: B
    // at 1 gives way to A at 0, and C at 2 to B at 1. Removing someone after the shown member
    // changes nothing.
    const Case cases[] = {
        {"earlier member leaves", {"A", "B", "C"}, "B", "A", 0, "B"},
        {"later member leaves", {"A", "B", "C"}, "B", "C", 1, "B"},
        {"shown member leaves", {"A", "B", "C"}, "B", "B", 0, "A"},
        {"shown last member leaves", {"A", "B", "C"}, "C", "C", 1, "B"},
        {"only member leaves", {"A"}, "A", "A", -1, ""},
    };
    RegisterBarePanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterSpawner* spawner = MakeSpawner(c.team);
        ASSERT_NE(spawner->ShowCharacterDetail(c.shown), nullptr);
        spawner->RemoveCharacterFromTeam(c.removed);
        EXPECT_EQ(spawner->CurrentDisplayIndex(), c.index);
        if (c.index < 0) {
            EXPECT_FALSE(spawner->IsDetailPanelOpen());
        } else {
            ASSERT_TRUE(spawner->IsDetailPanelOpen());
            EXPECT_EQ(spawner->DetailPanel()->currentCharacterName, c.shows);
        }
        // Each case spawns its own spawner. Destruction takes effect with a frame, so one is run
        // to have the old spawner and its panel gone before the next case.
        spawner->GetNode()->Destroy();
        Frames(1);
    }
}

TEST_F(CharacterSpawnerTest, SnapshotCopiesTeamHpAndRestoresWithoutEvents) {
    CharacterSpawner* spawner = MakeSpawner();
    spawner->TakeHpSnapshot();
    spawner->SetCharacterCurrentHp(HERO, 4);
    // The snapshot still holds 20 after the live value fell to 4, so it is a copy and not a view
    // of the current HP.
    EXPECT_EQ(spawner->GetSnapshotHp(HERO), 20);
    // The drop to 4 raised an event of its own. The counter restarts here to show that restoring
    // raises none, so listeners are not told of the return to 20.
    hpEvents = 0;
    spawner->RestoreHpFromSnapshot();
    EXPECT_EQ(spawner->GetCharacterCurrentHp(HERO), 20);
    EXPECT_EQ(hpEvents, 0);
}

TEST_F(CharacterSpawnerTest, CaptureSavesAMemberWithoutHpAsZero) {
    // A starts in the team: the start gives him a skill cost but no HP entry.
    CharacterSpawner* spawner = MakeSpawner({HERO, "A"});
    // States are saved in team order. A's HP lookup finds no entry, logs the message checked below
    // and yields 0, while his cost of 3 is saved normally. A member who joins through
    // AddCharacterToTeam does get an HP entry, 8 for A.
    CharacterSpawner::SaveSlice slice = spawner->CaptureForSaveData();
    ASSERT_EQ(slice.characterStates.size(), 2u);
    EXPECT_EQ(slice.teamMembers, (std::vector<std::string>{HERO, "A"}));
    EXPECT_EQ(slice.characterStates[0].currentHp, 20);
    EXPECT_EQ(slice.characterStates[1].name, "A");
    EXPECT_EQ(slice.characterStates[1].currentHp, 0);
    EXPECT_EQ(slice.characterStates[1].currentSkillCost, 3);
    EXPECT_TRUE(Logged("角色 A 不在当前队伍中"));
}

TEST_F(CharacterSpawnerTest, RestoreDropsUnknownNamesAndIgnoresStrayStates) {
    CharacterSpawner* spawner = MakeSpawner();
    // 无名 has no row and is dropped from the team, and C's state belongs to nobody in the team.
    // HERO and B keep their order and take their HP and cost from the states with their names.
    spawner->RestoreFromSaveData({HERO, "无名", "B"},
                                 {{HERO, 2147483647, 1}, {"B", 4, 9}, {"C", 7, 7}});
    EXPECT_EQ(spawner->GetTeamMembers(), (std::vector<std::string>{HERO, "B"}));
    EXPECT_EQ(spawner->GetCharacterCurrentHp(HERO), INT_MAX);
    EXPECT_EQ(spawner->GetCharacterCurrentSkillCost("B"), 9);
    spawner->ModifyCharacterCurrentHp(HERO, 1);  // saturates instead of wrapping
    EXPECT_EQ(spawner->GetCharacterCurrentHp(HERO), INT_MAX);
    spawner->RestoreFromSaveData({"C"}, {});
    // A member without an HP entry counts as dead.
    EXPECT_TRUE(spawner->IsAnyCharacterDead());  // no state for him: no HP entry
}

// Stands for the revive panel: the spawner accepts it through RevivePanelSetup, and Setup stores
// the callbacks so that the test can give the answers itself. The static last is how the test
// reaches an instance that the spawner created.
struct FakeRevivePanel : Component, RevivePanelSetup {
    static inline FakeRevivePanel* last = nullptr;
    std::function<void()> giveUp, success, failed;
    std::string name;
    void Setup(const std::string& memberName, std::function<void()> onGiveUp,
               std::function<void()> onReviveSuccess,
               std::function<void()> onReviveFailed) override {
        name = memberName;
        giveUp = std::move(onGiveUp);
        success = std::move(onReviveSuccess);
        failed = std::move(onReviveFailed);
        last = this;
    }
};

TEST_F(CharacterSpawnerTest, RevivePanelWorksThroughTheMainThreadQueue) {
    CharacterSpawner* spawner = MakeSpawner();
    int gaveUp = 0;
    std::vector<bool> finished;
    auto ask = [&] {
        spawner->ShowRevivePanel(
            HERO, [&] { ++gaveUp; }, [&](bool ok) { finished.push_back(ok); });
    };

    ask();  // no template: gives up, but only on the next frame
    EXPECT_EQ(gaveUp, 0);
    Frames(1);
    EXPECT_EQ(gaveUp, 1);
    EXPECT_TRUE(Logged("RevivePanelPrefab 未赋值"));

    // Registering the same path again replaces the earlier template. A node without a panel
    // component is treated like no template at all: the spawner logs and gives up one frame later.
    Templates::Register("Prefabs/RevivePanel",
                        [](Node* parent) { return parent->AddChild("Bare"); });
    ask();
    Frames(1);
    EXPECT_EQ(gaveUp, 2);
    EXPECT_TRUE(Logged("复活面板缺少 RevivePanelController"));

    Templates::Register("Prefabs/RevivePanel", [](Node* parent) {
        Node* node = parent->AddChild("RevivePanel");
        node->AddComponent<FakeRevivePanel>();
        return node;
    });
    // HP is brought to 0 first so that the 30 checked below can only come from the revival.
    spawner->SetCharacterCurrentHp(HERO, 0);
    ask();
    Frames(1);
    ASSERT_NE(FakeRevivePanel::last, nullptr);
    EXPECT_EQ(FakeRevivePanel::last->name, HERO);
    // Both answers are given in turn. Failure only reports false; success revives the protagonist
    // to 30 and reports true, even though no success panel is assigned and that is merely logged.
    FakeRevivePanel::last->failed();
    FakeRevivePanel::last->success();
    EXPECT_EQ(spawner->GetCharacterCurrentHp(HERO), 30);
    EXPECT_EQ(finished, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Logged("ReviveSuccessPanelPrefab 未赋值"));
    // The pointer is static and would otherwise outlast the panel, which goes with this test's
    // scene.
    FakeRevivePanel::last = nullptr;
}

TEST_F(CharacterSpawnerTest, HandleCharacterDeathRunsTheCallbackOnTheNextFrameWhenStillDead) {
    CharacterSpawner* spawner = MakeSpawner();
    spawner->HandleCharacterDeath("A");
    // The HP is examined when the queued step runs, not at this call, so a protagonist who is
    // alive by then is left alone. A name other than his leads to nothing either.
    spawner->HandleCharacterDeath(HERO);  // alive when the step runs: nothing
    Frames(1);
    EXPECT_EQ(deaths, 0);
    // Setting the HP directly runs no callback, so the one death counted below comes from
    // HandleCharacterDeath.
    spawner->SetCharacterHpDirectly(HERO, 0);
    spawner->HandleCharacterDeath(HERO);
    EXPECT_EQ(deaths, 0);
    Frames(1);
    EXPECT_EQ(deaths, 1);
}

}  // namespace
}  // namespace lantern::testing
