/*
 * Copies the typed arguments into a fmt store built at run time, then formats the pattern against
 * it.
 */
#include "engine/text/format.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "engine/core/log.h"

namespace lantern {

std::string FormatTextArgs(std::string_view pattern, std::span<const FormatArg> args) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    // The second count is for named arguments, and none are added here.
    store.reserve(args.size(), 0);
    // The visit hands fmt the type actually held.
    for (const FormatArg& arg : args)
        std::visit([&store](const auto& value) { store.push_back(value); }, arg.value);
    try {
        return fmt::vformat(fmt::string_view(pattern.data(), pattern.size()), store);
    } catch (const fmt::format_error& error) {
        Log::Warning("Malformed text pattern \"" + std::string(pattern) + "\": " + error.what());
        return std::string(pattern);
    }
}

}  // namespace lantern
