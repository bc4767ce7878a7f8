/*
 * Holds one C stream in append mode, which Open replaces, WriteLine flushes after each line and
 * Close sets to null so that later writes return false.
 */
#include "engine/storage/line_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace lantern {

bool LineFile::Open(const std::filesystem::path& path, std::string& error) {
    Close();
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            error = path.parent_path().string() + ": " + ec.message();
            return false;
        }
    }
    file_ = std::fopen(path.c_str(), "a");
    if (!file_) {
        error = path.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool LineFile::WriteLine(std::string_view text) {
    if (!file_) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), file_) == text.size() &&
              std::fputc('\n', file_) != EOF;
    // The flush stands first so that it runs even after a failed write; with ok in front,
    // short-circuiting would skip it.
    return std::fflush(file_) == 0 && ok;
}

void LineFile::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

}  // namespace lantern
