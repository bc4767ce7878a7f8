/*
 * Finds the FFmpeg module on disk, loads it with dlopen and obtains its function table.
 * VideoModule runs the search once per process and keeps the outcome; LoadVideoModule does the
 * work for any list of paths and gathers a reason for each one it passes over.
 */
#include "engine/video/video_module.h"

#include <dlfcn.h>

#include <mutex>
#include <system_error>

namespace lantern {

namespace {
// Linux keeps a link to the running program at this path. If it cannot be read, the empty path
// makes VideoModuleCandidates leave out both places that depend on it.
std::filesystem::path OwnFolder() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}
}  // namespace

std::vector<std::filesystem::path> VideoModuleCandidates() {
    std::vector<std::filesystem::path> places;
    const std::filesystem::path own = OwnFolder();
    if (!own.empty()) {
        places.push_back(own / VIDEO_MODULE_FILE);
        // Folds the ".." by text alone: a program in /opt/game/bin looks in /opt/game/lib/lantern.
        places.push_back((own / ".." / "lib" / "lantern" / VIDEO_MODULE_FILE).lexically_normal());
    }
#ifdef LANTERN_VIDEO_MODULE_BUILT_AT
    // Tests and benchmarks run from folders of their own inside the build.
    places.emplace_back(LANTERN_VIDEO_MODULE_BUILT_AT);
#endif
    return places;
}

const LanternVideoApi* LoadVideoModule(const std::vector<std::filesystem::path>& candidates,
                                       std::string& error) {
    std::string reasons;
    for (const std::filesystem::path& file : candidates) {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            reasons += "\n  " + file.string() + ": no such file";
            continue;
        }
        // Never closed: FFmpeg keeps threads and tables alive for the process lifetime.
        void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!module) {
            // dlerror describes the latest failure and clears it, so it is read once, before any
            // other dl call.
            reasons += "\n  " + std::string(dlerror());
            continue;
        }
        auto entry =
            reinterpret_cast<LanternVideoEntryPoint>(dlsym(module, LANTERN_VIDEO_ENTRY_POINT));
        // A library without the symbol and a module of another version both end with a null table
        // and are refused alike.
        const LanternVideoApi* api = entry ? entry(LANTERN_VIDEO_ABI_VERSION) : nullptr;
        if (!api) {
            reasons += "\n  " + file.string() + ": not a video module of this version";
            dlclose(module);
            continue;
        }
        return api;
    }
    // The reasons are empty only when the list of candidates was.
    error = std::string("cannot load the video decoder ") + VIDEO_MODULE_FILE + ":" +
            (reasons.empty() ? std::string(" nowhere to look") : reasons);
    return nullptr;
}

const LanternVideoApi* VideoModule(std::string& error) {
    static std::once_flag once;
    static const LanternVideoApi* api = nullptr;
    static std::string failure;
    // A failure is kept like a success: later calls repeat the same reason and do not search
    // again, even if the module has appeared since.
    std::call_once(once, [] { api = LoadVideoModule(VideoModuleCandidates(), failure); });
    if (!api) error = failure;
    return api;
}

}  // namespace lantern
