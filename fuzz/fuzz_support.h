#pragma once
// What the fuzz targets share: the input as text, a check that stops the run with a
// message, and a private content and data folder for the readers that take their tables
// from files, so that those are fuzzed through the same calls the game makes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lantern::fuzz {

// The input as a text with the spare capacity behind it that whole-file reads leave, so
// the JSON reader parses it in place as it does the game's files.
std::string PaddedText(const uint8_t* data, size_t size);

// The input cut at zero bytes into at most `parts` pieces (the last takes the rest);
// missing pieces are empty.
std::vector<std::string> SplitInput(const uint8_t* data, size_t size, size_t parts);

// Stops the run (a crash libFuzzer reports with the input) when `holds` is false.
void Check(bool holds, const char* what);

// The content root and data folder of this process: a fresh folder (in memory where the
// system has /dev/shm), removed at exit.  Made on first use; log lines are kept off
// standard error from then on, and files are written without flushing to the disk.
class Sandbox {
public:
    static Sandbox& Get();
    // Writes <content root>/relative (folders made as needed).
    void PutContent(std::string_view relative, std::string_view bytes);
    // Writes <data folder>/relative.
    void PutData(std::string_view relative, std::string_view bytes);
    const std::filesystem::path& ContentRoot() const { return content_; }
    const std::filesystem::path& DataDir() const { return data_; }

    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

private:
    Sandbox();
    std::filesystem::path root_;
    std::filesystem::path content_;
    std::filesystem::path data_;
};

}  // namespace lantern::fuzz
