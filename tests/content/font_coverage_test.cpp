// Every character the bundled story can show must be in the bundled fonts; a missing
// one would be drawn as a box.  Run scripts/subset-fonts after adding such text.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/storage/file_read.h"
#include "engine/text/utf.h"

namespace lantern {
namespace {

// Gathers the distinct code points of the .json files under Data and Scenes, subfolders included.
// The raw text is read rather than the parsed JSON, so keys and punctuation count too.
std::set<char32_t> ContentCharacters() {
    std::set<char32_t> found;
    const std::filesystem::path root = LANTERN_CONTENT_DIR;
    for (const char* folder : {"Data", "Scenes"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::string text = ReadWholeFile(entry.path()).value_or("");
            // No step in the loop header: DecodeUtf8 moves pos past the character it read.
            for (std::size_t pos = 0; pos < text.size();) {
                char32_t c = DecodeUtf8(text, pos);
                // Line breaks, tabs and DEL need no glyph; the space (0x20) is kept.
                if (c >= 0x20 && c != 0x7F) found.insert(c);
            }
        }
    }
    return found;
}

TEST(BundledFonts, CoverEveryCharacterOfTheStory) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    std::set<char32_t> characters = ContentCharacters();
    // An unreadable file counts as empty text, so this floor keeps a nearly empty set from
    // passing.
    ASSERT_GT(characters.size(), 100u);
    for (const char* face : {"NotoSansCJKsc-Regular-subset.otf", "NotoSansCJKsc-Bold-subset.otf"}) {
        std::string path = std::string(LANTERN_CONTENT_DIR) + "/Fonts/" + face;
        TTF_Font* font = TTF_OpenFont(path.c_str(), 24);
        ASSERT_NE(font, nullptr) << path << ": " << TTF_GetError();
        std::string missing;
        for (char32_t c : characters) {
            // Collected rather than asserted one by one, so a single failure lists all that the
            // face lacks.
            if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) AppendUtf8(missing, c);
        }
        EXPECT_EQ(missing, "") << face << " lacks these characters; run scripts/subset-fonts";
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

}  // namespace
}  // namespace lantern
