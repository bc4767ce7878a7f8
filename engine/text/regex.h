#pragma once
// Regular expressions over UTF-8 text, through PCRE2 in UTF mode with Unicode classes, so
// that "\d", "\w" and ranges such as "[\x{4e00}-\x{9fff}]" work on Chinese text (std::regex
// works on bytes and gets them wrong).  A pattern is compiled once; matching reuses one
// match buffer, so a Regex is used by one thread at a time.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;

namespace lantern {

struct RegexGroup {
    bool matched = false;  // an optional group that took no part in the match is unmatched
    size_t offset = 0;     // byte offset in the searched text
    std::string text;
};

struct RegexMatch {
    std::vector<RegexGroup> groups;  // groups[0] is the whole match

    size_t Offset() const { return groups[0].offset; }
    size_t Length() const { return groups[0].text.size(); }
    const std::string& Value() const { return groups[0].text; }
    // The text of group i; empty when unmatched or when there is no such group.
    std::string_view Group(size_t i) const;
};

class Regex {
public:
    // An invalid pattern is logged as an error; the Regex then matches nothing.
    explicit Regex(std::string_view pattern);
    ~Regex();
    Regex(Regex&& other) noexcept;
    Regex& operator=(Regex&& other) noexcept;
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    bool IsValid() const { return code_ != nullptr; }
    const std::string& Pattern() const { return pattern_; }

    bool IsMatch(std::string_view text) const;
    // The first match at or after byte offset start.
    std::optional<RegexMatch> Match(std::string_view text, size_t start = 0) const;
    // Every match, left to right, without overlaps.
    std::vector<RegexMatch> FindAll(std::string_view text) const;

    // Replaces every match with what the callback returns for it.
    std::string Replace(std::string_view text,
                        const std::function<std::string(const RegexMatch&)>& replacement) const;
    // Replaces every match with a template: "$1" or "${1}" is a group's text (the longest
    // group number that exists), "$$" is "$"; anything else is copied as it is.
    std::string Replace(std::string_view text, std::string_view replacementTemplate) const;

private:
    // Fills match from the last successful search; returns false when there was none.
    bool Search(std::string_view text, size_t start, RegexMatch& match) const;

    std::string pattern_;
    pcre2_real_code_8* code_ = nullptr;
    pcre2_real_match_data_8* matchData_ = nullptr;
};

}  // namespace lantern
