#include "game/authoring/sim_options.h"

namespace lantern {

std::optional<SimPolicyKind> ParseSimPolicy(std::string_view name) {
    if (name == "random") return SimPolicyKind::Random;
    if (name == "cautious") return SimPolicyKind::Cautious;
    return std::nullopt;
}

const char* SimPolicyName(SimPolicyKind kind) {
    return kind == SimPolicyKind::Cautious ? "cautious" : "random";
}

}  // namespace lantern
