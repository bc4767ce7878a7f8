/*
 * Formats the current time with localtime_r, which fills the caller's own tm, so concurrent
 * callers share no result buffer.
 */
#include "engine/core/local_time.h"

#include <ctime>

namespace lantern {

std::string LocalTimeText(const char* pattern) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    const size_t length = std::strftime(text, sizeof text, pattern, &local);
    return std::string(text, length);
}

}  // namespace lantern
