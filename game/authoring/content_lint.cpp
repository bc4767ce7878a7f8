/*
 * Runs the lint over one content folder and times it. LintContentFolder points Storage at the
 * folder and empties the resource cache before loading, then hands one LintContent to each check
 * in turn, and they all add to the same report. PictureExists relies on that content root, while
 * VideoExists uses the folder kept in the content.
 */
#include "game/authoring/content_lint.h"

#include <chrono>

#include "engine/resources/resources.h"
#include "engine/storage/storage.h"
#include "game/authoring/lint_checks.h"

namespace lantern {

bool PictureExists(std::string_view path) {
    return Resources::FindPicture(path).has_value();
}

bool VideoExists(const LintContent& content, std::string_view name) {
    std::error_code error;
    // The error argument makes a failed lookup count as no video instead of throwing.
    return std::filesystem::is_regular_file(
        content.folder / "Videos" / (std::string(name) + ".mp4"), error);
}

LintReport LintContentFolder(const std::filesystem::path& folder) {
    const auto start = std::chrono::steady_clock::now();
    LintReport report;
    Storage::SetContentRoot(folder);
    Resources::ClearCache();
    auto content = std::make_unique<LintContent>();
    LoadLintContent(folder, *content, report);
    CheckEventTable(*content, report);
    CheckRewardTable(*content, report);
    CheckPartyTables(*content, report);
    CheckPuzzleTables(*content, report);
    CheckSceneFile(*content, report);
    CheckReachability(*content, report);
    CheckTextFit(*content, report);
    CheckTemplates(*content, report);
    CheckEndingTables(*content, report);
    report.Sort();
    report.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return report;
}

}  // namespace lantern
