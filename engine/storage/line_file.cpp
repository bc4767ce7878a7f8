#include "engine/storage/line_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace lantern {

std::filesystem::path LineFile::CreateNew(const std::filesystem::path& folder,
                                          const std::string& stem, const std::string& extension,
                                          std::string& error) {
    Close();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = folder.string() + ": " + ec.message();
        return {};
    }
    // Enough for any number of programs started in one second; beyond it something else
    // is wrong (a folder full of names that are not files).
    constexpr int MAX_TRIES = 1000;
    for (int n = 1; n <= MAX_TRIES; ++n) {
        const std::filesystem::path path =
            folder / (stem + (n == 1 ? std::string() : "_" + std::to_string(n)) + extension);
        // "x": created here or not at all, atomically, so two processes never share it.
        file_ = std::fopen(path.c_str(), "wx");
        if (file_) return path;
        if (errno != EEXIST) {
            error = path.string() + ": " + std::strerror(errno);
            return {};
        }
    }
    error = (folder / (stem + extension)).string() + ": every name up to _" +
            std::to_string(MAX_TRIES) + " is taken";
    return {};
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
