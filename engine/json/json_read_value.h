#pragma once
// The reader's per-type work: turning one simdjson DOM value into one member.
// Internal to engine/json; use JsonReader (json_reader.h).
//
// Every ReadValue returns whether it stored a value.  A JSON null, or a value
// with no conversion to the member's type, stores nothing: the member keeps the
// value it was constructed with.  Lists and maps are replaced as a whole.
#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/json/json_fields.h"
#include "engine/json/json_named_text.h"
#include "engine/json/json_number.h"
#include "engine/json/json_types.h"

namespace lantern {

// How JSON member names are matched with declared keys.
enum class JsonKeyMatch {
    Exact,            // byte for byte
    IgnoreAsciiCase,  // A-Z equal a-z; other bytes (Chinese text) byte for byte
};

namespace json_detail {

using simdjson::dom::element;
using simdjson::dom::element_type;

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);

// Finds the declared key for a member name, or returns `count`.  Rows usually
// list their members in declaration order, so the search starts at `hint` (the
// slot after the previous match) and costs one comparison in the common case.
// An exact match wins over a case-insensitive one, which then goes to the first
// declared key, so the result never depends on the order of the members.
inline size_t FindKey(const std::string_view* keys, size_t count, std::string_view name,
                      size_t hint, JsonKeyMatch match) {
    for (size_t step = 0, i = hint < count ? hint : 0; step < count; ++step) {
        const std::string_view key = keys[i];
        if (key.size() == name.size() && std::memcmp(key.data(), name.data(), key.size()) == 0) {
            return i;
        }
        if (++i == count) i = 0;
    }
    if (match == JsonKeyMatch::IgnoreAsciiCase) {
        for (size_t i = 0; i < count; ++i) {
            if (keys[i].size() == name.size() && EqualsIgnoreAsciiCase(keys[i], name)) return i;
        }
    }
    return count;
}

// One read in progress: how keys match, where in the document it is, and the values it
// refused as absent (a number that is not finite), each named by its place, for the
// caller to report.  The path is a chain of steps kept on the stack by PathScope, each
// a view into the parsed document: every member read adds one, so it costs two stores
// and no allocation; the place is written out only when something is refused.
struct ReadContext {
    struct Step {
        std::string_view key;  // a member name, or empty for a list position
        size_t index = 0;
        const Step* outer = nullptr;
    };
    JsonKeyMatch match = JsonKeyMatch::Exact;
    const Step* path = nullptr;  // the innermost step; nullptr at the root
    std::vector<std::string> warnings;

    // Adds "<place>: <what>", the place written as `[3].事件选项1.successProbability`.
    void Refuse(std::string_view what);
};

// Keeps a member or list position on the path while its value is read.  A context
// copied for another thread shares the steps of the scopes around the copy, which must
// outlive it.
class PathScope {
public:
    PathScope(ReadContext& context, std::string_view key)
        : context_(context), step_{key, 0, context.path} {
        context_.path = &step_;
    }
    PathScope(ReadContext& context, size_t index)
        : context_(context), step_{{}, index, context.path} {
        context_.path = &step_;
    }
    ~PathScope() { context_.path = step_.outer; }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    ReadContext& context_;
    ReadContext::Step step_;
};

// Scalars.  Defined in json_reader.cpp; they hold the conversion rules.
bool ReadText(element value, std::string& out);
bool ReadBool(element value, bool& out);
bool ReadNumber(element value, double& out);  // any number or numeric text, as a double
bool ReadEnumName(element value, std::string_view& name);  // the text of a string value

// A number as the document holds it, so that large integers stay exact.
struct AnyNumber {
    enum class Kind { None, Signed, Unsigned, Floating } kind = Kind::None;
    std::int64_t signedValue = 0;
    std::uint64_t unsignedValue = 0;
    double floatingValue = 0;
};
AnyNumber ReadAnyNumber(element value);  // a number, numeric text, or None

// A number that is not finite ("nan", "inf" as text) or beyond the float range means
// nothing a table could intend: it is refused, so the field keeps its default.
bool ReadFiniteNumber(element value, double& out, ReadContext& context);
bool ReadFiniteFloat(element value, float& out, ReadContext& context);

template <typename Int>
bool ReadInteger(element value, Int& out, ReadContext& context) {
    const AnyNumber number = ReadAnyNumber(value);
    if (number.kind == AnyNumber::Kind::Floating && !std::isfinite(number.floatingValue)) {
        context.Refuse("not a finite number");
        return false;
    }
    switch (number.kind) {
        case AnyNumber::Kind::Signed:
            out = ClampToInteger<Int>(number.signedValue);
            return true;
        case AnyNumber::Kind::Unsigned:
            out = ClampToInteger<Int>(number.unsignedValue);
            return true;
        case AnyNumber::Kind::Floating:
            out = ClampToInteger<Int>(number.floatingValue);
            return true;
        case AnyNumber::Kind::None:
            break;
    }
    return false;
}

template <typename T>
bool ReadValue(element value, T& out, ReadContext& context);

// The per-record tables: keys in declaration order and one reader per field.
template <JsonRecord Record>
struct RecordTable {
    static constexpr auto& fields = JsonFields<Record>::fields;
    static constexpr size_t count = std::tuple_size_v<std::remove_cvref_t<decltype(fields)>>;
    using FieldReader = void (*)(element, Record&, ReadContext&);

    template <size_t I>
    static void ReadField(element value, Record& record, ReadContext& context) {
        constexpr auto& field = std::get<I>(fields);
        const bool stored = ReadValue(value, record.*(field.member), context);
        if constexpr (field.given != nullptr) {
            if (stored) record.*(field.given) = true;
        }
    }

    template <size_t... I>
    static constexpr std::array<std::string_view, count> MakeKeys(std::index_sequence<I...>) {
        return {std::get<I>(fields).key...};
    }
    template <size_t... I>
    static constexpr std::array<FieldReader, count> MakeReaders(std::index_sequence<I...>) {
        return {&ReadField<I>...};
    }

    static constexpr std::array<std::string_view, count> keys =
        MakeKeys(std::make_index_sequence<count>{});
    static constexpr std::array<FieldReader, count> readers =
        MakeReaders(std::make_index_sequence<count>{});
};

template <JsonRecord Record>
bool ReadRecord(element value, Record& out, ReadContext& context) {
    using Table = RecordTable<Record>;
    simdjson::dom::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS) return false;
    size_t hint = 0;
    for (const auto member : object) {
        const size_t index =
            FindKey(Table::keys.data(), Table::count, member.key, hint, context.match);
        if (index == Table::count) continue;  // unknown keys are ignored
        PathScope at(context, member.key);
        Table::readers[index](member.value, out, context);
        hint = index + 1;
    }
    return true;
}

// A table of thousands of rows is read by several threads, each one run of rows straight
// into its place in `out`; the parsed document is only read, so they share it.  The rows
// and warnings come out as a read on one thread would give them.
inline constexpr size_t PARALLEL_MIN_RECORDS = 2048;
inline constexpr size_t RECORDS_PER_THREAD = 1024;

// How many threads read `count` records: one per RECORDS_PER_THREAD, at most
// kMaxHelperThreads (engine/core/helper_threads.h), one in a build without threads.
size_t ReaderThreads(size_t count);
// Calls read(0) … read(runs - 1), on helper threads and this one, and returns when all
// are done.  Runs no thread could be started for are done on this one.
void RunInParallel(size_t runs, const std::function<void(size_t)>& read);
// Appends the warnings of each run's context to `context`'s, in run order.
void MergeWarnings(std::vector<ReadContext>& runs, ReadContext& context);

template <typename Item>
void ReadRecordsInParallel(simdjson::dom::array array, std::vector<Item>& out,
                           ReadContext& context) {
    std::vector<element> entries;
    entries.reserve(array.size());
    for (const element entry : array)
        entries.push_back(entry);
    const size_t count = entries.size();
    out.clear();
    out.resize(count);
    std::vector<unsigned char> kept(count, 0);
    const size_t threads = ReaderThreads(count);
    std::vector<ReadContext> contexts(threads, ReadContext{context.match, context.path, {}});
    auto readRun = [&](size_t run) {
        ReadContext& runContext = contexts[run];
        for (size_t i = count * run / threads, end = count * (run + 1) / threads; i < end; ++i) {
            if (entries[i].is_null()) continue;
            PathScope at(runContext, i);
            kept[i] = ReadValue(entries[i], out[i], runContext) ? 1 : 0;
        }
    };
    RunInParallel(threads, readRun);
    MergeWarnings(contexts, context);
    // Skipped entries (nulls, values of another kind) leave no row behind.
    size_t written = 0;
    for (size_t i = 0; i < count; ++i) {
        if (!kept[i]) continue;
        if (written != i) out[written] = std::move(out[i]);
        ++written;
    }
    out.resize(written);
}

template <typename Item>
bool ReadList(element value, std::vector<Item>& out, ReadContext& context) {
    simdjson::dom::array array;
    if (value.get_array().get(array) != simdjson::SUCCESS) return false;
    if constexpr (JsonRecord<Item>) {
        if (array.size() >= PARALLEL_MIN_RECORDS) {
            ReadRecordsInParallel(array, out, context);
            return true;
        }
    }
    out.clear();
    out.reserve(array.size());
    size_t position = 0;
    for (const element entry : array) {
        PathScope at(context, position++);
        // Null entries, and entries of the wrong kind, are skipped.
        if constexpr (std::is_same_v<Item, bool>) {
            bool flag = false;
            if (ReadValue(entry, flag, context)) out.push_back(flag);
        } else {
            if (entry.is_null()) continue;
            out.emplace_back();
            if (!ReadValue(entry, out.back(), context)) out.pop_back();
        }
    }
    return true;
}

template <typename Map>
bool ReadMap(element value, Map& out, ReadContext& context) {
    simdjson::dom::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS) return false;
    out.clear();
    for (const auto member : object) {
        PathScope at(context, member.key);
        typename Map::mapped_type item{};
        if (ReadValue(member.value, item, context)) {
            out.insert_or_assign(std::string(member.key), std::move(item));
        }
    }
    return true;
}

template <typename Enum>
bool ReadEnum(element value, Enum& out, ReadContext& context) {
    using Underlying = std::underlying_type_t<Enum>;
    if constexpr (JsonNamedEnum<Enum>) {
        std::string_view name;
        if (ReadEnumName(value, name)) {
            for (const auto& entry : JsonEnumNames<Enum>::names) {
                if (entry.name == name) {
                    out = entry.value;
                    return true;
                }
            }
            for (const auto& entry : JsonEnumNames<Enum>::names) {
                if (EqualsIgnoreAsciiCase(entry.name, name)) {
                    out = entry.value;
                    return true;
                }
            }
            // Not a name: numeric text such as "1" is still read below.
        }
    }
    Underlying number{};
    if (!ReadInteger(value, number, context)) return false;
    out = static_cast<Enum>(number);
    return true;
}

template <typename T>
bool ReadValue(element value, T& out, ReadContext& context) {
    if constexpr (std::is_same_v<T, std::string>) {
        return ReadText(value, out);
    } else if constexpr (std::is_same_v<T, bool>) {
        return ReadBool(value, out);
    } else if constexpr (Integer<T>) {
        return ReadInteger(value, out, context);
    } else if constexpr (std::is_same_v<T, float>) {
        return ReadFiniteFloat(value, out, context);
    } else if constexpr (std::is_same_v<T, double>) {
        return ReadFiniteNumber(value, out, context);
    } else if constexpr (std::is_enum_v<T>) {
        return ReadEnum(value, out, context);
    } else if constexpr (NamedTextValue<T>) {
        std::string text;
        if (!ReadText(value, text)) return false;
        out = T(std::move(text));
        return true;
    } else if constexpr (Optional<T>) {
        typename T::value_type item{};
        if (!ReadValue(value, item, context)) return false;
        out = std::move(item);
        return true;
    } else if constexpr (Vector<T>) {
        return ReadList(value, out, context);
    } else if constexpr (TextMap<T>) {
        return ReadMap(value, out, context);
    } else if constexpr (JsonRecord<T>) {
        return ReadRecord(value, out, context);
    } else {
        static_assert(JsonRecord<T>, "no JSON form for this member type: declare JsonFields<T>");
        return false;
    }
}

}  // namespace json_detail
}  // namespace lantern
