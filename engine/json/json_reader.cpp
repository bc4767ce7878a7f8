/*
 * Converts single parsed JSON values to text, bools, numbers and floats, and holds the untemplated
 * half of JsonReader. A converter returns false and leaves its output alone when a value has no
 * conversion; the finite-number readers also record a warning through ReadContext, whose chain of
 * path steps supplies the place. Parallel runs gather warnings in contexts of their own, merged
 * once all runs have ended. JsonReader tries StartRowwise first and falls back to ParseRoot, which
 * parses the whole document and keeps its root for a second read.
 */
#include "engine/json/json_reader.h"

#include <string>
#include <system_error>
#include <thread>

#include "engine/core/helper_threads.h"
#include "engine/core/log.h"
#include "engine/storage/file_read.h"

namespace lantern {

static_assert(READ_SPARE_CAPACITY >= JSON_READ_PADDING,
              "whole-file reads leave the padding the parser reads in place");
namespace json_detail {
namespace {

// Only A to Z change; the bytes of a multi-byte UTF-8 character pass through, so accented letters
// still compare by exact case.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool TextIsTrue(std::string_view text) {
    return EqualsIgnoreAsciiCase(text, "true");
}
bool TextIsFalse(std::string_view text) {
    return EqualsIgnoreAsciiCase(text, "false");
}

}  // namespace

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

// simdjson reports a whole number as UINT64 only when it exceeds the signed range, so
// 9223372036854775808 needs that case while 12 arrives as INT64. The type switch has already
// settled what value_unsafe would otherwise check.
bool ReadText(element value, std::string& out) {
    switch (value.type()) {
        case element_type::STRING: {
            std::string_view text;
            if (value.get_string().get(text) != simdjson::SUCCESS) return false;
            out.assign(text.data(), text.size());
            return true;
        }
        case element_type::INT64:
            // The append helpers add to what is there, so text from an earlier read must go first.
            out.clear();
            AppendInteger(out, value.get_int64().value_unsafe());
            return true;
        case element_type::UINT64:
            out.clear();
            AppendInteger(out, value.get_uint64().value_unsafe());
            return true;
        case element_type::DOUBLE:
            out.clear();
            AppendShortest(out, value.get_double().value_unsafe());
            return true;
        case element_type::BOOL:
            out = value.get_bool().value_unsafe() ? "true" : "false";
            return true;
        default:
            return false;
    }
}

bool ReadBool(element value, bool& out) {
    switch (value.type()) {
        case element_type::BOOL:
            out = value.get_bool().value_unsafe();
            return true;
        // Other texts are refused, not tried as numbers: the number 1 gives true, but the text "1"
        // has no bool value.
        case element_type::STRING: {
            const std::string_view text = value.get_string().value_unsafe();
            if (TextIsTrue(text) || TextIsFalse(text)) {
                out = TextIsTrue(text);
                return true;
            }
            return false;
        }
        default: {
            double number = 0;
            if (value.is_number() && ReadNumber(value, number)) {
                out = number != 0;
                return true;
            }
            return false;
        }
    }
}

AnyNumber ReadAnyNumber(element value) {
    AnyNumber number;
    switch (value.type()) {
        case element_type::INT64:
            number.kind = AnyNumber::Kind::Signed;
            number.signedValue = value.get_int64().value_unsafe();
            break;
        case element_type::UINT64:
            number.kind = AnyNumber::Kind::Unsigned;
            number.unsignedValue = value.get_uint64().value_unsafe();
            break;
        case element_type::DOUBLE:
            number.kind = AnyNumber::Kind::Floating;
            number.floatingValue = value.get_double().value_unsafe();
            break;
        case element_type::STRING: {
            const std::string_view text = value.get_string().value_unsafe();
            // Integer parsing comes first because a double rounds whole numbers beyond 2^53:
            // 9007199254740993 would become 9007199254740992.
            if (ParseIntegerText(text, number.signedValue)) {
                number.kind = AnyNumber::Kind::Signed;
            } else if (ParseNumberText(text, number.floatingValue)) {
                number.kind = AnyNumber::Kind::Floating;
            }
            break;
        }
        default:
            break;
    }
    return number;
}

bool ReadNumber(element value, double& out) {
    const AnyNumber number = ReadAnyNumber(value);
    switch (number.kind) {
        case AnyNumber::Kind::Signed:
            out = static_cast<double>(number.signedValue);
            return true;
        case AnyNumber::Kind::Unsigned:
            out = static_cast<double>(number.unsignedValue);
            return true;
        case AnyNumber::Kind::Floating:
            out = number.floatingValue;
            return true;
        case AnyNumber::Kind::None:
            break;
    }
    return false;
}

// The path links each step to the one outside it, so the steps are collected innermost first and
// written in reverse. An empty key marks a list position. Steps "rows", 3, "rate" give
// `rows[3].rate`; an empty path gives `(root)`.
void ReadContext::Refuse(std::string_view what) {
    std::vector<const Step*> steps;
    for (const Step* step = path; step; step = step->outer)
        steps.push_back(step);
    std::string place;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        const Step& step = **it;
        if (step.key.empty()) {
            place += '[';
            AppendInteger(place, static_cast<std::uint64_t>(step.index));
            place += ']';
        } else {
            if (!place.empty()) place += '.';
            place.append(step.key);
        }
    }
    warnings.push_back((place.empty() ? std::string("(root)") : place) + ": " + std::string(what));
}

size_t ReaderThreads(size_t count) {
    return PassThreads(count, RECORDS_PER_THREAD);
}

// Run 0 stays on the calling thread, so `runs` needs one helper fewer. All helpers are joined
// before returning, which lets `read` capture the caller's locals by reference. `read` must not
// throw: an exception in a helper, or one passing unjoined helpers here, ends the program.
void RunInParallel(size_t runs, const std::function<void(size_t)>& read) {
    std::vector<std::thread> helpers;
    size_t run = 1;
    try {
        for (; run < runs; ++run)
            helpers.emplace_back(read, run);
    } catch (const std::system_error&) {
        // No thread to be had: the remaining runs are read here.
    }
    // A failed thread start leaves `run` at the run that got no thread. With 4 runs and a failure
    // at 2, the caller reads 2, 3 and then 0; if all started, this loop does nothing.
    for (size_t rest = run; rest < runs; ++rest)
        read(rest);
    if (runs > 0) read(0);
    for (std::thread& helper : helpers)
        helper.join();
}

// Merging goes by run, not by finishing time, so runs over consecutive rows give warnings in row
// order.
void MergeWarnings(std::vector<ReadContext>& runs, ReadContext& context) {
    for (ReadContext& run : runs) {
        for (std::string& warning : run.warnings)
            context.warnings.push_back(std::move(warning));
    }
}

// A value that is no number at all fails without a warning; only a number that is not finite gets
// one.
bool ReadFiniteNumber(element value, double& out, ReadContext& context) {
    double number = 0;
    if (!ReadNumber(value, number)) return false;
    if (!std::isfinite(number)) {
        context.Refuse("not a finite number");
        return false;
    }
    out = number;
    return true;
}

bool ReadFiniteFloat(element value, float& out, ReadContext& context) {
    double number = 0;
    if (!ReadFiniteNumber(value, number, context)) return false;
    const float narrowed = ClampToFloat(number);
    // A finite double can still be too large once narrowed: 1e39 exceeds the float maximum of
    // about 3.4e38.
    if (!std::isfinite(narrowed)) {
        context.Refuse("beyond the range of a 32-bit float");
        return false;
    }
    out = narrowed;
    return true;
}

// The view points into the parser's document, so it must be used before that parser parses again.
bool ReadEnumName(element value, std::string_view& name) {
    return value.get_string().get(name) == simdjson::SUCCESS;
}

}  // namespace json_detail

namespace {

// Tells only two kinds apart, which suffices because ParseRoot is asked for nothing but an array
// or an object.
const char* KindName(simdjson::dom::element_type type) {
    return type == simdjson::dom::element_type::ARRAY ? "an array" : "an object";
}

}  // namespace

void LogJsonWarnings(std::string_view source, const std::vector<std::string>& warnings) {
    for (const std::string& warning : warnings)
        Log::Warning(std::string(source) + ": " + warning + "; read as absent");
}

// Returning false leaves the last results in place, since the ParseRoot call that follows clears
// them. Returning true drops the kept root, because the row splitter is handed the same parser_.
bool JsonReader::StartRowwise(JsonText json) {
    if (!json.Padded() || json.View().size() < rowwiseMinimum_) return false;
    error_.clear();
    warnings_.clear();
    hasRoot_ = false;
    return true;
}

bool JsonReader::ParseRoot(JsonText json, simdjson::dom::element_type expected,
                           simdjson::dom::element& root) {
    error_.clear();
    warnings_.clear();
    // lastRoot_ refers to the document inside parser_, which the next parse overwrites. Dropping
    // it first means that a failed parse, or a root of the wrong kind, leaves ReadArrayAgain
    // nothing stale to read.
    hasRoot_ = false;
    // Text without spare capacity behind it is copied into the parser's own padded
    // buffer, kept for the next read; padded text is read in place, which saves a copy
    // (and its page faults) of a table of tens of megabytes.
    const std::string_view text = json.View();
    const simdjson::error_code code =
        parser_.parse(text.data(), text.size(), !json.Padded()).get(root);
    if (code != simdjson::SUCCESS) {
        error_ = std::string("invalid JSON: ") + simdjson::error_message(code);
        return false;
    }
    if (root.type() != expected) {
        error_ = std::string("expected ") + KindName(expected) + " at the root of the JSON text";
        return false;
    }
    lastRoot_ = root;
    hasRoot_ = true;
    return true;
}

}  // namespace lantern
