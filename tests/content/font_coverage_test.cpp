// Every character the game can show must be in the bundled fonts; a missing one would be
// drawn as a box.  That is the story's text (content/) and every string literal of the
// engine and the game: labels the templates set, messages of the panels, log lines the
// console shows.  Run scripts/subset-fonts after adding such text.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/file_read.h"
#include "engine/text/utf.h"
#include "support/cpp_string_literals.h"

namespace lantern {
namespace {

using testing::CppStringLiterals;

// Each character that can be shown, with one file it comes from.
using Characters = std::map<char32_t, std::filesystem::path>;

void Collect(std::string_view text, const std::filesystem::path& from, Characters& found) {
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = DecodeUtf8(text, pos);
        if (c >= 0x20 && c != 0x7F) found.emplace(c, from);
    }
}

Characters ContentCharacters() {
    Characters found;
    const std::filesystem::path root = LANTERN_CONTENT_DIR;
    for (const char* folder : {"Data", "Scenes"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            Collect(ReadWholeFile(entry.path()).value_or(""), entry.path(), found);
        }
    }
    return found;
}

Characters SourceLiteralCharacters() {
    Characters found;
    const std::filesystem::path root = LANTERN_SOURCE_DIR;
    for (const char* folder : {"engine", "game"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const auto extension = entry.path().extension();
            if (extension != ".cpp" && extension != ".h") continue;
            const std::string source = ReadWholeFile(entry.path()).value_or("");
            for (const testing::CppStringLiteral& literal : CppStringLiterals(source)) {
                if (literal.hasByteEscapes || literal.utf32) continue;
                Collect(literal.text, std::filesystem::relative(entry.path(), root), found);
            }
        }
    }
    return found;
}

// The characters of `wanted` that the font file lacks, each with where it comes from.
std::string Missing(const std::string& face, const Characters& wanted) {
    const std::string path = std::string(LANTERN_CONTENT_DIR) + "/Fonts/" + face;
    TTF_Font* font = TTF_OpenFont(path.c_str(), 24);
    if (!font) return path + ": " + TTF_GetError();
    std::string missing;
    for (const auto& [c, from] : wanted) {
        if (TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) continue;
        AppendUtf8(missing, c);
        missing += " (" + from.string() + ") ";
    }
    TTF_CloseFont(font);
    return missing;
}

class BundledFonts : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    void TearDown() override { TTF_Quit(); }
    static constexpr const char* FACES[] = {"NotoSansCJKsc-Regular-subset.otf",
                                            "NotoSansCJKsc-Bold-subset.otf"};
};

TEST_F(BundledFonts, CoverEveryCharacterOfTheStory) {
    const Characters characters = ContentCharacters();
    ASSERT_GT(characters.size(), 100u);
    for (const char* face : FACES)
        EXPECT_EQ(Missing(face, characters), "")
            << face << " lacks these; run scripts/subset-fonts";
}

TEST_F(BundledFonts, CoverEveryCharacterTheCodeCanShow) {
    const Characters characters = SourceLiteralCharacters();
    ASSERT_GT(characters.size(), 100u);
    ASSERT_TRUE(characters.contains(U'关')) << "关闭, a button of the templates";
    for (const char* face : FACES)
        EXPECT_EQ(Missing(face, characters), "")
            << face << " lacks these; run scripts/subset-fonts";
}

TEST(CppStringLiterals, ReadsTheLiteralsAndNothingElse) {
    const struct {
        const char* source;
        std::vector<std::string> texts;
    } cases[] = {
        {R"(Label("关闭", 32); // "注释"
            /* "块注释" */ f("下一页");)",
         {"关闭", "下一页"}},
        {R"(f("\u25C0 \U0001F600 \"q\" \\ \n"))", {"\u25C0 \U0001F600 \"q\" \\ \n"}},
        {R"(f(u8"前", L"后", U"左", u"右"))", {"前", "后", "左", "右"}},
        {"f(R\"x(raw \"quoted\" )\" \\u25B6)x\");", {"raw \"quoted\" )\" \\u25B6"}},
        {"f(u8R\"(原样)\");", {"原样"}},
        {R"(char q = '"'; char e = '\''; g("after");)", {"after"}},
        {R"(int n = 1'000'000; g("甲"); h('x');)", {"甲"}},
        {R"(#include "engine/x.h")", {"engine/x.h"}},
        {R"(f("unterminated)", {"unterminated"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> texts;
        for (const testing::CppStringLiteral& literal : CppStringLiterals(c.source)) {
            EXPECT_FALSE(literal.hasByteEscapes) << c.source;
            texts.push_back(literal.text);
        }
        EXPECT_EQ(texts, c.texts) << c.source;
    }
}

TEST(CppStringLiterals, TellsBytePatternsFromText) {
    // A file signature or a byte order mark is compared with, never shown.
    const auto literals = CppStringLiterals(R"(a("\x89PNG\r\n"); b("\357\273\277"); c("x\0"))");
    ASSERT_EQ(literals.size(), 3u);
    EXPECT_EQ(literals[0], (testing::CppStringLiteral{"\x89PNG\r\n", true}));
    EXPECT_EQ(literals[1], (testing::CppStringLiteral{"\xEF\xBB\xBF", true}));
    EXPECT_EQ(literals[2], (testing::CppStringLiteral{std::string("x\0", 2), false}));
}

TEST(CppStringLiterals, TellsCharacterTablesFromText) {
    // Only UTF-32 literals are tables of code points; every other kind is text.
    std::vector<bool> tables;
    const char* source = R"x(f(U"，。", u8"，", u"，", "，", UR"(，)"))x";
    for (const auto& literal : CppStringLiterals(source))
        tables.push_back(literal.utf32);
    EXPECT_EQ(tables, (std::vector<bool>{true, false, false, false, true}));
}

}  // namespace
}  // namespace lantern
