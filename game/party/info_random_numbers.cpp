#include "game/party/info_random_numbers.h"

#include "engine/core/random.h"
#include "engine/text/regex.h"

namespace lantern {
namespace {

const Regex& Placeholder() {
    static const Regex pattern(R"(\{(\d)\})");
    return pattern;
}

// 10^(digits-1) … 10^digits - 1; digits is 1 to 9, so the top end fits in 32 bits.
int32_t DrawNumberOfDigits(int digits, RandomSource* draws) {
    int32_t low = 1;
    for (int i = 1; i < digits; ++i)
        low *= 10;
    const int64_t highExclusive = static_cast<int64_t>(low) * 10;
    // Random::Range takes an int upper bound; 10^9 fits.
    const auto high = static_cast<int32_t>(highExclusive);
    return draws ? draws->Range(low, high) : Random::Range(low, high);
}

}  // namespace

std::string ReplaceRandomNumbers(std::string_view text, const std::string& id,
                                 InfoRandomNumbers& numbers, RandomSource* draws) {
    if (text.empty()) return std::string(text);
    std::optional<RegexMatch> first = Placeholder().Match(text);
    if (!first) return std::string(text);
    int32_t number = 0;
    if (auto kept = numbers.find(id); kept != numbers.end()) {
        number = kept->second;
    } else {
        // \d matches any Unicode decimal digit in UTF mode; only ASCII 1-9 ask for a draw.
        const std::string_view digit = first->Group(1);
        if (digit.size() != 1 || digit[0] < '1' || digit[0] > '9') return std::string(text);
        number = DrawNumberOfDigits(digit[0] - '0', draws);
        numbers[id] = number;
    }
    const std::string replacement = std::to_string(number);
    return Placeholder().Replace(text, [&](const RegexMatch&) { return replacement; });
}

}  // namespace lantern
