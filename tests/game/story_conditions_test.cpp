/*
 * Checks the two story gates against a fake set of belongings: CheckCondition for one branch
 * option, and CheckEventPrerequisites for an event's list of required IDs. Each test joins the
 * fake to a local partners table, or leaves the table empty, and then asks the gate directly. Both
 * the answer and the log output are compared, since a refusal may be silent or may name its cause.
 */
#include "game/story/story_conditions.h"

#include <gtest/gtest.h>

#include "fake_collaborators.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

using testing::FakeBelongings;

class StoryConditions : public testing::HeadlessTest {};

TEST_F(StoryConditions, BranchConditionsNeedEveryId) {
    struct Case {
        const char* name;
        std::string type;
        std::vector<std::string> ids;
        bool holds;
        const char* warning;  // null: none expected
    };
    // The type is matched with its exact case: "Info" with an owned ID holds, while "info" with
    // the same ID fails and warns. Merely lacking an ID fails without a log.
    const Case cases[] = {
        {"one of two owned", "Info", {"InfoA", "InfoB"}, false, nullptr},
        {"both owned", "Info", {"InfoA", "InfoC"}, true, nullptr},
        {"tool owned", "Tool", {"Tool01"}, true, nullptr},
        {"member in team", "Role", {"role02"}, true, nullptr},
        {"lower-case type", "info", {"InfoA"}, false, "未支持的条件类型：info"},
        {"no type", "", {"InfoA"}, false, "条件分支选项缺少 conditionType"},
        {"no ids", "Info", {}, false, "条件分支选项没有 conditionIds"},
    };
    SessionPartners partners;
    FakeBelongings belongings;
    belongings.Join(&partners);
    belongings.infos = {"InfoA", "InfoC"};
    belongings.tools = {"Tool01"};
    belongings.team = {"role02"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptionData option;
        option.conditionType = c.type;
        option.conditionIds = c.ids;
        const size_t before = Logs().size();
        EXPECT_EQ(CheckCondition(partners, option), c.holds);
        const bool warned = Logs().size() > before;
        EXPECT_EQ(warned, c.warning != nullptr);
        if (c.warning) {
            EXPECT_EQ(Logs().back().message, c.warning);
        }
    }
}

// An empty table makes a well-formed condition false without a warning, unlike a malformed option.
TEST_F(StoryConditions, MissingManagerFailsTheCondition) {
    OptionData option;
    option.conditionType = "Tool";
    option.conditionIds = {"Tool01"};
    const SessionPartners nobody;
    EXPECT_FALSE(CheckCondition(nobody, option));
    EXPECT_FALSE(LoggedAtLeast(LogLevel::Warning));
}

TEST_F(StoryConditions, PrerequisitesRouteByPrefixIgnoringCase) {
    SessionPartners partners;
    FakeBelongings belongings;
    belongings.Join(&partners);
    belongings.team = {"Role03"};
    belongings.tools = {"toolKnife", "Lamp"};
    belongings.infos = {"INF07"};
    struct Case {
        std::vector<std::string> ids;
        bool holds;
        const char* logged;  // null: nothing logged
    };
    // An empty list holds. In the fifth row INF07 passes and Inf08 is the first ID to fail, so it
    // is the one the log names.
    const Case cases[] = {
        {{}, true, nullptr},
        {{"Role03"}, true, nullptr},  // capital R: still a team member
        {{"toolKnife", "INF07"}, true, nullptr},
        {{"Lamp"}, true, "条件ID [Lamp] 没有标准前缀，将尝试所有管理器匹配"},
        {{"INF07", "Inf08", "Role03"}, false, "条件不满足：Inf08"},
        {{"Tool99"}, false, "条件不满足：Tool99"},
        {{"roleX"}, false, "条件不满足：roleX"},
    };
    for (const Case& c : cases) {
        EventRow event;
        event.RequiredInfoIDs = c.ids;
        // The log grows across cases, so this count is also the index of the first message the
        // next call adds.
        const size_t before = Logs().size();
        EXPECT_EQ(CheckEventPrerequisites(partners, event), c.holds)
            << ::testing::PrintToString(c.ids);
        if (c.logged) {
            ASSERT_GT(Logs().size(), before);
            EXPECT_EQ(Logs()[before].message, c.logged);
        } else {
            EXPECT_EQ(Logs().size(), before);
        }
    }
}

}  // namespace
}  // namespace lantern
