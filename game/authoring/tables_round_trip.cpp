/*
 * Carries tables between a content folder and a folder of CSV files. Export converts table by
 * table and goes on past one that fails. Import gathers the tables whose records changed, writes
 * them into a scratch copy of the content, lints that copy until no further table is refused, and
 * only then writes the rest to the real folder. Linting moves the global content root, so an
 * import that linted ends by setting it back and clearing the resource cache.
 */
#include "game/authoring/tables_round_trip.h"

#include <simdjson.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <system_error>

#include "engine/resources/resources.h"
#include "engine/storage/atomic_write.h"
#include "engine/storage/file_queries.h"
#include "engine/storage/file_read.h"
#include "engine/storage/storage.h"
#include "game/authoring/content_lint.h"
#include "game/authoring/table_csv.h"

namespace lantern {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> ReadTable(const fs::path& file) {
    std::optional<std::string> text = ReadWholeFile(file);
    // The game drops a byte-order mark before it parses a table.
    if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return text;
}

std::string CsvName(const TableEntry& table) {
    return table.name + ".csv";
}

// A scratch copy of the content folder for lint to read the imported tables in.
class ScratchCopy {
public:
    // The process id keeps two running programs apart, and the counter two copies within one. A
    // folder left under the same name by an earlier run is removed first, so its files cannot mix
    // with the new copy. ec is reused, so ok_ tells only how the copy itself went.
    explicit ScratchCopy(const fs::path& content) {
        static std::atomic<int> counter{0};
        std::error_code ec;
        path_ = fs::temp_directory_path(ec) /
                ("lantern-tables-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(path_, ec);
        fs::copy(content, path_, fs::copy_options::recursive, ec);
        ok_ = !ec;
    }
    ~ScratchCopy() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchCopy(const ScratchCopy&) = delete;
    ScratchCopy& operator=(const ScratchCopy&) = delete;
    bool Ok() const { return ok_; }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
    bool ok_ = false;
};

// One table on its way in. table points into TableCatalog(), which must outlive the import;
// original serves both to compare with and to put back in the scratch copy; findings come from the
// last lint pass that looked at the table.
struct Candidate {
    const TableEntry* table = nullptr;
    std::string json;
    std::optional<std::string> original;  // the file's text as it was, when it existed
    std::size_t rows = 0;
    std::vector<std::string> findings;
    bool refused = false;
};

}  // namespace

bool ExportTables(const fs::path& content, const fs::path& folder,
                  std::vector<std::string>& report) {
    if (!EnsureFolder(folder)) {
        report.push_back("cannot make the folder " + folder.string());
        return false;
    }
    bool ok = true;
    for (const TableEntry& table : TableCatalog()) {
        if (table.layout == TableLayout::Record) continue;
        const std::optional<std::string> json = ReadTable(content / table.file);
        // A missing table is reported but does not make the export fail.
        if (!json) {
            report.push_back(table.file + ": missing, no " + CsvName(table) + " written");
            continue;
        }
        std::string csv, error;
        if (!TableToCsv(table, *json, csv, error)) {
            report.push_back(table.file + ": does not read (" + error + "), no " + CsvName(table) +
                             " written");
            ok = false;
            continue;
        }
        const WriteResult written = AtomicWrite(folder / CsvName(table), csv);
        if (!written.ok) {
            report.push_back(CsvName(table) + ": " + written.error);
            ok = false;
            continue;
        }
        report.push_back(table.file + ": " + (folder / CsvName(table)).string());
    }
    return ok;
}

bool ImportTables(const fs::path& content, const fs::path& folder,
                  std::vector<std::string>& report) {
    std::vector<Candidate> candidates;
    bool ok = true;
    for (const TableEntry& table : TableCatalog()) {
        if (table.layout == TableLayout::Record) continue;
        const std::optional<std::string> csv = ReadWholeFile(folder / CsvName(table));
        // Only tables with a CSV are imported, so a folder holding just one of them leaves the
        // others alone.
        if (!csv) continue;
        Candidate c{&table, {}, ReadTable(content / table.file), 0, {}, false};
        // Tested before converting, so that a file in another encoding gets one plain line and not
        // a problem for each cell its bytes spoil.
        if (!simdjson::validate_utf8(csv->data(), csv->size())) {
            report.push_back(table.file + ": refused, " + CsvName(table) +
                             " is not UTF-8 (save it as \"CSV UTF-8\")");
            ok = false;
            continue;
        }
        std::vector<std::string> problems;
        if (!CsvToTable(table, *csv, c.json, problems)) {
            report.push_back(table.file + ": refused, the table is left as it was:");
            for (const std::string& problem : problems)
                report.push_back("  " + CsvName(table) + ":" + problem);
            ok = false;
            continue;
        }
        TableRecords now, before;
        std::string error;
        table.read(c.json, now, error);
        for (const auto& sheet : now.rows)
            c.rows += sheet.size();
        // Records are compared, not text, so a table that differs only in its spacing is not
        // rewritten. One that is missing or does not read has nothing to compare with and goes on
        // as a candidate.
        if (c.original && table.read(*c.original, before, error) && before == now) {
            report.push_back(table.file + ": unchanged, left as it is");
            continue;
        }
        candidates.push_back(std::move(c));
    }
    if (candidates.empty()) return ok;

    ScratchCopy scratch(content);
    if (!scratch.Ok()) {
        report.push_back("cannot copy " + content.string() + " to lint the tables in");
        return false;
    }
    // The candidates all go in before the first lint, so tables that refer to each other's new
    // rows are judged together.
    for (const Candidate& c : candidates)
        AtomicWrite(scratch.Path() / c.table->file, c.json);
    // A refused table goes back to what it was, which may change what lint finds in the
    // others: lint again until no more are refused.
    for (bool again = true; again;) {
        again = false;
        const LintReport lint = LintContentFolder(scratch.Path());
        for (Candidate& c : candidates) {
            if (c.refused) continue;
            c.findings.clear();
            // Warnings, and errors in other files, do not refuse this table.
            for (const LintFinding& f : lint.Findings())
                if (f.file == c.table->file && f.severity == LintSeverity::Error)
                    c.findings.push_back(f.file + ":" + std::to_string(f.line) + ": " + f.id +
                                         ": " + f.problem);
            if (c.findings.empty()) continue;
            c.refused = again = true;
            if (c.original) {
                AtomicWrite(scratch.Path() / c.table->file, *c.original);
            } else {
                RemoveFileIfPresent(scratch.Path() / c.table->file);
            }
        }
    }
    for (const Candidate& c : candidates) {
        if (c.refused) {
            ok = false;
            report.push_back(c.table->file +
                             ": refused, lint finds errors in it (lines of the "
                             "JSON it would be); the table is left as it was:");
            for (const std::string& finding : c.findings)
                report.push_back("  " + finding);
            continue;
        }
        const WriteResult written = AtomicWrite(content / c.table->file, c.json);
        if (!written.ok) {
            ok = false;
            report.push_back(c.table->file + ": " + written.error);
            continue;
        }
        report.push_back(c.table->file + ": written from " + CsvName(*c.table) + " (" +
                         std::to_string(c.rows) + " rows)");
    }
    // The content root points at the scratch copy after linting it.
    Storage::SetContentRoot(content);
    // Cleared once the root is back, so that nothing cached from the scratch copy or the old
    // tables is used again. The scratch folder itself goes when the function returns.
    Resources::ClearCache();
    return ok;
}

}  // namespace lantern
