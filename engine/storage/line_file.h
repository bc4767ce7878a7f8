#pragma once
// LineFile: a text file written a line at a time for appending, each line flushed to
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

    // Creates the file's folder when missing and opens the file for appending.  False,
    // with the reason in `error`, when the folder or the file cannot be made.
    bool Open(const std::filesystem::path& path, std::string& error);
    bool IsOpen() const { return file_ != nullptr; }
    // Writes the text and a line break and flushes; false when the write failed.
    bool WriteLine(std::string_view text);
    void Close();

private:
    std::FILE* file_ = nullptr;
};

}  // namespace lantern
