#pragma once
// LineFile: a new text file written a line at a time, each line flushed to
// the operating system as soon as it is written, so a crash loses nothing written
// before it (the log file).  Main thread only.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace lantern {

class LineFile {
public:
    LineFile() = default;
    ~LineFile() { Close(); }
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    // Creates a new file in `folder` (made when missing) named `stem` + `extension`, or,
    // when another process has that name already, `stem`_2 + `extension`, _3 …: a file of
    // its own, which no other writer appends to.  The file's path, or empty with the
    // reason in `error`.
    std::filesystem::path CreateNew(const std::filesystem::path& folder, const std::string& stem,
                                    const std::string& extension, std::string& error);
    bool IsOpen() const { return file_ != nullptr; }
    // Writes the text and a line break and flushes; false when the write failed.
    bool WriteLine(std::string_view text);
    void Close();

private:
    std::FILE* file_ = nullptr;
};

}  // namespace lantern
