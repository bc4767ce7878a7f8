// The headless back end: no window, no events, nothing drawn (videos still decode).  Scene code
// runs the same; tests and scripted runs drive input through PointerRouter and Input.
#include "engine/platform/backend.h"
#include "engine/platform/system_movie_player.h"

namespace lantern {

namespace {
class HeadlessBackend : public Backend {
public:
    bool Init(const BackendOptions&) override {
        // Nothing may open a window here, a movie player's included.
        SystemMoviePlayer::SetCommands({});
        return true;
    }
    bool PollEvents() override { return true; }
    void Draw() override {}
    bool Screenshot(const std::filesystem::path&) override { return false; }
    bool DrawsPixels() const override { return false; }
};
}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}

}  // namespace lantern
