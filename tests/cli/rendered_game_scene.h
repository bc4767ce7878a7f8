#pragma once
// The game scene built from the bundled story and drawn by the real SDL renderer, for
// the suites that write screenshots of it and check their pixels.  Each suite names its
// own screenshot folder in an environment variable (set by its .cmake registration);
// without the variable the suite skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "cli/screenshot_picture.h"
#include "engine/core/math.h"
#include "engine/platform/backend.h"
#include "game/bundled_game_scene_fixture.h"

namespace lantern::testing {

// A palette colour as a screenshot stores it.
inline Rgb ToRgb(Color c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}

class RenderedGameScene : public BundledGameSceneTest {
protected:
    enum class Opening { Shown, Read };

    // Skips unless `folderVariable` names a folder; otherwise opens a window of
    // width × height (the renderer first: labels lay out with its font metrics) and
    // builds a new game on it, left on its opening narrative or, read to its end, on the
    // world map.  Called from a suite's SetUp.
    void StartRendered(const char* folderVariable, int width, int height,
                       Opening opening = Opening::Shown) {
        const char* dir = std::getenv(folderVariable);
        if (!dir) GTEST_SKIP() << folderVariable << " names no screenshot folder";
        dir_ = dir;
        std::filesystem::create_directories(dir_);
        window_ = {width, height};
        readsOpening_ = opening == Opening::Read;
        BundledGameSceneTest::SetUp();
        // The scene is built here straight onto the root, not switched to by the scene
        // manager, so the mode icon (shown only in the manager's game scene) hid itself:
        // shown as the game shows it, the screenshots are the player's.
        if (Node* modeIcon = Find("MainCanvas/ModeSwitch")) modeIcon->SetActive(true);
    }
    void BeforeBuild() override {
        backend_ = CreateSdlBackend();
        BackendOptions options;
        options.windowWidth = window_.first;
        options.windowHeight = window_.second;
        options.vsync = false;
        ASSERT_TRUE(backend_->Init(options));
    }
    bool ReadsOpening() const override { return readsOpening_; }
    void TearDown() override {
        if (dir_.empty()) return;
        // The renderer's fonts lack a character the scene laid out: a box on screen.
        EXPECT_FALSE(Logged("The font has no glyph")) << "a label shows a character the fonts lack";
        backend_.reset();
        BundledGameSceneTest::TearDown();
    }

    // Draws a frame and writes it as <folder>/<file>; returns the file's path.
    std::filesystem::path Shoot(const std::string& file) {
        backend_->Draw();
        const std::filesystem::path path = dir_ / file;
        EXPECT_TRUE(backend_->Screenshot(path)) << path;
        return path;
    }

    std::filesystem::path dir_;
    std::unique_ptr<Backend> backend_;

private:
    std::pair<int, int> window_;
    bool readsOpening_ = false;
};

}  // namespace lantern::testing
