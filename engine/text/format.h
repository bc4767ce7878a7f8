#pragma once
// "{0}"-style message formatting.  Patterns come from code and from story tables, so a
// malformed one ("{", "{2}" with two arguments, "{0:x}" for text) must not throw: it is
// logged as a warning and shown as it is.  Arguments are formatted by fmt: numbers in
// their shortest form, bool as "true"/"false" (pass text where "True" is wanted).
// The arguments are passed on as plain values, so fmt stays inside the engine.
#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace lantern {

// One argument of FormatText, by value (numbers) or by view (text, valid for the call).
struct FormatArg {
    using Value =
        std::variant<bool, char, long long, unsigned long long, float, double, std::string_view>;

    FormatArg(bool flag) : value(flag) {}
    FormatArg(char character) : value(character) {}
    template <std::signed_integral T>
    requires(!std::same_as<T, char>) FormatArg(T number) : value(static_cast<long long>(number)) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>) FormatArg(T number)
        : value(static_cast<unsigned long long>(number)) {}
    FormatArg(float number) : value(number) {}
    FormatArg(double number) : value(number) {}
    FormatArg(const char* text) : value(std::string_view(text)) {}
    FormatArg(std::string_view text) : value(text) {}
    FormatArg(const std::string& text) : value(std::string_view(text)) {}

    Value value;
};

// The pattern filled with the arguments, or the pattern itself (logged) when malformed.
std::string FormatTextArgs(std::string_view pattern, std::span<const FormatArg> args);

// FormatText("恢复心力+{0}", 3) == "恢复心力+3"; "{0}/{1}" takes arguments by position.
template <typename... Args>
std::string FormatText(std::string_view pattern, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatTextArgs(pattern, list);
}

}  // namespace lantern
