// The one slot reader, field by field: a value the game could not have written is clamped
// or dropped with a repair naming the field, a value in range is kept as it is, a newer
// version is refused naming both versions, and an older one is read as the current one.
#include "game/flow/save_record_reader.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/flow/save_record_repairs.h"
#include "game/save/save_codec.h"

namespace lantern {
namespace {

// The tables the cases are judged by: one tool of maximum 5, two characters.
SaveContentRules Rules() {
    // These tables decide what a repair falls back to. T5's maximum of 5 caps a durability that is
    // too high and fills one that is missing, and the starting states supply a team member who has
    // none, so 墨川 comes back as 40 and 2. A change here changes the expected records and the
    // numbers inside the repair texts below.
    SaveContentRules rules;
    rules.maxDurability = {{"T5", 5.0f}};
    rules.startingStates = {{"墨川", {"墨川", 40, 2}}, {"林小满", {"林小满", 20, 1}}};
    return rules;
}

// A game the game could have written: no repair needed.
SaveData Good() {
    SaveData record;
    record.gameplayMode = GameplayMode::Modern;
    record.saveTime = "2024-05-01 13:45:10";
    record.saveName = "旅程";
    record.teamMembers = {"墨川", "林小满"};
    // 墨川 stands at 37, not at the table's 40, so a state that was kept can be told from one
    // rebuilt out of the rules. 林小满 equals the table entry, so that difference would not show
    // there.
    record.characterStates = {{"墨川", 37, 2}, {"林小满", 20, 1}};
    record.ownedToolIDs = {"T5"};
    // Durability 3 and one repair differ from a new T5 (5 and 0) for the same reason.
    record.toolStates = {{"T5", 3.0f, 1}};
    record.ownedInfoIDs = {"InfClue01", "InfCode01"};
    record.unlockedLocations = {"灯笼铺"};
    // The cases with surplus indices are built to shrink back to this list: [0, 7, 2, -1, 2] loses
    // 7, -1 and the second 2, which leaves 0 and 2.
    record.eventConsumedOptions = {{"R1D1E01", {0, 2}}};
    record.currentMapName = "";
    record.isInWorldMap = true;
    // The duplicate case lists this event second, so the later entry winning gives back exactly
    // this record.
    record.locationEventOverrides = {{"灯笼铺", "R1D1E01C"}};
    record.infoRandomNumbers = {{"InfCode01", 4821}};
    // Set to true so that the last test can tell a missing member, read as false, from a saved
    // one.
    record.skillUnlocked = true;
    return record;
}

// The good record's text with the value of the first member named `key` replaced by
// `value` (a scalar up to the end of its line, or a whole array or object).
std::string With(const std::string& key, const std::string& value) {
    // The search stops at the first match, so "currentHp" always hits characterStates[0]. That is
    // why the expected edits and repair texts below use index 0.
    std::string json = SerializeSaveData(Good());
    const std::string name = "\"" + key + "\": ";
    const size_t at = json.find(name);
    EXPECT_NE(at, std::string::npos) << key;
    const size_t start = at + name.size();
    size_t end = start;
    // The opening bracket raises the depth to 1 in the first pass, and the loop ends just past the
    // bracket that brings it back to 0. For "{}" that is two characters after start. Brackets
    // inside strings are counted too, so the strings in Good() must not contain unbalanced ones.
    if (json[start] == '[' || json[start] == '{') {
        int depth = 0;
        do {
            depth += json[end] == '[' || json[end] == '{';
            depth -= json[end] == ']' || json[end] == '}';
            ++end;
        } while (depth > 0);
    } else {
        // The last member of an object has no comma after it, so the newline must end the value as
        // well. A comma inside a string would cut it short; the strings in Good() have none.
        end = json.find_first_of(",\n", start);
    }
    // The value goes in as raw JSON text, so a string needs its own quotes. This also lets a case
    // hold what a typed record could not, such as 1e39 for a float or text where a number belongs.
    return json.replace(start, end - start, value);
}

// One row is one damaged file: the bad value is put into Good()'s text, the text is read, and the
// result must equal a fresh Good() after `expected` has edited it.
struct FieldCase {
    const char* key;                          // the member whose value is bad
    const char* bad;                          // its value in the file
    std::function<void(SaveData&)> expected;  // the good record as the reader gives it
    const char* repair;                       // a part of the repair line; empty: no repair at all
};

// For repairs that lead back to Good() itself, because the bad entry is dropped or the field
// returns to the value it had. The repair text is then the only sign that the reader noticed
// anything.
void Unchanged(SaveData&) {}

TEST(SaveRecordReader, ARecordTheGameWroteNeedsNoRepair) {
    const SaveRecordRead read = ReadSaveRecordText(SerializeSaveData(Good()), false, "", Rules());
    ASSERT_TRUE(read.ok) << read.error;
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(read.repairs.empty()) << read.repairs.front();
    EXPECT_EQ(SerializeSaveData(read.record), SerializeSaveData(Good()));
}

TEST(SaveRecordReader, EveryValueOutOfRangeIsClampedOrDroppedNamingItsField) {
    // Some limits are easy to miss. 1e38 still fits a float and is clamped to 5, while 1e39 does
    // not fit and counts as no usable number. A negative durability reads as full, not as 0, yet a
    // saved 0.0 is kept without a repair.
    const FieldCase cases[] = {
        {"gameplayMode", "5", [](SaveData& r) { r.gameplayMode = GameplayMode::Classic; },
         "gameplayMode: 5 不是 0（经典）或 1（现代），按 0 读取"},
        {"gameplayMode", "-1", [](SaveData& r) { r.gameplayMode = GameplayMode::Classic; },
         "gameplayMode: -1"},
        {"version", "0", Unchanged, "version: 0 早于最早的版本 1，按版本 1 读取"},
        {"version", "-7", Unchanged, "version: -7"},
        {"saveTime", "\"昨天夜里\"", [](SaveData& r) { r.saveTime.reset(); },
         "saveTime: \"昨天夜里\" 不是 yyyy-MM-dd HH:mm:ss 的时间，已去掉"},
        {"saveTime", "\"2024-13-01 25:00:00\"", [](SaveData& r) { r.saveTime.reset(); },
         "saveTime:"},
        {"screenshotName", "\"shot.png\"", Unchanged, "screenshotName: 游戏从不设置，已去掉"},
        {"storyFlags", "{\"见过老板\": true}", Unchanged, "storyFlags: 游戏从不写入，已去掉 1 项"},
        {"currentHp", "-2147483648", [](SaveData& r) { r.characterStates[0].currentHp = 0; },
         "characterStates[0].currentHp: -2147483648 低于 0，改为 0"},
        {"currentHp", "2147483647",
         [](SaveData& r) { r.characterStates[0].currentHp = MAX_SAVED_POINTS; },
         "characterStates[0].currentHp: 2147483647 高于 999999，改为 999999"},
        {"currentHp", "1099511627776",  // beyond 32 bits: the field holds its limit
         [](SaveData& r) { r.characterStates[0].currentHp = MAX_SAVED_POINTS; },
         "characterStates[0].currentHp: 2147483647"},
        {"currentSkillCost", "2147483647",
         [](SaveData& r) { r.characterStates[0].currentSkillCost = MAX_SAVED_POINTS; },
         "characterStates[0].currentSkillCost: 2147483647 高于 999999"},
        {"currentSkillCost", "-3", [](SaveData& r) { r.characterStates[0].currentSkillCost = 0; },
         "characterStates[0].currentSkillCost: -3 低于 0"},
        {"repairCount", "-7", [](SaveData& r) { r.toolStates[0].repairCount = 0; },
         "toolStates[0].repairCount: -7 不在 0 到 3 之间，改为 0"},
        {"repairCount", "9", [](SaveData& r) { r.toolStates[0].repairCount = 3; },
         "toolStates[0].repairCount: 9"},
        {"currentDurability", "1e38", [](SaveData& r) { r.toolStates[0].currentDurability = 5; },
         "toolStates[0].currentDurability: 1e+38 高于最大耐久 5，改为 5"},
        {"currentDurability", "-1e38", [](SaveData& r) { r.toolStates[0].currentDurability = 5; },
         "toolStates[0].currentDurability: -1e+38 低于 0，按满耐久 5 读取"},
        {"currentDurability", "1e39", [](SaveData& r) { r.toolStates[0].currentDurability = 5; },
         "toolStates[0].currentDurability: 缺少或不是可用的数字，按满耐久 5 读取"},
        {"currentDurability", "\"inf\"", [](SaveData& r) { r.toolStates[0].currentDurability = 5; },
         "toolStates[0].currentDurability: 缺少或不是可用的数字"},
        {"currentDurability", "0.0", [](SaveData& r) { r.toolStates[0].currentDurability = 0; },
         ""},  // a break the player quit on: the restore offers the repair again
        {"currentDurability", "5.0", [](SaveData& r) { r.toolStates[0].currentDurability = 5; },
         ""},
        {"teamMembers", "[\"墨川\", \"林小满\", \"林小满\"]", Unchanged,
         "teamMembers[2]: \"林小满\" 重复，已去掉"},
        {"teamMembers", "[\"墨川\", \"\", \"林小满\"]", Unchanged, "teamMembers[1]: 为空，已去掉"},
        {"teamMembers", "[]",
         [](SaveData& r) {
             // Only 墨川 is put back into an empty team. 林小满 is then no member, so that state goes
             // too, while 墨川 keeps the saved 37 instead of the table's 40.
             r.teamMembers = {"墨川"};
             r.characterStates = {{"墨川", 37, 2}};
         },
         "teamMembers: 没有 墨川，已补在队首"},
        {"characterStates", "[{\"name\": \"林小满\", \"currentHp\": 20, \"currentSkillCost\": 1}]",
         [](SaveData& r) {
             // The rebuilt state comes first, ahead of the one state the file did hold, so the
             // order matches the team's.
             r.characterStates[0] = {"墨川", 40, 2};
         },
         "characterStates: 墨川 没有状态，按角色表补上（心力 40，技能消耗 2）"},
        {"characterStates",
         "[{\"name\": \"墨川\", \"currentHp\": 37, \"currentSkillCost\": 2},"
         " {\"name\": \"墨川\", \"currentHp\": 1, \"currentSkillCost\": 9},"
         " {\"name\": \"阿青\", \"currentHp\": 5, \"currentSkillCost\": 5},"
         " {\"name\": \"林小满\", \"currentHp\": 20, \"currentSkillCost\": 1}]",
         Unchanged, "characterStates[1]: \"墨川\" 重复，已去掉"},
        {"characterStates",
         "[{\"name\": \"墨川\", \"currentHp\": 37, \"currentSkillCost\": 2},"
         " {\"name\": \"阿青\", \"currentHp\": 5, \"currentSkillCost\": 5},"
         " {\"name\": \"林小满\", \"currentHp\": 20, \"currentSkillCost\": 1}]",
         Unchanged, "characterStates[1]: \"阿青\" 不在 teamMembers 中，已去掉"},
        {"ownedToolIDs", "[\"T5\", \"T5\"]", Unchanged, "ownedToolIDs[1]: \"T5\" 重复，已去掉"},
        {"toolStates",
         "[{\"toolID\": \"T5\", \"currentDurability\": 3.0, \"repairCount\": 1},"
         " {\"toolID\": \"T5\", \"currentDurability\": 1.0, \"repairCount\": 0}]",
         Unchanged, "toolStates[1]: \"T5\" 重复，已去掉"},
        {"toolStates", "[]",
         [](SaveData& r) {
             // An owned tool without a state gets the table's maximum and no repairs used, not the
             // 3 and 1 of Good().
             r.toolStates[0] = {"T5", 5.0f, 0};
         },
         "toolStates: T5 没有状态，按新得到的道具读取（耐久 5）"},
        {"ownedInfoIDs", "[\"InfClue01\", \"InfCode01\", \"InfClue01\"]", Unchanged,
         "ownedInfoIDs[2]: \"InfClue01\" 重复，已去掉"},
        {"unlockedLocations", "[\"灯笼铺\", \"灯笼铺\", \"\"]", Unchanged,
         "unlockedLocations[1]: \"灯笼铺\" 重复"},
        {"consumedIndices", "[0, 7, 2, -1, 2]", Unchanged,
         "eventConsumedOptions[0].consumedIndices[1]: 7 不是选项的位置（0 到 4），已去掉"},
        {"consumedIndices", "[0, 2, 2]", Unchanged,
         "eventConsumedOptions[0].consumedIndices[2]: 2 重复，已去掉"},
        {"eventConsumedOptions",
         "[{\"eventID\": \"R1D1E01\", \"consumedIndices\": [4]},"
         " {\"eventID\": \"R1D1E01\", \"consumedIndices\": [0, 2]}]",
         Unchanged, "eventConsumedOptions[0]: \"R1D1E01\" 重复，以后一条为准，已去掉"},
        {"locationEventOverrides",
         "[{\"locationName\": \"灯笼铺\", \"overrideEventID\": \"R1D1E01B\"},"
         " {\"locationName\": \"灯笼铺\", \"overrideEventID\": \"R1D1E01C\"},"
         " {\"locationName\": \"\", \"overrideEventID\": \"R9\"}]",
         Unchanged, "locationEventOverrides[0]: \"灯笼铺\" 重复，以后一条为准"},
        {"infoRandomNumbers", "{\"InfCode01\": 4821, \"InfCode02\": 0}", Unchanged,
         "infoRandomNumbers.InfCode02: 0 不在 1 到 999999999 之间，已去掉"},
        {"infoRandomNumbers", "{\"InfCode01\": 4821, \"InfCode03\": 1000000000}", Unchanged,
         "infoRandomNumbers.InfCode03: 1000000000"},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.bad);
        const SaveRecordRead read = ReadSaveRecordText(With(c.key, c.bad), false, "", Rules());
        ASSERT_TRUE(read.ok) << read.error;
        // Built anew for each row, so one row's edit cannot reach the next.
        SaveData expected = Good();
        c.expected(expected);
        // Comparing the whole text also catches a repair that disturbs a field other than its own.
        EXPECT_EQ(SerializeSaveData(read.record), SerializeSaveData(expected));
        if (std::string_view(c.repair).empty()) {
            EXPECT_TRUE(read.repairs.empty()) << read.repairs.front();
            continue;
        }
        // The whole list is searched because one bad value can need several repairs, and the row
        // names just one of them.
        bool named = false;
        for (const std::string& repair : read.repairs)
            named = named || repair.find(c.repair) != std::string::npos;
        // Here the check can fail with an empty list, so front() needs the guard.
        EXPECT_TRUE(named) << (read.repairs.empty() ? "no repair" : read.repairs.front());
        // Once repaired, the record is in range: its next save reads back as it is.
        const SaveRecordRead again =
            ReadSaveRecordText(SerializeSaveData(read.record), false, "", Rules());
        EXPECT_TRUE(again.repairs.empty()) << again.repairs.front();
    }
}

// The tables know no such tool (a story changed since): whatever it was saved with that is
// a number of 0 or more stays, to be written back as it was.
TEST(SaveRecordReader, AToolTheTablesDoNotKnowKeepsItsDurability) {
    SaveData record = Good();
    // Both the ID and the state are added, since an owned tool without a state would itself be
    // repaired.
    record.ownedToolIDs.push_back("旧版道具");
    // 7.5 lies above T5's maximum of 5, which shows that no other tool's limit is applied. The
    // repair count of 2 is within the 0 to 3 allowed.
    record.toolStates.push_back({"旧版道具", 7.5f, 2});
    const SaveRecordRead read = ReadSaveRecordText(SerializeSaveData(record), false, "", Rules());
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_TRUE(read.repairs.empty()) << read.repairs.front();
    EXPECT_EQ(SerializeSaveData(read.record), SerializeSaveData(record));
}

TEST(SaveRecordReader, ANewerVersionIsRefusedNamingBothVersions) {
    // The first version past the current one, the first value beyond a signed 32-bit integer, and
    // the largest signed 64-bit one. The error must show the number as the file has it, unlike
    // currentHp, where an oversized value is reported as 2147483647.
    for (const char* version : {"2", "2147483648", "9223372036854775807"}) {
        SCOPED_TRACE(version);
        const SaveRecordRead read = ReadSaveRecordText(With("version", version), false, "");
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.error, std::string("存档版本是 ") + version + "，比这个游戏能读的版本 1 新");
    }
}

TEST(SaveRecordReader, WhatIsNotARecordIsRefusedWithTheReason) {
    // "\xC3" opens a two-byte UTF-8 sequence that never ends, and "[]" is valid JSON but no
    // object. The last two rows fail because unscrambling with the wrong key, or unscrambling
    // plain text, leaves no JSON.
    struct Case {
        std::string text;
        bool scrambled;
        const char* reason;
    } cases[] = {
        {"", false, "文件是空的"},
        {"\xC3", false, "不是 UTF-8 文本"},
        {"{ not json", false, "不是存档记录（密钥不对，或不是存档文件）: "},
        {"[]", false, "不是存档记录"},
        {SerializeSaveData(Good()), true, "不是存档记录"},  // plain text read as scrambled
        {EncodeSlotText(SerializeSaveData(Good()), true, "Another-Key-99"), true, "不是存档记录"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        const SaveRecordRead read = ReadSaveRecordText(c.text, c.scrambled, DEFAULT_SAVE_KEY);
        EXPECT_FALSE(read.ok);
        // Searching backwards from position 0 tests only the start of the error, since what
        // follows, such as the parser's own message, is not fixed here.
        EXPECT_EQ(read.error.rfind(c.reason, 0), 0u) << read.error;
    }
}

TEST(SaveRecordReader, TheFormItselfIsChecked) {
    // Numeric text for a number and a missing member read, and are reported.
    std::string json = With("currentHp", "\"37\"");
    // The cut begins at the comma before the member, because a trailing comma would make the text
    // invalid JSON. Everything from there on is removed, so the closing brace is put back.
    json.replace(json.find(",\n  \"skillUnlocked\""), std::string::npos, "\n}");
    const SaveRecordRead read = ReadSaveRecordText(json, false, "", Rules());
    ASSERT_TRUE(read.ok) << read.error;
    // Stops the test here if the list is empty, because front() below needs an entry.
    ASSERT_FALSE(read.repairs.empty());
    // The remark about the file's form must be the first repair in the list, not merely somewhere
    // in it.
    EXPECT_NE(read.repairs.front().find("文件不是游戏自己写出的格式"), std::string::npos);
    EXPECT_EQ(read.record.characterStates[0].currentHp, 37);
    EXPECT_FALSE(read.record.skillUnlocked);
}

}  // namespace
}  // namespace lantern
