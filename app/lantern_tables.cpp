// lantern-tables: the story's tables to and from a spreadsheet.
//
//   lantern-tables [--content DIR] export CSV_DIR
//   lantern-tables [--content DIR] import CSV_DIR
//
// export writes <table>.csv for every table of rows (UTF-8 with a byte-order mark);
// import reads them back into the JSON tables, lints them first and refuses a table with
// errors.  Exits 1 when a table was refused or could not be read or written, 2 on bad
// arguments.
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/app_options.h"
#include "game/authoring/tables_round_trip.h"

namespace {

constexpr const char* USAGE =
    "usage: lantern-tables [--content DIR] export CSV_DIR\n"
    "       lantern-tables [--content DIR] import CSV_DIR\n";

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path installed = lantern::ContentBesideExecutable();
    std::string folder =
        lantern::IsContentFolder(installed) ? installed.string() : LANTERN_CONTENT_DIR;
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--content" && i + 1 < argc) {
            folder = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::cout << USAGE;
            return 0;
        } else if (arg.starts_with("-")) {
            std::cerr << "lantern-tables: unknown argument " << arg << "\n" << USAGE;
            return 2;
        } else {
            words.emplace_back(arg);
        }
    }
    if (words.size() != 2 || (words[0] != "export" && words[0] != "import")) {
        std::cerr << "lantern-tables: say export or import, and a folder of CSV files\n" << USAGE;
        return 2;
    }
    if (!lantern::IsContentFolder(folder)) {
        std::cerr << "lantern-tables: " << folder << " is not a content folder\n";
        return 2;
    }
    // The game's own template builders log while lint checks the imported tables.
    lantern::Log::SetStandardError(false);
    std::vector<std::string> report;
    const bool ok = words[0] == "export" ? lantern::ExportTables(folder, words[1], report)
                                         : lantern::ImportTables(folder, words[1], report);
    for (const std::string& line : report)
        std::cout << "lantern-tables: " << line << "\n";
    return ok ? 0 : 1;
}
