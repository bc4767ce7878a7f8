#pragma once
// What lantern-lint found: one finding per problem, each pointing at a table's line and
// naming the row's id, kept apart as errors (the story breaks or the game reads the row
// otherwise than it says) and warnings (the story runs, but likely not as meant).
#include <string>
#include <string_view>
#include <vector>

namespace lantern {

enum class LintSeverity { Error, Warning };

struct LintFinding {
    LintSeverity severity = LintSeverity::Error;
    std::string file;  // relative to the content folder: "Data/events.json"
    int line = 0;      // from 1; 0 when the problem is the file itself
    int column = 0;    // from 1; only parse errors give one
    std::string id;    // the row's id, or "-"
    std::string problem;
};

class LintReport {
public:
    void Add(LintSeverity severity, std::string file, int line, std::string id, std::string problem,
             int column = 0);
    void Error(std::string file, int line, std::string id, std::string problem) {
        Add(LintSeverity::Error, std::move(file), line, std::move(id), std::move(problem));
    }
    void Warning(std::string file, int line, std::string id, std::string problem) {
        Add(LintSeverity::Warning, std::move(file), line, std::move(id), std::move(problem));
    }

    // Errors first, each group by file and line, the order checks found them kept
    // within a line, so two runs over the same folder print the same.
    void Sort();
    const std::vector<LintFinding>& Findings() const { return findings_; }
    int ErrorCount() const;
    int WarningCount() const;
    // Findings about `file` at `line` (tests look problems up by place).
    std::vector<const LintFinding*> At(std::string_view file, int line) const;

    int tablesRead = 0;
    double seconds = 0;

private:
    std::vector<LintFinding> findings_;
};

// "<folder>/<file>:<line>: <id>: <problem>" lines under "errors:" and "warnings:", then
// the summary line.  `folder` prefixes every file so that an editor can open it.
std::string FormatLintText(const LintReport& report, std::string_view folder);
// The same as one JSON object: {"errors": […], "warnings": […], "summary": {…}}.
std::string FormatLintJson(const LintReport& report, std::string_view folder);
std::string LintSummaryLine(const LintReport& report);

}  // namespace lantern
