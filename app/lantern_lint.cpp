// lantern-lint: checks a story's content folder before anyone plays it.
//
//   lantern-lint [--content DIR] [--format text|json]
//
// Prints one "file:line: id: problem" line per finding, errors and warnings apart, then a
// summary; exits 1 when there is an error, 2 on bad arguments.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/app_options.h"
#include "game/authoring/content_lint.h"

namespace {

constexpr const char* USAGE = "usage: lantern-lint [--content DIR] [--format text|json]\n";

}  // namespace

int main(int argc, char** argv) {
    // An installed lint checks the installed story, like the game it comes with.
    const std::filesystem::path installed = lantern::ContentBesideExecutable();
    std::string folder =
        lantern::IsContentFolder(installed) ? installed.string() : LANTERN_CONTENT_DIR;
    std::string format = "text";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "--content" || arg == "--format") && i + 1 < argc) {
            (arg == "--content" ? folder : format) = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::cout << USAGE;
            return 0;
        } else {
            std::cerr << "lantern-lint: unknown argument " << arg << "\n" << USAGE;
            return 2;
        }
    }
    if (format != "text" && format != "json") {
        std::cerr << "lantern-lint: --format must be text or json\n" << USAGE;
        return 2;
    }
    // The game's own template builders log as they go; the lint speaks through its findings.
    lantern::Log::SetStandardError(false);
    const lantern::LintReport report = lantern::LintContentFolder(folder);
    if (format == "json") {
        std::cout << lantern::FormatLintJson(report, folder);
    } else {
        std::cout << lantern::FormatLintText(report, folder);
    }
    return report.ErrorCount() > 0 ? 1 : 0;
}
