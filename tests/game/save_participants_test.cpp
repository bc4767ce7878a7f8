// The roll of save participants: the fixed order, the newest holder of a place, and
// withdrawal when a participant goes.
#include "game/core/save_participant.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/save/save_data.h"

namespace lantern {
namespace {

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
    SaveParticipants::ResetAllForNewGame();
    EXPECT_EQ(log, (std::vector<std::string>{"reset second"}));

    std::optional<SaveParticipants::Registration> moved = std::move(a);
    a.Withdraw();  // the moved-from registration holds nothing
    EXPECT_EQ(SaveParticipants::At(SaveOrder::Tools), nullptr);
}

}  // namespace
}  // namespace lantern
