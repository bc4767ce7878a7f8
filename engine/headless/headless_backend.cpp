// The headless back end: no window, no events, nothing drawn.  Scene code runs the
// same; tests and scripted runs drive input through PointerRouter and Input.
#include "engine/platform/backend.h"

namespace lantern {

namespace {
class HeadlessBackend : public Backend {
public:
    bool Init(const BackendOptions&) override { return true; }
    bool PollEvents() override { return true; }
    bool Draw() override { return false; }
    bool Screenshot(const std::filesystem::path&) override { return false; }
    bool DrawsPixels() const override { return false; }
};
}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}

}  // namespace lantern
