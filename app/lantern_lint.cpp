// lantern-lint: checks a story's content folder before anyone plays it, and draws it.
//
//   lantern-lint [--content DIR] [--format text|json]
//                [--graph FILE [--graph-format dot|svg|png] [--coverage SIM.json]]
//                [--schema DIR]
//
// Prints one "file:line: id: problem" line per finding, errors and warnings apart, then a
// summary; exits 1 when there is an error (or a graph or schema could not be written), 2
// on bad arguments.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/json/json_reader.h"
#include "engine/platform/app_options.h"
#include "engine/storage/atomic_write.h"
#include "engine/storage/file_read.h"
#include "game/authoring/content_lint.h"
#include "game/authoring/lint_checks.h"
#include "game/authoring/story_graph.h"
#include "game/authoring/table_schema.h"

namespace {

constexpr const char* USAGE =
    "usage: lantern-lint [--content DIR] [--format text|json]\n"
    "                    [--graph FILE [--graph-format dot|svg|png] [--coverage SIM.json]]\n"
    "                    [--schema DIR]\n"
    "  --graph FILE         write the story as a Graphviz graph (DOT); with svg or png\n"
    "                       the DOT goes beside FILE as .dot and dot renders FILE\n"
    "  --coverage SIM.json  mark the graph with a lantern-sim --json report's runs\n"
    "  --schema DIR         write a JSON Schema per table into DIR, for editors\n";

struct LintArguments {
    std::string folder, format = "text", graph, graphFormat = "dot", coverage, schema;
};

int Fail(const std::string& message) {
    std::cerr << "lantern-lint: " << message << "\n";
    return 1;
}

// The graph of the folder (read again, as the checks read it), written and rendered.
int WriteGraph(const LintArguments& a) {
    lantern::SimReport coverage;
    lantern::StoryGraphOptions options;
    if (!a.coverage.empty()) {
        const std::optional<std::string> text = lantern::ReadWholeFile(a.coverage);
        lantern::JsonReader reader;
        if (!text || !reader.ReadRecord(*text, coverage, lantern::JsonKeyMatch::Exact))
            return Fail("--coverage " + a.coverage + " is not a lantern-sim --json report");
        options.coverage = &coverage;
    }
    lantern::LintReport ignored;
    auto content = std::make_unique<lantern::LintContent>();
    lantern::LoadLintContent(a.folder, *content, ignored);
    const std::string dot = lantern::StoryGraphDot(*content, options);
    std::filesystem::path dotFile = a.graph;
    if (a.graphFormat != "dot") dotFile.replace_extension(".dot");
    if (const lantern::WriteResult written = lantern::AtomicWrite(dotFile, dot); !written.ok)
        return Fail("cannot write " + dotFile.string() + ": " + written.error);
    if (a.graphFormat == "dot") return 0;
    std::string error;
    if (!lantern::RenderStoryGraph(dotFile.string(), a.graphFormat, a.graph,
                                   (std::filesystem::path(a.folder) / "Fonts").string(), error))
        return Fail(error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // An installed lint checks the installed story, like the game it comes with.
    const std::filesystem::path installed = lantern::ContentBesideExecutable();
    LintArguments a;
    a.folder = lantern::IsContentFolder(installed) ? installed.string() : LANTERN_CONTENT_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string* value = arg == "--content"        ? &a.folder
                             : arg == "--format"       ? &a.format
                             : arg == "--graph"        ? &a.graph
                             : arg == "--graph-format" ? &a.graphFormat
                             : arg == "--coverage"     ? &a.coverage
                             : arg == "--schema"       ? &a.schema
                                                       : nullptr;
        if (value && i + 1 < argc) {
            *value = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::cout << USAGE;
            return 0;
        } else {
            std::cerr << "lantern-lint: "
                      << (value ? std::string(arg) + " needs a value"
                                : "unknown argument " + std::string(arg))
                      << "\n"
                      << USAGE;
            return 2;
        }
    }
    if (a.format != "text" && a.format != "json") {
        std::cerr << "lantern-lint: --format must be text or json\n" << USAGE;
        return 2;
    }
    if (a.graphFormat != "dot" && a.graphFormat != "svg" && a.graphFormat != "png") {
        std::cerr << "lantern-lint: --graph-format must be dot, svg or png\n" << USAGE;
        return 2;
    }
    if (a.graph.empty() && (!a.coverage.empty() || a.graphFormat != "dot")) {
        std::cerr << "lantern-lint: --graph-format and --coverage go with --graph FILE\n" << USAGE;
        return 2;
    }
    // The game's own template builders log as they go; the lint speaks through its findings.
    lantern::Log::SetStandardError(false);
    const lantern::LintReport report = lantern::LintContentFolder(a.folder);
    if (a.format == "json") {
        std::cout << lantern::FormatLintJson(report, a.folder);
    } else {
        std::cout << lantern::FormatLintText(report, a.folder);
    }
    int status = report.ErrorCount() > 0 ? 1 : 0;
    if (!a.graph.empty() && WriteGraph(a) != 0) status = 1;
    if (!a.schema.empty()) {
        std::vector<std::string> written;
        std::string error;
        if (!lantern::WriteTableSchemas(a.schema, written, error)) status = Fail(error);
    }
    return status;
}
