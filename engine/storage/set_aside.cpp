/*
 * Builds a time-stamped name next to the original, tries numbered variants until one is free, then
 * renames.
 */
#include "engine/storage/set_aside.h"

#include <cerrno>
#include <system_error>

#include "engine/core/local_time.h"
#include "engine/storage/file_operations.h"
#include "engine/storage/file_queries.h"

namespace lantern {

std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path,
                                              std::string_view label, std::string& error) {
    const std::string base =
        path.filename().string() + "." + std::string(label) + "-" + LocalTimeText("%Y%m%d-%H%M%S");
    // Staying in the parent folder spares the rename from crossing file systems, which it cannot
    // do.
    std::filesystem::path target = path.parent_path() / base;
    // Two damaged versions in one second each keep their own name.
    for (int n = 2; AnythingAt(target); ++n) {
        // Names run from the bare base through "-2" up to "-1000"; if that last one is taken too,
        // n is 1001 and the search gives up.
        if (n > 1000) {
            error = "no free name beside " + path.string();
            return std::nullopt;
        }
        target = path.parent_path() / (base + "-" + std::to_string(n));
    }
    if (CurrentFileOperations().Rename(path.c_str(), target.c_str()) != 0) {
        error = "cannot rename " + path.string() + " to " + target.filename().string() + ": " +
                std::generic_category().message(errno);
        return std::nullopt;
    }
    // Clears any reason left in the caller's string by an earlier failure.
    error.clear();
    return target;
}

}  // namespace lantern
