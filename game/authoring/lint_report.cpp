/*
 * Collects the problems the checks find and renders them either as lines of text or as one JSON
 * object. Checks append through Add, and Sort then puts the list in print order. Neither formatter
 * sorts, so Sort has to run before them if errors are to come out by file and line. Both
 * formatters read the same findings, counts, tablesRead and seconds.
 */
#include "game/authoring/lint_report.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "engine/json/json_writer.h"

namespace lantern {
namespace {

// FormatLintJson fills this by position, so the member order here must match its braces. Severity
// has no member because the list a finding sits in already tells it.
struct FindingJson {
    std::string file;
    int line = 0;
    int column = 0;
    std::string id;
    std::string problem;
};
struct SummaryJson {
    int errors = 0;
    int warnings = 0;
    int tables = 0;
    double seconds = 0;
};
struct ReportJson {
    std::vector<FindingJson> errors;
    std::vector<FindingJson> warnings;
    SummaryJson summary;
};

// Adds a slash only when the folder lacks one: "Content" and "Content/" both give
// "Content/Data/events.json".
std::string PathIn(std::string_view folder, const std::string& file) {
    if (folder.empty()) return file;
    std::string path(folder);
    if (path.back() != '/') path += '/';
    return path + file;
}

std::string Place(const LintFinding& f, std::string_view folder) {
    std::string place = PathIn(folder, f.file);
    if (f.line > 0) {
        place += ':' + std::to_string(f.line);
        if (f.column > 0) place += ':' + std::to_string(f.column);
    }
    return place;
}

}  // namespace

template <>
struct JsonFields<FindingJson> {
    static constexpr auto fields = std::tuple{
        Field("file", &FindingJson::file),       Field("line", &FindingJson::line),
        Field("column", &FindingJson::column),   Field("id", &FindingJson::id),
        Field("problem", &FindingJson::problem),
    };
};
template <>
struct JsonFields<SummaryJson> {
    static constexpr auto fields = std::tuple{
        Field("errors", &SummaryJson::errors),
        Field("warnings", &SummaryJson::warnings),
        Field("tables", &SummaryJson::tables),
        Field("seconds", &SummaryJson::seconds),
    };
};
template <>
struct JsonFields<ReportJson> {
    static constexpr auto fields = std::tuple{
        Field("errors", &ReportJson::errors),
        Field("warnings", &ReportJson::warnings),
        Field("summary", &ReportJson::summary),
    };
};

void LintReport::Add(LintSeverity severity, std::string file, int line, std::string id,
                     std::string problem, int column) {
    // LintFinding is filled by position, with column fourth, although Add takes it last.
    findings_.push_back({severity, std::move(file), line, column, id.empty() ? "-" : std::move(id),
                         std::move(problem)});
}

void LintReport::Sort() {
    std::stable_sort(
        findings_.begin(), findings_.end(), [](const LintFinding& a, const LintFinding& b) {
            // Errors lead because Error is declared before Warning in LintSeverity.
            return std::tie(a.severity, a.file, a.line) < std::tie(b.severity, b.file, b.line);
        });
}

int LintReport::ErrorCount() const {
    return static_cast<int>(std::count_if(findings_.begin(), findings_.end(), [](const auto& f) {
        return f.severity == LintSeverity::Error;
    }));
}

int LintReport::WarningCount() const {
    // Holds only while there are exactly two severities; a third would be counted as a warning.
    return static_cast<int>(findings_.size()) - ErrorCount();
}

std::vector<const LintFinding*> LintReport::At(std::string_view file, int line) const {
    std::vector<const LintFinding*> out;
    // The pointers aim into findings_: a later Add may leave them dangling, and Sort may put
    // another finding behind them.
    for (const LintFinding& f : findings_)
        if (f.file == file && f.line == line) out.push_back(&f);
    return out;
}

std::string LintSummaryLine(const LintReport& report) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", report.seconds);
    return "lantern-lint: " + std::to_string(report.ErrorCount()) + " error(s), " +
           std::to_string(report.WarningCount()) + " warning(s) in " +
           std::to_string(report.tablesRead) + " table(s), " + time + " s";
}

std::string FormatLintText(const LintReport& report, std::string_view folder) {
    std::string out;
    for (LintSeverity severity : {LintSeverity::Error, LintSeverity::Warning}) {
        const int count =
            severity == LintSeverity::Error ? report.ErrorCount() : report.WarningCount();
        // A group without findings loses its heading too, so a run that finds nothing prints the
        // summary line alone.
        if (count == 0) continue;
        out += severity == LintSeverity::Error ? "errors:\n" : "warnings:\n";
        for (const LintFinding& f : report.Findings()) {
            if (f.severity != severity) continue;
            out += Place(f, folder) + ": " + f.id + ": " + f.problem + "\n";
        }
    }
    out += LintSummaryLine(report) + "\n";
    return out;
}

std::string FormatLintJson(const LintReport& report, std::string_view folder) {
    ReportJson json;
    for (const LintFinding& f : report.Findings()) {
        auto& list = f.severity == LintSeverity::Error ? json.errors : json.warnings;
        list.push_back({PathIn(folder, f.file), f.line, f.column, f.id, f.problem});
    }
    // Seconds go out unrounded here, while the text summary keeps three decimals.
    json.summary = {report.ErrorCount(), report.WarningCount(), report.tablesRead, report.seconds};
    return WriteJson(json) + "\n";
}

}  // namespace lantern
