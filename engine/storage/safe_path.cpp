#include "engine/storage/safe_path.h"

namespace lantern {

std::optional<std::filesystem::path> ResolveInsideRoot(const std::filesystem::path& root,
                                                       std::string_view relativePath) {
    if (root.empty() || relativePath.empty() || relativePath.front() == '/') return std::nullopt;
    // Content written on Windows may use "\" or "C:"; both are refused outright rather
    // than interpreted, so "..\\x" cannot mean one thing here and another there.
    if (relativePath.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) {
        return std::nullopt;
    }
    std::filesystem::path joined = root;
    size_t start = 0;
    while (start <= relativePath.size()) {
        size_t end = relativePath.find('/', start);
        if (end == std::string_view::npos) end = relativePath.size();
        std::string_view part = relativePath.substr(start, end - start);
        if (part == "..") return std::nullopt;
        // "a//b" and "./a" name the same file as "a/b"; skip the empty and "." parts.
        if (!part.empty() && part != ".") joined /= std::filesystem::path(std::string(part));
        start = end + 1;
    }
    if (joined == root) return std::nullopt;  // nothing but separators and dots
    return joined;
}

}  // namespace lantern
