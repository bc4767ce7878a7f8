#pragma once
// "{0}"-style message formatting.  Patterns come from code and from story tables, so a
// malformed one ("{", "{2}" with two arguments, "{0:x}" for text) must not throw: it is
// logged as a warning and shown as it is.  Arguments are formatted by fmt: numbers in
// their shortest form, bool as "true"/"false" (pass text where "True" is wanted).
#include <fmt/format.h>

#include <string>
#include <string_view>

namespace lantern {

namespace detail {
void ReportFormatFailure(std::string_view pattern, std::string_view reason);
}  // namespace detail

// FormatText("恢复心力+{0}", 3) == "恢复心力+3"; "{0}/{1}" takes arguments by position.
template <typename... Args>
std::string FormatText(std::string_view pattern, const Args&... args) {
    try {
        return fmt::format(fmt::runtime(pattern), args...);
    } catch (const fmt::format_error& error) {
        detail::ReportFormatFailure(pattern, error.what());
        return std::string(pattern);
    }
}

}  // namespace lantern
