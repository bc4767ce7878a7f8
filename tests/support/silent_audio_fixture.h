#pragma once
// A headless test whose sound goes to a silent device that records every start, so a
// test can see what would have played and on which channel.
#include <memory>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_device.h"
#include "support/headless_fixture.h"

namespace lantern::testing {

class SilentAudioTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        auto silent = std::make_unique<SilentAudioDevice>();
        device = silent.get();
        Audio::SetDevice(std::move(silent));
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        Audio::SetDevice(nullptr);
    }
    // The device channel a source plays on, found by a start on it.
    int ChannelOf(AudioSource* source) {
        source->PlayOneShot(Audio::LoadClip("Audio/SFX/打字"));
        int channel = device->Starts().back().channel;
        device->ClearStarts();
        return channel;
    }

    SilentAudioDevice* device = nullptr;
};

}  // namespace lantern::testing
