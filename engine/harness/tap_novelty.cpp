#include "engine/harness/tap_novelty.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/text/utf.h"
#include "engine/ui/label.h"

namespace lantern {

namespace {
// Numbers on a label (a clock, a date, a count, a share of HP) change while the element
// stays what it was: each run of digits reads as one '#'.
void AppendWithoutNumbers(std::string& key, const std::string& text) {
    bool inNumber = false;
    for (char c : text) {
        const bool digit = c >= '0' && c <= '9';
        if (!digit)
            key += c;
        else if (!inNumber)
            key += '#';
        inNumber = digit;
    }
}
}  // namespace

std::string TapNovelty::KeyOf(const Node& node) {
    std::string key = node.Path();
    std::vector<Label*> labels;
    node.GetComponentsInChildren<Label>(labels);
    for (const Label* label : labels) {
        // The whole text, not the characters shown so far: a typewriter reveals a page
        // a few characters a frame, and a half-typed page is the same page.
        if (!label->IsActiveAndEnabled() || label->text().empty()) continue;
        key += '\n';
        AppendWithoutNumbers(key, label->text());
    }
    return key;
}

std::string TapNovelty::Excerpt(const std::string& key, std::size_t characters) {
    const std::size_t text = key.find('\n');
    if (text == std::string::npos) return {};
    std::string excerpt(Utf16Prefix(std::string_view(key).substr(text + 1), characters));
    std::replace(excerpt.begin(), excerpt.end(), '\n', ' ');
    return excerpt;
}

int TapNovelty::Taps(const std::string& key) const {
    auto found = taps_.find(key);
    return found == taps_.end() ? 0 : found->second;
}

double TapNovelty::Weight(const std::string& key) const {
    const double worn = 1.0 + Taps(key);
    return 1.0 / (worn * worn);
}

bool TapNovelty::AnyFresh(const std::vector<std::string>& keys) const {
    return std::any_of(keys.begin(), keys.end(),
                       [this](const std::string& key) { return Taps(key) == 0; });
}

std::size_t TapNovelty::Pick(const std::vector<std::string>& keys, double unit) const {
    std::vector<double> weights;
    weights.reserve(keys.size());
    double total = 0;
    for (const std::string& key : keys)
        total += weights.emplace_back(Weight(key));
    double at = unit * total;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (at < weights[i]) return i;
        at -= weights[i];
    }
    return keys.size() - 1;  // `unit` just under 1 and the sum rounded down
}

void TapNovelty::NoteInput(uint64_t screen, const std::string& key) {
    for (Open& open : open_) {
        if (open.screenBefore != screen) {
            open.left = true;
        } else if (open.left) {
            ++taps_[open.key];
            open.inputsLeft = 0;
            continue;
        }
        --open.inputsLeft;
    }
    std::erase_if(open_, [](const Open& open) { return open.inputsLeft <= 0; });
    if (key.empty()) return;
    ++taps_[key];
    open_.push_back({key, screen, ROUND_TRIP_INPUTS, false});
}

}  // namespace lantern
