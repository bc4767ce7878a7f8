#pragma once
// The spreadsheet round trip of a content folder (lantern-tables): every table of rows
// out as CSV (table_csv.h), and back in as JSON, checked by lantern-lint's checks first.
#include <filesystem>
#include <string>
#include <vector>

namespace lantern {

// Writes <name>.csv into `folder` for each table of rows in `content` (the scene file is
// no table of rows and stays JSON).  Each line of `report` tells one table; false when a
// table does not read or a file cannot be written.
bool ExportTables(const std::filesystem::path& content, const std::filesystem::path& folder,
                  std::vector<std::string>& report);

// Reads each <name>.csv of `folder` back into its table of `content`.  A table whose
// records are those it has is left as it is; the others are written into a copy of the
// content folder and linted there, and a table with an error of its own is refused (its
// file untouched) while the rest are written.  False when a table was refused.
bool ImportTables(const std::filesystem::path& content, const std::filesystem::path& folder,
                  std::vector<std::string>& report);

}  // namespace lantern
