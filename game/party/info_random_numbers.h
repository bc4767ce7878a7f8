#pragma once
// Random numbers written into information texts.  A placeholder "{N}" (one digit N)
// asks for a number of exactly N decimal digits; the number is drawn the first time an
// item's text is shown and kept per item id, so the clue (a lock's code, say) reads the
// same on every later showing and after a save and a load.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace lantern {

class RandomSource;

using InfoRandomNumbers = std::map<std::string, int32_t>;

// Replaces every placeholder in `text` with the number kept for `id`, drawing and
// keeping one from the first placeholder's digit count when there is none yet.  A first
// placeholder "{0}" with no kept number leaves the text unchanged and keeps nothing.
// The number comes from `draws` (the game session's generator), or from this thread's
// Random without one.
std::string ReplaceRandomNumbers(std::string_view text, const std::string& id,
                                 InfoRandomNumbers& numbers, RandomSource* draws = nullptr);

}  // namespace lantern
