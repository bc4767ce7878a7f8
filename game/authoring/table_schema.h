#pragma once
// JSON Schemas of the content folder's tables (lantern-lint --schema DIR), generated from
// the record declarations the game reads them with: the keys as declared (the Chinese
// ones too), their types, the names of natures, condition types and other enumerations,
// the key that names a row as required, and no other keys, so that an editor completes
// and checks a table as the author types it.
#include <string>
#include <vector>

#include "game/authoring/table_catalog.h"

namespace lantern {

// The schema of one table, as JSON text ("$id" names it by its file: events.schema.json).
std::string TableSchemaJson(const TableEntry& table);

// The file name a table's schema is written under: "events.schema.json".
std::string TableSchemaFileName(const TableEntry& table);

// Writes every table's schema into `folder` (made when missing); false, with `error`
// set, when one cannot be written.
bool WriteTableSchemas(const std::string& folder, std::vector<std::string>& written,
                       std::string& error);

}  // namespace lantern
