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

#include "cli/screenshot_picture.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "engine/platform/backend.h"
#include "engine/resources/resources.h"
#include "engine/storage/storage.h"
#include "game/presentation/event_panel_controller.h"
#include "game/scenes/game_scene.h"
#include "support/headless_fixture.h"

namespace lantern::testing {

// A palette colour as a screenshot stores it.
inline Rgb ToRgb(Color c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}

class RenderedGameScene : public HeadlessTest {
protected:
    enum class Opening { Shown, Read };

    // Skips unless `folderVariable` names a folder; otherwise opens a window of
    // width × height (the renderer first: labels lay out with its font metrics) and
    // builds a new game on it, left on its opening narrative or, read to its end as a
    // reader clicks it, on the world map.  Called from a suite's SetUp.
    void StartRendered(const char* folderVariable, int width, int height,
                       Opening opening = Opening::Shown) {
        const char* dir = std::getenv(folderVariable);
        if (!dir) GTEST_SKIP() << folderVariable << " names no screenshot folder";
        dir_ = dir;
        std::filesystem::create_directories(dir_);
        HeadlessTest::SetUp();
        Storage::SetContentRoot(LANTERN_CONTENT_DIR);
        Resources::ClearCache();
        Templates::Clear();
        backend_ = CreateSdlBackend();
        BackendOptions options;
        options.windowWidth = width;
        options.windowHeight = height;
        options.vsync = false;
        ASSERT_TRUE(backend_->Init(options));
        RegisterGameScene();
        BuildGameScene(SceneRoot());
        Frames(2);
        if (opening == Opening::Shown) return;
        EventPanelController* panel = EventPanelController::Instance();
        for (int click = 0; panel && panel->IsPanelActive() && click < 40; ++click) {
            panel->OnDescriptionClicked();
            Frames(2);
        }
        ASSERT_TRUE(panel && !panel->IsPanelActive()) << "the opening narrative did not end";
    }
    void TearDown() override {
        if (dir_.empty()) return;
        backend_.reset();
        Templates::Clear();
        Resources::ClearCache();
        HeadlessTest::TearDown();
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
};

}  // namespace lantern::testing
