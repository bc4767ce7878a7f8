// The spreadsheet round trip's reader (lantern-tables import): the first byte picks a
// table of rows, the rest is its CSV.  What reads must give JSON the game's reader takes,
// and that JSON out to CSV and in again must give the same records.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "game/authoring/csv_text.h"
#include "game/authoring/table_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    if (size < 1) return 0;
    std::vector<const TableEntry*> tables;
    for (const TableEntry& table : TableCatalog())
        if (table.layout != TableLayout::Record) tables.push_back(&table);
    const TableEntry& table = *tables[data[0] % tables.size()];
    const std::string csv(reinterpret_cast<const char*>(data + 1), size - 1);

    std::vector<CsvRecord> records;
    std::string error;
    if (ParseCsv(csv, records, error)) {
        std::vector<std::vector<std::string>> fields;
        for (const CsvRecord& record : records)
            fields.push_back(record.fields);
        std::vector<CsvRecord> again;
        fuzz::Check(ParseCsv(WriteCsv(fields), again, error) && again.size() == records.size(),
                    "written CSV reads back");
    }
    std::string json;
    std::vector<std::string> problems;
    if (!CsvToTable(table, csv, json, problems)) {
        fuzz::Check(!problems.empty(), "a refused CSV says why");
        return 0;
    }
    TableRecords first, second;
    fuzz::Check(table.read(json, first, error), "the JSON written reads");
    std::string again, back;
    fuzz::Check(TableToCsv(table, json, again, error), "the JSON written exports");
    fuzz::Check(CsvToTable(table, again, back, problems), "an exported CSV imports");
    fuzz::Check(table.read(back, second, error) && first == second,
                "export then import gives the same records");
    return 0;
}
