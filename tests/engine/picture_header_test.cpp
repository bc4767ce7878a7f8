/*
 * Checks the size a picture declares, read from files on disk and from SVG text in memory, and the
 * refusal of pictures that are too large. The readers return an empty optional when they find no
 * size, and OversizedPictureReason returns text only for a refused picture.
 */
#include "engine/resources/picture_header.h"

#include <gtest/gtest.h>

#include <string>

namespace lantern {
namespace {

const std::filesystem::path PICTURES = LANTERN_TEST_DATA_DIR "/pictures";

TEST(PictureHeader, FilesDeclareTheirSizeByContent) {
    struct Case {
        const char* file;
        double width, height;
        bool refused;
    };
    const Case cases[] = {
        {"huge.png", 65535, 65535, true}, {"huge.jpg", 65535, 65535, true},
        {"huge.svg", 20000, 20000, true}, {"small.png", 4, 3, false},
        {"small.svg", 96, 64, false},     {"edge.png", 8192, 1, false},  // at the limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto size = ReadPictureSize(PICTURES / c.file);
        ASSERT_TRUE(size.has_value());
        EXPECT_DOUBLE_EQ(size->width, c.width);
        EXPECT_DOUBLE_EQ(size->height, c.height);
        const auto reason =
            OversizedPictureReason(PICTURES / c.file, std::string("Arts/") + c.file);
        EXPECT_EQ(reason.has_value(), c.refused);
        if (reason) {
            // The reason must name the path given as second argument, not the one on disk.
            EXPECT_NE(reason->find(std::string("Arts/") + c.file), std::string::npos) << *reason;
        }
    }
    EXPECT_FALSE(ReadPictureSize(PICTURES / "missing.png").has_value());
    // A missing file is not refused as oversized, so an empty reason does not prove the picture
    // can be read.
    EXPECT_FALSE(OversizedPictureReason(PICTURES / "missing.png", "x").has_value());
}

TEST(PictureHeader, SvgSizeFromItsRootElement) {
    struct Case {
        const char* svg;
        double width, height;  // negative: no size declared
    };
    // Lengths convert at 96 to the inch: 72pt is one inch, so 96, and 2540mm is 100 inches, so
    // 9600. Percentages give no size and the last two viewBox numbers are used. Tags in comments,
    // svgfoo, stroke-width and the size of an inner rect must not be taken for the root's own.
    const Case cases[] = {
        {R"(<svg width="960" height="540" viewBox="0 0 10 10">)", 960, 540},
        {R"(<svg viewBox="72 100 256 128" xmlns="x">)", 256, 128},  // the viewBox alone
        {R"(<svg width='2in' height="72pt">)", 192, 96},
        {R"(<svg width="2540mm" height="10cm">)", 9600, 96 / 2.54 * 10},
        {R"(<svg width="100%" height="100%" viewBox="0,0,30,40">)", 30, 40},
        {"<!-- <svgx> --><svg\n  height=\"9000\"\n  width=\"5\">", 5, 9000},
        {R"(<svgfoo width="9"><svg stroke-width="3" width="12" height="7">)", 12, 7},
        {R"(<svg xmlns="x"><rect width="99999" height="99999"/></svg>)", -1, -1},
        {R"(<svg width="nan" height="inf">)", -1, -1},
        {"not a picture", -1, -1},
        {"\x89PNG\r\n\x1a\n", -1, -1},  // cut short before its header
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg);
        const auto size = ReadPictureSizeFromBytes(c.svg);
        if (c.width < 0) {
            EXPECT_FALSE(size.has_value());
            continue;
        }
        ASSERT_TRUE(size.has_value());
        EXPECT_NEAR(size->width, c.width, 1e-6);
        EXPECT_NEAR(size->height, c.height, 1e-6);
    }
}

}  // namespace
}  // namespace lantern
