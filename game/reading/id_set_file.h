#pragma once
// IdSetFile: a set of ids kept in one file of the data folder, one id a line, for what
// the reader has seen over all games (pages, endings) and what no slot holds.  The file
// is read on first use and written whole, atomically, whenever an id is added, so a
// crash keeps every id added before it.  A missing file is an empty set; a file that
// cannot be read (too large, a folder) is logged once and left alone, and the set then
// lives in memory for the run rather than overwrite what it could not read.
#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace lantern {

class IdSetFile {
public:
    static constexpr size_t MAX_FILE_BYTES = 8 * 1024 * 1024;

    explicit IdSetFile(std::string fileName) : fileName_(std::move(fileName)) {}

    bool Contains(std::string_view id);
    // True when the id was new (and then written).  Ids holding a line break are refused.
    bool Add(std::string_view id);
    size_t Size();
    const std::set<std::string, std::less<>>& Ids();

    // Forgets what was read; the next use reads the file again, as after a restart.
    void Reload() { loaded_ = false; }

private:
    void Load();
    void Write();

    std::string fileName_;
    bool loaded_ = false;
    std::filesystem::path loadedFrom_;
    bool writable_ = true;
    std::set<std::string, std::less<>> ids_;
};

}  // namespace lantern
