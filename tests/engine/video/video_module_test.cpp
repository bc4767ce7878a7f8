// Finding and opening the FFmpeg video module: the module the build made loads, and
// each way a candidate can be unusable (absent, not a shared object, a shared object
// without the entry point) is passed over with its reason.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <fstream>

#include "engine/video/video_module.h"
#include "support/temp_folder.h"

namespace lantern::testing {
namespace {

// A shared object every test process has mapped and that is no video module: libm.
std::filesystem::path SomeOtherLibrary() {
    Dl_info info{};
    double (*cosine)(double) = std::cos;
    if (!dladdr(reinterpret_cast<void*>(cosine), &info) || !info.dli_fname) return {};
    return info.dli_fname;
}

TEST(VideoModule, TheBuiltModuleLoadsAndAnswersForThisVersion) {
    std::string error;
    const LanternVideoApi* api = VideoModule(error);
    ASSERT_NE(api, nullptr) << error;
    EXPECT_EQ(api->abiVersion, LANTERN_VIDEO_ABI_VERSION);
    EXPECT_EQ(LoadVideoModule(VideoModuleCandidates(), error), api) << "one mapping, one table";
}

TEST(VideoModule, UnusableCandidatesArePassedOverWithTheirReasons) {
    TempFolder folder;
    const std::filesystem::path missing = folder.Path() / VIDEO_MODULE_FILE;
    const std::filesystem::path text = folder.Path() / "text.so";
    std::ofstream(text) << "not a shared object\n";
    const std::filesystem::path other = SomeOtherLibrary();
    ASSERT_FALSE(other.empty());

    std::string error;
    EXPECT_EQ(LoadVideoModule({missing, text, other}, error), nullptr);
    EXPECT_NE(error.find("cannot load the video decoder lantern_video_ffmpeg.so"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find(missing.string() + ": no such file"), std::string::npos) << error;
    EXPECT_NE(error.find(text.string()), std::string::npos) << error;
    EXPECT_NE(error.find(other.string() + ": not a video module of this version"),
              std::string::npos)
        << error;

    // The first usable one wins, wherever it stands.
    std::vector<std::filesystem::path> places = {missing, text, other};
    for (const auto& place : VideoModuleCandidates())
        places.push_back(place);
    error.clear();
    EXPECT_NE(LoadVideoModule(places, error), nullptr) << error;

    EXPECT_EQ(LoadVideoModule({}, error), nullptr);
    EXPECT_NE(error.find("nowhere to look"), std::string::npos) << error;
}

}  // namespace
}  // namespace lantern::testing
