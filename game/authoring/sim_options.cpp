/*
 * Converts policy names to kinds and back, and sizes the memory window.
 */
#include "game/authoring/sim_options.h"

#include <algorithm>

namespace lantern {

std::optional<SimPolicyKind> ParseSimPolicy(std::string_view name) {
    if (name == "random") return SimPolicyKind::Random;
    if (name == "cautious") return SimPolicyKind::Cautious;
    return std::nullopt;
}

const char* SimPolicyName(SimPolicyKind kind) {
    return kind == SimPolicyKind::Cautious ? "cautious" : "random";
}

int64_t SimMemoryWindow(int64_t runs) {
    constexpr int64_t FULL_SOAK = 10000;
    constexpr int64_t WINDOW = 1000;
    // 25 runs give 2 and 9 give the minimum of 1; 9,999 give 999, just under the fixed window.
    return runs >= FULL_SOAK ? WINDOW : std::max<int64_t>(1, runs / 10);
}

}  // namespace lantern
