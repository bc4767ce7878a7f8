// Autosaves recapture only the save participants whose state changed since the last
// one.  Over a long random play of the bundled chapter (places tapped, options chosen,
// augments confirmed with a random member and tool, deaths and revives, a load and a new
// game in between), the record kept up to date that way must always be byte for byte
// the record a capture of every participant makes: a change some participant does not
// stamp shows here as a difference in its fields.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/core/save_participant.h"
#include "game/flow/save_manager.h"
#include "game/party/character_spawner.h"
#include "game/party/tool_spawner.h"
#include "game/presentation/headless_event_view.h"
#include "game/save/save_codec.h"
#include "game/story/location.h"
#include "tests/game/bundled_game_scene_fixture.h"
#include "tests/support/scene_session.h"

namespace lantern {
namespace {

class CaptureChangedPlaythrough : public testing::BundledGameSceneTest {
protected:
    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(rng_); }

    AugmentSelection RandomSelection() {
        AugmentSelection selection;
        const auto* team = testing::InScene<CharacterSpawner>();
        const auto* tools = testing::InScene<ToolSpawner>();
        if (team && !team->GetTeamMembers().empty() && Pick(2) == 0)
            selection.member =
                team->GetCharacterData(team->GetTeamMembers()[Pick(team->GetTeamMembers().size())]);
        if (tools && !tools->GetOwnedToolIDs().empty() && Pick(2) == 0)
            selection.tool =
                tools->GetToolData(tools->GetOwnedToolIDs()[Pick(tools->GetOwnedToolIDs().size())]);
        return selection;
    }

    // One step of a player; false when nothing was on offer.
    bool Step(HeadlessEventView& view, const std::vector<Location*>& places) {
        switch (view.Shows()) {
            case HeadlessEventView::Showing::Options: {
                const size_t count = view.Options().size();
                const size_t start = count ? Pick(count) : 0;
                for (size_t i = 0; i < count; ++i)
                    if (view.Choose((start + i) % count)) {
                        ++choices_;
                        return true;
                    }
                view.Close();
                return true;
            }
            case HeadlessEventView::Showing::Augment: {
                const AugmentSelection selection = RandomSelection();
                if (selection.tool) ++toolsUsed_;
                return view.ConfirmAugment(selection) || view.CancelAugment();
            }
            case HeadlessEventView::Showing::ContinueText:
                return view.Continue();
            case HeadlessEventView::Showing::Nothing:
                break;
        }
        std::vector<Location*> open;
        for (Location* place : places)
            if (place->IsTappable()) open.push_back(place);
        if (open.empty()) return false;
        open[Pick(open.size())]->ExecuteClickAction();
        Frames(1);
        return true;
    }

    // The record as the save manager keeps it, against every participant captured again
    // into a copy of it.
    void ExpectRecordUpToDate(SaveManager& saves, int step) {
        const SaveData* kept = saves.CurrentSaveData();
        ASSERT_NE(kept, nullptr);
        SaveData whole = *kept;
        SaveParticipants::CaptureAll(whole);
        ASSERT_EQ(SerializeSaveData(*kept), SerializeSaveData(whole)) << "after step " << step;
    }

    std::mt19937 rng_{7};
    int choices_ = 0, toolsUsed_ = 0;
};

TEST_F(CaptureChangedPlaythrough, TheKeptRecordIsAlwaysTheWholeCapture) {
    SaveManager* saves = SaveManager::Instance();
    ASSERT_NE(saves, nullptr);
    saves->backgroundWrites = false;
    std::vector<Location*> places;
    SceneRoot()->GetComponentsInChildren<Location>(places, true);
    HeadlessEventView view(testing::SceneSession());
    view.ContinueTextsAtOnce(true);

    int saved = 0;
    for (int step = 0; step < 3000; ++step) {
        if (!Step(view, places)) {
            view.Close();
            saves->ResetAllManagersForNewGame();
            Frames(1);
        }
        if (step == 1000) {
            // A load replaces the record: whatever it holds, the next autosave is whole.
            saves->SaveToSlot(1);
            ASSERT_TRUE(saves->LoadFromSlot(1));
            saves->RestoreLoadedSaveNow();
        }
        if (step == 2000) {
            view.Close();
            saves->ResetAllManagersForNewGame();
            Frames(1);
        }
        saves->SaveToSlot(0);
        ++saved;
        ExpectRecordUpToDate(*saves, step);
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(saved, 3000);
    EXPECT_GT(choices_, 1000);  // the play went on through many events
    EXPECT_GT(toolsUsed_, 0);
}

}  // namespace
}  // namespace lantern
