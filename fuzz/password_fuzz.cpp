// The code locks' table, read from a file, and a lock built from each of the bundled
// story's ids: its keys cut into pages, every key typed, the code judged.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/puzzles/password_puzzle_model.h"
#include "game/puzzles/password_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    fuzz::Sandbox::Get().PutContent("Data/PasswordTable.json", fuzz::PaddedText(data, size));
    for (const char* id : {"PWD_YaoPu", "PWD_ZhongShi", ""}) {
        const auto row = LoadPuzzleData(id);
        if (!row) continue;
        PasswordPuzzleModel lock;
        lock.Load(*row, nullptr);
        for (int page = 0; page < lock.PageCount(); ++page) {
            for (const std::string& key : lock.CurrentPage())
                lock.AddCharacter(key);
            lock.NextPage();
        }
        (void)lock.PageInfo();
        (void)lock.Confirm();
        while (lock.Delete()) {
        }
        (void)lock.Judge(lock.CorrectPassword());
    }
    return 0;
}
