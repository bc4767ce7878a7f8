// The external movie player: found on PATH, started without a shell, watched until it
// ends.  Real programs stand in for the movie players here (sleep, a missing name).
#include "engine/platform/system_movie_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace lantern {
namespace {

class SystemMoviePlayerTest : public ::testing::Test {
protected:
    void TearDown() override {
        SystemMoviePlayer::SetCommands(SystemMoviePlayer::DefaultCommands());
    }
    static bool WaitFor(SystemMoviePlayer& player, bool (SystemMoviePlayer::*state)()) {
        for (int i = 0; i < 500; ++i) {
            if ((player.*state)()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST_F(SystemMoviePlayerTest, WithoutAPlayerOnThisMachineNothingRuns) {
    SystemMoviePlayer::SetCommands({{"no-such-movie-player-here", "{file}"}});
    SystemMoviePlayer player;
    EXPECT_TRUE(player.Start("/tmp/a.mp4").ok);
    EXPECT_FALSE(player.Running());
    EXPECT_FALSE(player.Finished());
}

TEST_F(SystemMoviePlayerTest, TheFirstPlayerFoundRunsUntilItEnds) {
    // A program missing from PATH is passed over; the video's path replaces "{file}".
    SystemMoviePlayer::SetCommands({{"no-such-movie-player-here", "{file}"}, {"sleep", "{file}"}});
    SystemMoviePlayer player;
    ASSERT_TRUE(player.Start("0.2").ok);
    EXPECT_TRUE(player.Running());
    EXPECT_TRUE(WaitFor(player, &SystemMoviePlayer::Finished));
    EXPECT_FALSE(player.Running());
}

TEST_F(SystemMoviePlayerTest, HowThePlayerEndedTellsWhetherTheVideoWasShown) {
    // A player that cannot open the file exits with a failure status at once.
    const struct {
        SystemMoviePlayer::Command command;
        std::string failure;
    } cases[] = {
        {{"true", "{file}"}, ""},
        {{"false", "{file}"}, "exit status 1"},
        {{"sh", "-c", "exit 3", "{file}"}, "exit status 3"},
        {{"sh", "-c", "kill -9 $$", "{file}"}, "killed by signal 9"},
    };
    for (const auto& c : cases) {
        SystemMoviePlayer::SetCommands({c.command});
        SystemMoviePlayer player;
        ASSERT_TRUE(player.Start("/tmp/a.mp4").ok) << c.command.front();
        ASSERT_TRUE(WaitFor(player, &SystemMoviePlayer::Finished)) << c.command.front();
        EXPECT_EQ(player.Failure(), c.failure) << c.command.front();
    }
}

TEST_F(SystemMoviePlayerTest, APlayerOutlivesItsOwnerWithoutHoldingItUp) {
    SystemMoviePlayer::SetCommands({{"sleep", "0.3"}});
    const auto started = std::chrono::steady_clock::now();
    {
        SystemMoviePlayer player;
        ASSERT_TRUE(player.Start("x").ok);
        EXPECT_TRUE(player.Running());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(250));
}

}  // namespace
}  // namespace lantern
