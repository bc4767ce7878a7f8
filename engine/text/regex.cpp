#include "engine/text/regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <utility>

#include "engine/core/log.h"
#include "engine/text/utf.h"

namespace lantern {
namespace {

std::string ErrorMessage(int code) {
    PCRE2_UCHAR buffer[256];
    pcre2_get_error_message(code, buffer, sizeof buffer);
    return reinterpret_cast<const char*>(buffer);
}

// The byte offset just after the character at pos, so a search after an empty match
// moves on by a whole character, never into the middle of one.
size_t NextCharacter(std::string_view text, size_t pos) {
    if (pos >= text.size()) return pos + 1;
    DecodeUtf8(text, pos);
    return pos;
}

// Appends group text for "$..." at template[i] (i at the "$"); returns the index after
// what was consumed, or i when the "$" is a plain character.
size_t AppendReference(std::string_view tmpl, size_t i, const RegexMatch& match, std::string& out) {
    const size_t groupCount = match.groups.size();
    if (i + 1 < tmpl.size() && tmpl[i + 1] == '$') {
        out += '$';
        return i + 2;
    }
    if (i + 1 < tmpl.size() && tmpl[i + 1] == '{') {
        const size_t close = tmpl.find('}', i + 2);
        if (close == std::string_view::npos || close == i + 2) return i;
        size_t number = 0;
        for (size_t k = i + 2; k < close; ++k) {
            if (tmpl[k] < '0' || tmpl[k] > '9' || number > groupCount) return i;
            number = number * 10 + static_cast<size_t>(tmpl[k] - '0');
        }
        if (number >= groupCount) return i;
        out += match.Group(number);
        return close + 1;
    }
    // "$12" means group 12 if it exists, else group 1 followed by "2".
    size_t number = 0;
    size_t bestEnd = i;
    size_t bestNumber = 0;
    for (size_t k = i + 1; k < tmpl.size() && tmpl[k] >= '0' && tmpl[k] <= '9'; ++k) {
        number = number * 10 + static_cast<size_t>(tmpl[k] - '0');
        if (number >= groupCount) break;
        bestEnd = k + 1;
        bestNumber = number;
    }
    if (bestEnd == i) return i;
    out += match.Group(bestNumber);
    return bestEnd;
}

}  // namespace

std::string_view RegexMatch::Group(size_t i) const {
    if (i >= groups.size() || !groups[i].matched) return {};
    return groups[i].text;
}

Regex::Regex(std::string_view pattern) : pattern_(pattern) {
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    // MATCH_INVALID_UTF: a text with broken bytes is still searched (the broken bytes just
    // never match) instead of failing the whole search.
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                          PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &errorCode, &errorOffset,
                          nullptr);
    if (code_ == nullptr) {
        Log::Error("Invalid regular expression \"" + pattern_ + "\" at offset " +
                   std::to_string(errorOffset) + ": " + ErrorMessage(errorCode));
        return;
    }
    pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE);  // optional speed-up; the interpreter works
    matchData_ = pcre2_match_data_create_from_pattern(code_, nullptr);
}

Regex::~Regex() {
    pcre2_match_data_free(matchData_);
    pcre2_code_free(code_);
}

Regex::Regex(Regex&& other) noexcept
    : pattern_(std::move(other.pattern_)),
      code_(std::exchange(other.code_, nullptr)),
      matchData_(std::exchange(other.matchData_, nullptr)) {}

Regex& Regex::operator=(Regex&& other) noexcept {
    if (this != &other) {
        pcre2_match_data_free(matchData_);
        pcre2_code_free(code_);
        pattern_ = std::move(other.pattern_);
        code_ = std::exchange(other.code_, nullptr);
        matchData_ = std::exchange(other.matchData_, nullptr);
    }
    return *this;
}

bool Regex::Search(std::string_view text, size_t start, RegexMatch& match) const {
    if (code_ == nullptr || matchData_ == nullptr || start > text.size()) return false;
    const int rc = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), start,
                               0, matchData_, nullptr);
    if (rc < 0) {
        if (rc != PCRE2_ERROR_NOMATCH) {
            Log::Warning("Regular expression \"" + pattern_ + "\" failed: " + ErrorMessage(rc));
        }
        return false;
    }
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matchData_);
    const uint32_t pairs = pcre2_get_ovector_count(matchData_);
    match.groups.resize(pairs);
    for (uint32_t i = 0; i < pairs; ++i) {
        RegexGroup& group = match.groups[i];
        // Groups past rc did not take part; their slots hold stale or unset values.
        group.matched = static_cast<int>(i) < rc && ovector[2 * i] != PCRE2_UNSET;
        group.offset = group.matched ? ovector[2 * i] : 0;
        if (group.matched) {
            group.text.assign(text.substr(ovector[2 * i], ovector[2 * i + 1] - ovector[2 * i]));
        } else {
            group.text.clear();
        }
    }
    return true;
}

bool Regex::IsMatch(std::string_view text) const {
    if (code_ == nullptr) return false;
    return pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0,
                       matchData_, nullptr) >= 0;
}

std::optional<RegexMatch> Regex::Match(std::string_view text, size_t start) const {
    RegexMatch match;
    if (!Search(text, start, match)) return std::nullopt;
    return match;
}

std::vector<RegexMatch> Regex::FindAll(std::string_view text) const {
    std::vector<RegexMatch> matches;
    RegexMatch match;
    for (size_t start = 0; Search(text, start, match);) {
        const size_t end = match.Offset() + match.Length();
        // After an empty match, step over one character or the search would find it again.
        start = match.Length() == 0 ? NextCharacter(text, end) : end;
        matches.push_back(std::move(match));
    }
    return matches;
}

std::string Regex::Replace(std::string_view text,
                           const std::function<std::string(const RegexMatch&)>& replacement) const {
    std::string out;
    size_t copied = 0;  // text before this offset is already in out
    RegexMatch match;
    for (size_t start = 0; Search(text, start, match);) {
        const size_t end = match.Offset() + match.Length();
        out.append(text.substr(copied, match.Offset() - copied));
        if (replacement) out += replacement(match);
        copied = end;
        start = match.Length() == 0 ? NextCharacter(text, end) : end;
    }
    out.append(text.substr(copied));
    return out;
}

std::string Regex::Replace(std::string_view text, std::string_view replacementTemplate) const {
    return Replace(text, [replacementTemplate](const RegexMatch& match) {
        std::string out;
        for (size_t i = 0; i < replacementTemplate.size();) {
            if (replacementTemplate[i] == '$') {
                const size_t next = AppendReference(replacementTemplate, i, match, out);
                if (next != i) {
                    i = next;
                    continue;
                }
            }
            out += replacementTemplate[i++];
        }
        return out;
    });
}

}  // namespace lantern
