// The story graph on a small fixture (tests/data/graph) that has one of each: an option
// with a roll, a condition branch, a prerequisite, a post event, a code lock, endings,
// an event no play reaches and an id no table holds; then the bundled story, whose every
// event is a node; then coverage from a report, and the rendering through dot.
#include "game/authoring/story_graph.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/platform/run_program.h"
#include "engine/storage/file_read.h"
#include "support/temp_folder.h"

namespace lantern {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<LintContent> Load(const fs::path& folder) {
    auto content = std::make_unique<LintContent>();
    LintReport ignored;
    LoadLintContent(folder, *content, ignored);
    return content;
}

std::string FixtureGraph(const SimReport* coverage = nullptr) {
    StoryGraphOptions options;
    options.coverage = coverage;
    return StoryGraphDot(*Load(fs::path(LANTERN_TEST_DATA_DIR) / "graph"), options);
}

bool Has(const std::string& dot, const std::string& line) {
    return dot.find(line) != std::string::npos;
}

TEST(StoryGraph, DrawsEveryKindOfNodeAndEdge) {
    const std::string dot = FixtureGraph();
    ASSERT_TRUE(dot.starts_with("digraph story {\n"));
    EXPECT_TRUE(dot.ends_with("}\n"));
    const char* expected[] = {
        // The bundled font names every label.
        "node [fontname=\"Noto Sans CJK SC\"",
        // Where play starts: a new game and the locations' starting events.
        "\"place:opening\" -> \"1R1D1E000A\";",
        "\"place:灯笼铺\" -> \"E_SHOP\";",
        // An event with the first words of its text, marks and tags left out.
        "\"1R1D1E000A\" [shape=box, fillcolor=white, "
        "label=\"1R1D1E000A\\n雨夜，灯笼铺的门没有关，柜台上点…\"];",
        // A roll: the success with its chance, the failure apart.
        "\"E_SHOP\" -> \"R_END\" [label=\"1. 提灯离开\\n成功 25%\"];",
        "\"E_SHOP\" -> \"R_HURT\" [label=\"1. 提灯离开\\n失败\", color=\"#b03a2e\"",
        // A condition branch: both ways, in a colour of their own.
        "\"E_SHOP\" -> \"R_LOCK\" [label=\"2. 翻看账本\\n有 Info InfBook\", color=\"#1f5fbf\"",
        "\"E_SHOP\" -> \"E_NOWHERE\" [label=\"2. 翻看账本\\n无 Info InfBook\", color=\"#1f5fbf\"",
        // Prerequisites dotted and out of the ranking, from an event or a note.
        "\"E_SHOP\" -> \"E_AFTER\" [label=\"前置\", style=dotted",
        "\"need:InfBook\" -> \"E_AFTER\" [label=\"需要\", style=dotted",
        // Outcomes, their jumps and post events, a lock and what it opens, endings.
        "\"R_IN\" [shape=ellipse, fillcolor=\"#eef3fb\", label=\"R_IN · Must\\n门后有光。\"];",
        "\"R_IN\" -> \"E_SHOP\" [label=\"跳转\"];",
        "\"R_HURT\" -> \"E_AFTER\" [label=\"后置\", style=dashed",
        "\"R_LOCK\" -> \"puzzle:LOCK_1\";",
        "\"puzzle:LOCK_1\" [shape=hexagon",
        "\"puzzle:LOCK_1\" -> \"E_AFTER\" [label=\"打开\"];",
        "\"R_END\" [shape=doubleoctagon, fillcolor=\"#f4c7c3\", label=\"结局 R_END · "
        "End\\n灯灭了。\"];",
        // What lint finds unreachable is grey and dashed; a missing id is red.
        "label=\"E_LOST\\n没有人来过这里。\", style=\"filled,dashed\", color=gray50",
        "label=\"结局 R_LOST_END · End\\n无人知晓。\", style=\"filled,dashed\"",
        "\"E_NOWHERE\" [shape=plaintext, fontcolor=red, label=\"E_NOWHERE\\n(id not in the "
        "tables)\"];",
    };
    for (const char* line : expected)
        EXPECT_TRUE(Has(dot, line)) << line << "\n" << dot;
    // Reached ones are drawn plain.
    EXPECT_FALSE(Has(dot, "label=\"E_SHOP\\n铺子里只剩一盏灯。\", style"));
}

TEST(StoryGraph, NamesEveryEventOfTheBundledStory) {
    const auto content = Load(LANTERN_CONTENT_DIR);
    const std::string dot = StoryGraphDot(*content, {});
    ASSERT_GT(content->events.rows.size(), 40u);
    for (const EventRef& event : content->events.rows)
        EXPECT_TRUE(Has(dot, "\n  \"" + event->EventID + "\" [shape=box")) << event->EventID;
    // The bundled story is whole: nothing unreachable, no id missing.
    EXPECT_FALSE(Has(dot, "dashed\", color=gray50"));
    EXPECT_FALSE(Has(dot, "not in the tables"));
}

TEST(StoryGraph, CarriesTheRunsOfASimulatorReport) {
    SimReport sim;
    sim.runs = 4;
    sim.reached.events = {{"1R1D1E000A", 4}, {"E_SHOP", 3}, {"E_LOST", 0}};
    sim.reached.rewards = {{"R_END", 1}};
    sim.reached.options = {{"E_SHOP", 0, "提灯离开", 3}};
    sim.deathSites = {{"E_SHOP", "提灯离开", 2}};
    const std::string dot = FixtureGraph(&sim);
    EXPECT_TRUE(Has(dot, "coverage of 4 runs"));
    EXPECT_TRUE(
        Has(dot, "label=\"1R1D1E000A\\n雨夜，灯笼铺的门没有关，柜台上点…\\nreached 4/4 (100%)\""));
    EXPECT_TRUE(
        Has(dot,
            "\"E_SHOP\" [shape=box, fillcolor=\"#ffd7cc\", label=\"E_SHOP\\n铺子里只剩一盏灯。"
            "\\nreached 3/4 (75%)\\n2 deaths\""));
    EXPECT_TRUE(
        Has(dot, "\"E_SHOP\" -> \"R_END\" [label=\"1. 提灯离开 [3], 2 died\\n成功 25%\"];"));
    // Told once per option: the failure edge carries the label alone.
    EXPECT_TRUE(Has(dot, "\"E_SHOP\" -> \"R_HURT\" [label=\"1. 提灯离开\\n失败\""));
    EXPECT_TRUE(Has(dot, "\"E_LOST\" [shape=box, fillcolor=\"#eeeeee\""));
    EXPECT_TRUE(Has(dot, "reached 1/4 (25%)"));
}

TEST(StoryGraph, RendersThroughDotOrSaysWhyNot) {
    TempFolder folder;
    const fs::path dot = folder.Path() / "story.dot";
    std::ofstream(dot) << FixtureGraph();
    const std::string fonts = (fs::path(LANTERN_CONTENT_DIR) / "Fonts").string();
    std::string error;
    EXPECT_FALSE(RenderStoryGraph(dot, "pdf", (folder.Path() / "s.pdf").string(), fonts, error));
    EXPECT_NE(error.find("svg or png"), std::string::npos);
    if (ProgramOnPath("dot")) {
        for (const char* format : {"png", "svg"}) {
            const fs::path out = folder.Path() / (std::string("story.") + format);
            ASSERT_TRUE(RenderStoryGraph(dot, format, out.string(), fonts, error)) << error;
            const std::string bytes = ReadWholeFile(out).value_or("");
            if (std::string(format) == "png") {
                EXPECT_TRUE(bytes.starts_with("\x89PNG"));
            } else {
                EXPECT_NE(bytes.find("Noto Sans CJK SC"), std::string::npos);
                EXPECT_NE(bytes.find("铺子里只剩一盏灯。"), std::string::npos);
            }
        }
    }
    // Without Graphviz the DOT file is all there is, and the reason says so.
    const std::string path = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", folder.Path().c_str(), 1);
    const bool rendered =
        RenderStoryGraph(dot, "png", (folder.Path() / "x.png").string(), fonts, error);
    setenv("PATH", path.c_str(), 1);
    EXPECT_FALSE(rendered);
    EXPECT_NE(error.find("Graphviz's dot is not installed"), std::string::npos) << error;
}

}  // namespace
}  // namespace lantern
