// The save writer copies each record into the memory of a job it is done with: every
// file must hold exactly the record submitted for it, whatever the reused job held
// before (a larger record, another slot, another folder).
#include "game/flow/save_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/storage/file_read.h"
#include "game/flow/save_slot_files.h"
#include "game/save/save_codec.h"
#include "support/temp_folder.h"

namespace lantern::testing {
namespace {

SaveData Record(const std::string& name, int events) {
    SaveData record;
    record.saveName = name;
    for (int i = 0; i < events; ++i) {
        record.eventConsumedOptions.push_back({"事件" + std::to_string(i), {0, i % 4}});
        record.ownedInfoIDs.push_back("线索" + std::to_string(i));
        record.infoRandomNumbers["线索" + std::to_string(i)] = i;
    }
    return record;
}

std::string Written(const std::filesystem::path& folder, int slot) {
    return ReadWholeFile(SlotFilePath(folder, slot)).value_or("<missing>");
}

TEST(SaveWriter, EachFileHoldsExactlyItsRecordThoughTheJobsAreReused) {
    for (bool background : {true, false}) {
        SCOPED_TRACE(background ? "on the writer thread" : "inside the call");
        TempFolder first, second;
        const SaveData big = Record("大", 300), small = Record("小", 2), other = Record("别", 40);
        SaveWriter writer(background);
        for (int round = 0; round < 3; ++round) {  // later rounds fill reused jobs
            writer.SubmitCopy(0, big, first.Path(), false, "key");
            writer.Flush();
            writer.SubmitCopy(0, small, first.Path(), false, "key");
            writer.SubmitCopy(1, other, first.Path(), true, "another key");
            writer.SubmitCopy(2, big, second.Path(), false, "key");
            writer.Flush();
            EXPECT_EQ(Written(first.Path(), 0), SerializeSaveData(small));
            EXPECT_EQ(Written(first.Path(), 1),
                      EncodeSlotText(SerializeSaveData(other), true, "another key"));
            EXPECT_EQ(Written(second.Path(), 2), SerializeSaveData(big));
            EXPECT_EQ(Written(second.Path(), 0), "<missing>");
        }
    }
}

}  // namespace
}  // namespace lantern::testing
