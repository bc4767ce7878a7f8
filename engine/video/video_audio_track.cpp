/*
 * Turns the module's C call for decoding sound into an optional string: the module asks BytesRoom
 * for space and writes the WAV straight into the string that is returned.
 */
#include "engine/video/video_audio_track.h"

#include "engine/video/video_module.h"

namespace lantern {

namespace {
char* BytesRoom(void* owner, std::size_t size) {
    auto& bytes = *static_cast<std::string*>(owner);
    bytes.resize(size);
    return bytes.data();
}
}  // namespace

std::optional<std::string> DecodeAudioTrackAsWav(const std::filesystem::path& file,
                                                 std::string& error) {
    const LanternVideoApi* api = VideoModule(error);
    if (!api) return std::nullopt;
    std::string wav;
    char why[512] = {};
    switch (api->decodeSoundAsWav(file.c_str(), BytesRoom, &wav, why, sizeof why)) {
        case LANTERN_VIDEO_SOUND:
            return wav;
        // `error` stays untouched here, which is how a caller tells a silent file from a failed
        // one.
        case LANTERN_VIDEO_SILENT:
            return std::nullopt;
        default:
            error = why;
            return std::nullopt;
    }
}

}  // namespace lantern
