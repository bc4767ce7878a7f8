/*
 * Taps the screen and checks which click sounds reach the silent device. A press goes to
 * GlobalClickSound, which plays its clip through the AudioManager as an effect, whether or not a
 * button lies under the pointer. Both a manager and a clip are needed for a sound, so the second
 * test takes them away one at a time.
 */
#include "game/services/global_click_sound.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/storage/storage.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_factory.h"
#include "game/services/audio_manager.h"
#include "support/silent_audio_fixture.h"

namespace lantern {
namespace {

class ClickSoundTest : public testing::SilentAudioTest {
protected:
    // The clips started as effects, in order.
    std::vector<std::string> Clicks() const {
        std::vector<std::string> clips;
        // Takes all starts on the device, whatever their channel, so it equals the clicks only
        // while a test plays nothing else.
        for (auto& start : device->Starts())
            clips.push_back(start.clip);
        return clips;
    }
};

using Clips = std::vector<std::string>;

TEST_F(ClickSoundTest, EveryPressClicksOnceOnAButtonOrOnNothing) {
    AudioManager::Create(SceneRoot());
    auto* click = MakeNode("Click")->AddComponent<GlobalClickSound>();
    Node* canvas = ui::CreateCanvas(SceneRoot(), "MainCanvas");
    Button* button = ui::CreateButton(canvas, "Ok", "好");
    int clicked = 0;
    button->AddListener([&] { ++clicked; });
    Frames(1);

    TapAt(10, 10);  // nothing there
    EXPECT_EQ(Clicks(), Clips{"Audio/SFX/ui_点击"});
    // The listener count and the second clip together show that the sound does not swallow the
    // button's press.
    TapAt(960, 540);  // the button, in the middle
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(Clicks(), (Clips{"Audio/SFX/ui_点击", "Audio/SFX/ui_点击"}));
    for (auto& start : device->Starts())
        EXPECT_TRUE(start.oneShot);

    // A configured clip replaces the default; a disabled or destroyed one is quiet.
    click->clickClip = Audio::LoadClip("Audio/SFX/翻页");
    // The clip was swapped after start-up, so it must be looked up at the press and not fixed
    // earlier.
    TapAt(10, 10);
    EXPECT_EQ(Clicks().back(), "Audio/SFX/翻页");
    click->SetEnabled(false);
    TapAt(10, 10);
    EXPECT_EQ(Clicks().size(), 3u);
    // Enabled again first, so the silence that follows is due to the destruction and not to the
    // disabled state.
    click->SetEnabled(true);
    click->GetNode()->Destroy();
    Frames(1);
    TapAt(10, 10);
    EXPECT_EQ(Clicks().size(), 3u);
}

TEST_F(ClickSoundTest, WithoutAnAudioManagerOrAClipNothingPlays) {
    Node* first = MakeNode("Click");
    first->AddComponent<GlobalClickSound>();
    TapAt(10, 10);  // no audio manager
    EXPECT_TRUE(device->Starts().empty());
    first->Destroy();
    Frames(1);

    TempFolder empty;  // a content folder without the click
    // The folder is swapped before the component is added, because the default clip is looked up
    // at that moment: the message is expected without a frame in between.
    Storage::SetContentRoot(empty.Path());
    MakeNode("Click")->AddComponent<GlobalClickSound>();
    EXPECT_TRUE(Logged("GlobalClickSound: 未找到音效 Audio/SFX/ui_点击"));
    // With a manager now present, the missing clip is the one reason left for silence.
    AudioManager::Create(SceneRoot());
    TapAt(10, 10);
    EXPECT_TRUE(device->Starts().empty());
}

}  // namespace
}  // namespace lantern
