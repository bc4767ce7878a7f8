// The roll of save participants: the fixed order, the newest holder of a place,
// withdrawal when a participant goes, and the capture of the changed ones alone.
#include "game/core/save_participant.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/change_stamp.h"
#include "game/save/save_data.h"

namespace lantern {
namespace {

// Logs its calls and puts its name into the record, so a test can check both the order of visits
// and the order of writes. The log is held by reference and must outlive the recorder; that is
// also why the const capture can append to it.
struct Recorder : SaveParticipant {
    Recorder(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void CaptureInto(SaveData& record) const override {
        log.push_back("capture " + name);
        record.teamMembers.push_back(name);
    }
    void RestoreFrom(const SaveData&) override { log.push_back("restore " + name); }
    void ResetForNewGame() override { log.push_back("reset " + name); }
    std::string name;
    std::vector<std::string>& log;
};

// The three join as mode, infos, team and are visited as team, infos, mode in all three passes.
// The registrations are kept in named variables because a participant leaves the roll when its
// registration goes.
TEST(SaveParticipants, VisitInTheFixedOrderWhateverTheJoiningOrder) {
    std::vector<std::string> log;
    Recorder mode("mode", log), infos("infos", log), team("team", log);
    auto a = SaveParticipants::Join(SaveOrder::Mode, &mode);
    auto b = SaveParticipants::Join(SaveOrder::Infos, &infos);
    auto c = SaveParticipants::Join(SaveOrder::Team, &team);

    SaveData record;
    SaveParticipants::CaptureAll(record);
    SaveParticipants::RestoreAll(record);
    SaveParticipants::ResetAllForNewGame();
    EXPECT_EQ(log, (std::vector<std::string>{"capture team", "capture infos", "capture mode",
                                             "restore team", "restore infos", "restore mode",
                                             "reset team", "reset infos", "reset mode"}));
    EXPECT_EQ(record.teamMembers, (std::vector<std::string>{"team", "infos", "mode"}));
}

TEST(SaveParticipants, TheNewestHolderWinsAndAGoneOneIsSkipped) {
    std::vector<std::string> log;
    Recorder first("first", log), second("second", log);
    auto a = SaveParticipants::Join(SaveOrder::Tools, &first);
    {
        auto b = SaveParticipants::Join(SaveOrder::Tools, &second);
        EXPECT_EQ(SaveParticipants::At(SaveOrder::Tools), &second);
        SaveParticipants::ResetAllForNewGame();
    }
    // The newer one went: the place is empty, not handed back to a stale holder.
    EXPECT_EQ(SaveParticipants::At(SaveOrder::Tools), nullptr);
    // With the place empty this pass adds nothing, so the log keeps just the one entry from the
    // block above.
    SaveParticipants::ResetAllForNewGame();
    EXPECT_EQ(log, (std::vector<std::string>{"reset second"}));

    std::optional<SaveParticipants::Registration> moved = std::move(a);
    a.Withdraw();  // the moved-from registration holds nothing
    EXPECT_EQ(SaveParticipants::At(SaveOrder::Tools), nullptr);
}

// Reports a stamp, so a capture of changes can pass it over; a plain Recorder reports none of its
// own and is captured on each pass.
struct Stamped : Recorder {
    using Recorder::Recorder;
    uint64_t CaptureStamp() const override { return stamp.Value(); }
    ChangeStamp stamp;
};

TEST(SaveParticipants, CaptureChangedPassesOverWhatTheRecordStillHolds) {
    std::vector<std::string> log;
    Stamped team("team", log), tools("tools", log);
    Recorder mode("mode", log);  // keeps no stamp
    auto a = SaveParticipants::Join(SaveOrder::Team, &team);
    auto b = SaveParticipants::Join(SaveOrder::Tools, &tools);
    auto c = SaveParticipants::Join(SaveOrder::Mode, &mode);
    SaveData record;
    CaptureMarks marks;
    // The record and the marks live on between calls while the log starts empty, so each result
    // lists just what that one pass captured. The log is returned as a copy, which the next call's
    // clear cannot touch.
    const auto captures = [&] {
        log.clear();
        SaveParticipants::CaptureChanged(record, marks);
        return log;
    };
    using Log = std::vector<std::string>;
    // Fresh marks know no holder, so the first pass captures everyone; the second finds both
    // stamps unchanged and takes only the one without a stamp.
    EXPECT_EQ(captures(), (Log{"capture team", "capture tools", "capture mode"}));
    EXPECT_EQ(captures(), (Log{"capture mode"}));
    tools.stamp.Renew();
    EXPECT_EQ(captures(), (Log{"capture tools", "capture mode"}));

    // Another holder of the place, even one with the same stamp, is captured.
    {
        Stamped newer("newer", log);
        newer.stamp = team.stamp;
        auto d = SaveParticipants::Join(SaveOrder::Team, &newer);
        EXPECT_EQ(captures(), (Log{"capture newer", "capture mode"}));
    }
    // The team's stamp has not moved since its first capture, but the record last took this place
    // from the newer holder, so a matching old stamp must not count.
    auto e = SaveParticipants::Join(SaveOrder::Team, &team);
    EXPECT_EQ(captures(), (Log{"capture team", "capture mode"}));

    // Marks forgotten (the record replaced): everything again.
    marks.Forget();
    EXPECT_EQ(captures(), (Log{"capture team", "capture tools", "capture mode"}));
}

// Numbers are unique across holders as well as over time, so an equal number can stand for
// unchanged state.
TEST(ChangeStamp, NoTwoHoldersAndNoTwoMomentsShareANumber) {
    ChangeStamp first, second;
    EXPECT_NE(first.Value(), 0u);
    EXPECT_NE(first.Value(), second.Value());
    const uint64_t before = first.Value();
    first.Renew();
    EXPECT_NE(first.Value(), before);
    // A copy draws a number of its own instead of sharing its source's.
    const ChangeStamp copy = first;
    EXPECT_NE(copy.Value(), first.Value());
}

}  // namespace
}  // namespace lantern
