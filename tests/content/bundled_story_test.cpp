// The bundled chapter as a story, read from its tables: every way an outcome can go on
// and every kind of change occurs in it, the ids other parts of the game key on are
// there, and an outcome text names a member or a tool only where one is sure to be
// chosen (a placeholder with nothing to fill it stays raw on screen).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/json/json_reader.h"
#include "engine/storage/file_read.h"
#include "game/story/character_data.h"
#include "game/story/story_tables.h"
#include "game/story/tool_data.h"

namespace lantern {
namespace {

class BundledStory : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path data = std::filesystem::path(LANTERN_CONTENT_DIR) / "Data";
        std::string error;
        std::vector<EventSheet> sheets;
        ASSERT_TRUE(
            ParseEventSheets(ReadWholeFile(data / "events.json").value_or(""), sheets, error))
            << error;
        ASSERT_FALSE(sheets.empty());
        events_ = sheets.front().rows;
        std::vector<RewardRef> rows;
        ASSERT_TRUE(ParseRewardRows(ReadWholeFile(data / "rewards.json").value_or(""), rows, error))
            << error;
        ASSERT_TRUE(BuildStrictRewardIndex(rows, rewards_, error)) << error;
        for (const EventRef& e : events_)
            for (const OptionData* o : e->GetOptions())
                for (const std::string* id :
                     {&o->successId, &o->failId, &o->hasIdBranch, &o->noIdBranch})
                    if (!id->empty()) referencedByOption_.insert(*id);
    }

    const RewardRow* Reward(const std::string& id) const {
        auto it = rewards_.find(id);
        return it == rewards_.end() ? nullptr : it->second.get();
    }
    // A plain option whose success outcome puts a member (and maybe a tool) into the
    // augment slots before the roll.
    bool OpensAugment(const OptionData& o) const {
        if (!o.conditionType.empty()) return false;
        const RewardRow* success = Reward(o.successId);
        if (!success || !success->Movement.empty()) return false;
        static const std::set<RewardNature> direct = {
            RewardNature::Back, RewardNature::MainMap,    RewardNature::Ask,
            RewardNature::Must, RewardNature::PuzzleCode, RewardNature::PuzzleReasoning};
        return !direct.count(success->Nature.Kind());
    }

    std::vector<EventRef> events_;
    RewardIndex rewards_;
    std::set<std::string> referencedByOption_;
};

TEST_F(BundledStory, EveryNatureIsReachedFromAnOption) {
    std::set<std::string> natures;
    for (const auto& [id, reward] : rewards_)
        if (referencedByOption_.count(id)) natures.insert(reward->Nature.Text());
    for (const char* nature : {"Back", "mainmap", "Ask", "Must", "Puzzle-code", "Puzzle-reasoning",
                               "More", "Single", "End", ""})
        EXPECT_TRUE(natures.count(nature))
            << "no option reaches a reward of nature \"" << nature << "\"";
}

TEST_F(BundledStory, EveryChangeRecordOccursBothWays) {
    std::set<std::string> seen;
    auto note = [&](const std::string& kind, const std::string& symbol) {
        seen.insert(kind + (symbol == "+" ? "+" : "-"));
    };
    std::set<int> durabilityOfAugmentSuccess;
    for (const EventRef& e : events_)
        for (const OptionData* o : e->GetOptions())
            if (OpensAugment(*o))
                durabilityOfAugmentSuccess.insert(Reward(o->successId)->ToolDurabilityChanges);
    for (const auto& [id, r] : rewards_) {
        if (r->InformationObtained && !r->InformationObtained->InfoId.empty())
            note("info", r->InformationObtained->Symbol);
        if (r->ToolChanges && !r->ToolChanges->ToolId.empty()) note("tool", r->ToolChanges->Symbol);
        if (r->RoleChange && !r->RoleChange->RoleId.empty()) note("role", r->RoleChange->Symbol);
        if (r->AttributeChanges && r->AttributeChanges->AttributeId == "HP")
            note("hp", r->AttributeChanges->Symbol);
        if (r->SkillCostChange) note("skill cost", r->SkillCostChange->Symbol);
        for (const MapSwitchData& m : r->MapSwitch)
            note("map", m.Symbol);
        if (!r->Movement.empty()) seen.insert("movement");
        if (!r->PostEventIDs.empty()) seen.insert("post events");
    }
    for (const char* kind :
         {"info+", "info-", "tool+", "tool-", "role+", "role-", "hp+", "hp-", "skill cost+",
          "skill cost-", "map+", "map-", "movement", "post events"})
        EXPECT_TRUE(seen.count(kind)) << kind;
    for (int durability : {-2, 3, 0})
        EXPECT_TRUE(durabilityOfAugmentSuccess.count(durability))
            << "no augment option wears its tool by " << durability;
}

TEST_F(BundledStory, TheIdsTheGameKeysOnArePresent) {
    bool toiletOption = false;
    for (const EventRef& e : events_)
        if (e->EventID == "R1D1E04A")
            for (const OptionData* o : e->GetOptions())
                toiletOption = toiletOption || (o->displayText == "掏马桶" && OpensAugment(*o));
    EXPECT_TRUE(toiletOption) << "event R1D1E04A with the augment option 掏马桶";

    bool skillUnlock = false;
    std::set<std::string> unlocked;
    for (const auto& [id, r] : rewards_) {
        for (const std::string& post : r->PostEventIDs)
            skillUnlock = skillUnlock || post == "R1D1E05B" || post == "R1D1E04C";
        for (const MapSwitchData& m : r->MapSwitch)
            if (m.Symbol == "+")
                unlocked.insert(m.SubLocation.empty() ? m.Location : m.SubLocation);
    }
    EXPECT_TRUE(skillUnlock) << "a reward places the skill-unlock event";
    for (const char* place : {"当铺", "药铺后门", "钟楼", "戏园", "化妆间", "台底"})
        EXPECT_TRUE(unlocked.count(place)) << place << " is never unlocked";
}

// Each companion's skill and each tool's attribute has options it helps with, so
// every member and tool is worth putting into a slot somewhere.
TEST_F(BundledStory, EverySkillAndToolAttributeHasAugmentOptions) {
    const std::filesystem::path data = std::filesystem::path(LANTERN_CONTENT_DIR) / "Data";
    JsonReader reader;
    std::vector<CharacterData> characters;
    std::vector<ToolRow> tools;
    ASSERT_TRUE(reader.ReadArray(ReadWholeFile(data / "Character.json").value_or(""), characters,
                                 JsonKeyMatch::Exact));
    ASSERT_TRUE(reader.ReadArray(ReadWholeFile(data / "Tools.json").value_or(""), tools,
                                 JsonKeyMatch::IgnoreAsciiCase));
    std::map<std::string, int> augmentOptions;
    for (const EventRef& e : events_)
        for (const OptionData* o : e->GetOptions())
            if (OpensAugment(*o) && !o->attribute.empty()) ++augmentOptions[o->attribute];
    for (const CharacterData& c : characters)
        EXPECT_GE(augmentOptions[c.skillType], 2) << c.name << "'s skill " << c.skillType;
    for (const ToolRow& t : tools) {
        if (t.Attribute.empty()) continue;
        EXPECT_GE(augmentOptions[t.Attribute], 2) << t.Name << "'s attribute " << t.Attribute;
    }
}

// "{ToolName}" would stay raw whenever no tool is chosen, so no outcome uses it;
// "{CharacterName}" only in outcomes reached from an augment, where a member must be
// chosen, and never from a branch, a jump or a direct option.
TEST_F(BundledStory, OutcomeTextsNameOnlyWhatIsSureToBeChosen) {
    std::map<std::string, bool> onlyFromAugment;
    for (const EventRef& e : events_)
        for (const OptionData* o : e->GetOptions()) {
            const bool augment = OpensAugment(*o);
            for (const std::string* id : {&o->successId, &o->failId})
                if (!id->empty()) onlyFromAugment.try_emplace(*id, true).first->second &= augment;
            for (const std::string* id : {&o->hasIdBranch, &o->noIdBranch})
                if (!id->empty()) onlyFromAugment[*id] = false;
        }
    for (const auto& [id, r] : rewards_) {
        EXPECT_EQ(r->Description.find("{ToolName}"), std::string::npos) << id;
        if (r->Description.find("{CharacterName}") == std::string::npos) continue;
        auto it = onlyFromAugment.find(id);
        EXPECT_TRUE(it != onlyFromAugment.end() && it->second)
            << id << " names the chosen member but is reached without one";
    }
}

}  // namespace
}  // namespace lantern
