// The death table, read from a file, and every ending looked up in it.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/story/death_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    fuzz::Sandbox::Get().PutContent("Data/DeathTable.json", fuzz::PaddedText(data, size));
    DeathTableStore store;
    const DeathTable* table = store.LoadDeathTable();
    if (table && table->deaths) {
        for (const DeathData& row : *table->deaths)
            fuzz::Check(store.GetDeathDataByRewardId(row.deathId) != nullptr,
                        "every row's ending is found");
    }
    // A second ending reads the kept table, also when the first read refused it.
    (void)store.GetDeathDataByRewardId("");
    return 0;
}
