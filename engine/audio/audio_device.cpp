/*
 * Numbers audio devices from 1 upwards, atomically, as they are constructed.
 */
#include "engine/audio/audio_device.h"

#include <atomic>

namespace lantern {

namespace {
std::atomic<uint64_t> nextSerial{1};
}

AudioDevice::AudioDevice() : serial_(nextSerial++) {}

}  // namespace lantern
