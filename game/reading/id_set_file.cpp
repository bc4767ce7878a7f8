/*
 * Keeps a set of ids in memory in step with a text file. Each public call goes through Load first,
 * which reads the file only when nothing is loaded or the data folder has changed. Add then
 * rewrites the whole file through Write.
 */
#include "game/reading/id_set_file.h"

#include "engine/core/log.h"
#include "engine/storage/atomic_write.h"
#include "engine/storage/file_read.h"
#include "engine/storage/storage.h"

namespace lantern {

void IdSetFile::Load() {
    // Another data folder (a test's, a --data-dir) holds another record.
    if (loaded_ && Storage::DataDirPath() == loadedFrom_) return;
    // Set before reading, so a file that fails to read is not tried again on every call.
    loaded_ = true;
    loadedFrom_ = Storage::DataDirPath();
    writable_ = true;
    ids_.clear();
    const auto path = Storage::DataDir() / fileName_;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return;
    BoundedRead read = ReadFileUpTo(path, MAX_FILE_BYTES);
    if (!read.bytes) {
        Log::Error("无法读取 " + fileName_ + "：" + read.error);
        writable_ = false;
        return;
    }
    std::string_view rest = *read.bytes;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // Accepts CRLF files too: "a\r\nb" gives "a" and "b", the last line needing no line break.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) ids_.emplace(line);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
}

bool IdSetFile::Contains(std::string_view id) {
    Load();
    return ids_.find(id) != ids_.end();
}

bool IdSetFile::Add(std::string_view id) {
    Load();
    // A line break inside an id would come back as two ids on the next read.
    if (id.empty() || id.find_first_of("\r\n") != std::string_view::npos) return false;
    if (!ids_.emplace(id).second) return false;
    Write();
    return true;
}

size_t IdSetFile::Size() {
    Load();
    return ids_.size();
}

// The reference is to the live set: a later Add, or a load from another folder, changes it.
const std::set<std::string, std::less<>>& IdSetFile::Ids() {
    Load();
    return ids_;
}

void IdSetFile::Write() {
    if (!writable_) return;
    std::string bytes;
    for (const std::string& id : ids_) {
        bytes += id;
        bytes += '\n';
    }
    const WriteResult result = AtomicWrite(Storage::DataDir() / fileName_, bytes);
    if (!result.ok) Log::Error("无法写入 " + fileName_ + "：" + result.error);
}

}  // namespace lantern
