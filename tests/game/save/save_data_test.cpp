// The save record's file form: every field, in order, with the values a new record has.
#include "game/save/save_data.h"

#include <gtest/gtest.h>

#include "engine/json/json_reader.h"
#include "engine/json/json_writer.h"

namespace lantern {
namespace {

// The text is compared whole, so order, indentation and empty forms all count: an unset string is
// written as null, an empty list as [] and an empty map as {}. A field added to the record must be
// added here in its place.
TEST(SaveData, ANewRecordWritesEveryFieldInOrderWithNulls) {
    EXPECT_EQ(WriteJson(SaveData{}), R"({
  "gameplayMode": 0,
  "version": 1,
  "saveTime": null,
  "saveName": null,
  "screenshotName": null,
  "teamMembers": [],
  "characterStates": [],
  "ownedToolIDs": [],
  "toolStates": [],
  "ownedInfoIDs": [],
  "unlockedLocations": [],
  "eventConsumedOptions": [],
  "currentMapName": null,
  "isInWorldMap": false,
  "storyFlags": {},
  "locationEventOverrides": [],
  "infoRandomNumbers": {},
  "skillUnlocked": false
})");
}

// The texts of both records are compared, so a field the reader dropped shows up as its starting
// value in the second text.
TEST(SaveData, NestedRecordsRoundTripAndMissingKeysKeepTheirStart) {
    SaveData record;
    record.gameplayMode = GameplayMode::Modern;
    record.saveName = "新冒险";
    record.saveTime = "2024-05-01 21:07:09";
    record.teamMembers = {"墨川"};
    record.characterStates = {{"墨川", 17, 2}};
    record.ownedToolIDs = {"Tool01"};
    record.toolStates = {{"Tool01", 3, 1}};
    record.eventConsumedOptions = {{"E1", {0, 2}}};
    // Set but empty, unlike the null of a new record: the round trip must keep the two apart.
    record.currentMapName = "";
    record.isInWorldMap = true;
    record.locationEventOverrides = {{"灯笼铺", "R1D1E01C"}};
    record.infoRandomNumbers = {{"InfCode01", 4821}};
    record.skillUnlocked = true;
    const std::string text = WriteJson(record);
    // A whole number in this field still gets its decimal part.
    EXPECT_NE(text.find("\"currentDurability\": 3.0"), std::string::npos);

    SaveData back;
    JsonReader reader;
    ASSERT_TRUE(reader.ReadRecord(text, back, JsonKeyMatch::Exact)) << reader.Error();
    EXPECT_EQ(WriteJson(back), text);

    SaveData partial;
    // An unknown key is passed over, and a null list reads as an empty one.
    ASSERT_TRUE(
        reader.ReadRecord(R"({"version": 7, "somethingElse": 1, "locationEventOverrides": null})",
                          partial, JsonKeyMatch::Exact));
    EXPECT_EQ(partial.version, 7);
    EXPECT_EQ(partial.gameplayMode, GameplayMode::Classic);
    EXPECT_FALSE(partial.saveName.has_value());
    EXPECT_TRUE(partial.locationEventOverrides.empty());
}

}  // namespace
}  // namespace lantern
