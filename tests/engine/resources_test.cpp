/*
 * Checks how resource paths become files below the content root: text tables, pictures and sounds
 * found by trying extensions, and paths that must not lead outside. The fixture fills a temporary
 * folder, points the static Storage root at its "content" subfolder and clears the Resources
 * cache, then puts the old root back after each test. Two files lie beside that subfolder, so a
 * path that escaped from it would find something real.
 */
#include "engine/resources/resources.h"

#include <gtest/gtest.h>

#include "engine/storage/storage.h"
#include "support/temp_folder.h"

namespace lantern {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is static and outlives this fixture, so the old value is kept for TearDown.
        previousRoot = Storage::ContentRoot();
        root = folder.Path() / "content";
        Storage::SetContentRoot(root);
        Resources::ClearCache();
        folder.Put("content/Data/events.json", "[{\"事件ID\":\"E001\"}]");
        folder.Put("content/Data/地图.json", "{}");
        // The sets of extensions differ on purpose: "both" shows that jpg comes before svg, and
        // "all" that png comes before the other two.
        folder.Put("content/Arts/Events/both.jpg", "j");
        folder.Put("content/Arts/Events/both.svg", "s");
        folder.Put("content/Arts/Events/all.svg", "s");
        folder.Put("content/Arts/Events/all.png", "p");
        folder.Put("content/Arts/Events/all.jpg", "j");
        folder.Put("content/Arts/Role/墨川.png", "p");
        folder.Put("content/Arts/Info/v1.2.png", "p");
        folder.Put("content/Audio/SFX/click.wav", "w");
        folder.Put("content/Audio/SFX/click.mp3", "m");
        folder.Put("content/Audio/SFX/开门.ogg", "o");
        folder.Put("secret.json", "outside");
        folder.Put("secret.png", "outside");
    }

    void TearDown() override {
        Storage::SetContentRoot(previousRoot);
        Resources::ClearCache();
    }

    TempFolder folder;
    std::filesystem::path root;
    std::filesystem::path previousRoot;
};

TEST_F(ResourcesTest, LoadTextReadsTheJsonTable) {
    EXPECT_EQ(Resources::LoadText("Data/events"), "[{\"事件ID\":\"E001\"}]");
    // A path that already ends in .json is used as it is and gets no second extension.
    EXPECT_EQ(Resources::LoadText("Data/events.json"), "[{\"事件ID\":\"E001\"}]");
    EXPECT_EQ(Resources::LoadText("Data/地图"), "{}");
    EXPECT_EQ(Resources::LoadText("Data/missing"), std::nullopt);
    // A folder is not text: the result is none, not an empty string.
    EXPECT_EQ(Resources::LoadText("Data"), std::nullopt);
}

TEST_F(ResourcesTest, LoadTextDropsALeadingByteOrderMarkOnly) {
    struct Case {
        const char* file;
        const char* expected;
    };
    // The mark is the three bytes EF BB BF. A file holding nothing else still exists, so it reads
    // as an empty string and not as none.
    const Case cases[] = {
        {"\xEF\xBB\xBF[1]", "[1]"},
        {"\xEF\xBB\xBF", ""},
        {"\xEF\xBB\xBF\xEF\xBB\xBF[1]", "\xEF\xBB\xBF[1]"},  // only the first is a mark
        {"[\"\xEF\xBB\xBF\"]", "[\"\xEF\xBB\xBF\"]"},        // inside the text it is text
        {"\xEF\xBB[1]", "\xEF\xBB[1]"},                      // not a whole mark
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The same path is rewritten for each case without clearing the cache, so LoadText has to
        // deliver the new content each time.
        folder.Put("content/Data/bom.json", c.file);
        EXPECT_EQ(Resources::LoadText("Data/bom"), c.expected);
    }
}

TEST_F(ResourcesTest, PicturesAndSoundsTakeTheFirstExtensionThatExists) {
    struct Case {
        const char* path;
        const char* expected;  // relative to the root; null: none
    };
    const Case pictures[] = {
        {"Arts/Events/all", "Arts/Events/all.png"},
        {"Arts/Events/both", "Arts/Events/both.jpg"},
        {"Arts/Events/all.svg", "Arts/Events/all.svg"},  // a named extension is kept
        {"Arts/Role/墨川", "Arts/Role/墨川.png"},
        {"Arts/Info/v1.2", "Arts/Info/v1.2.png"},  // a dot in the name is not an extension
        {"Arts/Events/missing", nullptr},
        {"Arts/Events/missing.png", nullptr},
    };
    for (const Case& c : pictures) {
        SCOPED_TRACE(c.path);
        const auto found = Resources::FindPicture(c.path);
        if (c.expected == nullptr) {
            EXPECT_EQ(found, std::nullopt);
        } else {
            EXPECT_EQ(found, root / c.expected);
        }
    }
    EXPECT_EQ(Resources::FindSound("Audio/SFX/click"), root / "Audio/SFX/click.wav");
    EXPECT_EQ(Resources::FindSound("Audio/SFX/开门"), root / "Audio/SFX/开门.ogg");
    EXPECT_EQ(Resources::FindSound("Audio/SFX/click.mp3"), root / "Audio/SFX/click.mp3");
    // This name exists as png, jpg and svg, but a sound lookup does not try picture extensions.
    EXPECT_EQ(Resources::FindSound("Arts/Events/all"), std::nullopt);  // not a sound
}

TEST_F(ResourcesTest, PathsLeavingTheContentRootReadAsNone) {
    // "Data/../../secret" enters a real folder and then climbs two levels, ending beside the root.
    // The backslash forms have to be refused as well, and the empty path and "." name the root
    // itself, which is no file.
    for (const char* path : {"../secret", "Data/../../secret", "..\\secret", "Data\\..\\..\\secret",
                             "/etc/passwd", "", "."}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Resources::LoadText(path), std::nullopt);
        EXPECT_EQ(Resources::FindPicture(path), std::nullopt);
    }
    // With .json or .png added this names a file that exists, so none can only come from refusing
    // the absolute path.
    const std::string absolute = (folder.Path() / "secret").string();
    EXPECT_EQ(Resources::LoadText(absolute), std::nullopt);
}

TEST_F(ResourcesTest, ChangingTheRootForgetsWhatExisted) {
    // This lookup succeeds under the old root, so an answer remembered from it would show up
    // below.
    ASSERT_TRUE(Resources::FindPicture("Arts/Events/all").has_value());
    TempFolder other;
    other.Put("Arts/Events/new.png", "p");
    // No ClearCache follows: changing the root has to be enough to drop remembered lookups.
    Storage::SetContentRoot(other.Path());
    EXPECT_EQ(Resources::FindPicture("Arts/Events/all"), std::nullopt);
    EXPECT_EQ(Resources::FindPicture("Arts/Events/new"), other.Path() / "Arts/Events/new.png");
}

}  // namespace
}  // namespace lantern
