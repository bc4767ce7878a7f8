#pragma once
// The reader's per-type work: turning one simdjson DOM value into one member.
// Internal to engine/json; use JsonReader (json_reader.h).
//
// Every ReadValue returns whether it stored a value.  A JSON null, or a value
// with no conversion to the member's type, stores nothing: the member keeps the
// value it was constructed with.  Lists and maps are replaced as a whole.
#include <simdjson.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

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

template <typename Int>
bool ReadInteger(element value, Int& out) {
    const AnyNumber number = ReadAnyNumber(value);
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
bool ReadValue(element value, T& out, JsonKeyMatch match);

// The per-record tables: keys in declaration order and one reader per field.
template <JsonRecord Record>
struct RecordTable {
    static constexpr auto& fields = JsonFields<Record>::fields;
    static constexpr size_t count = std::tuple_size_v<std::remove_cvref_t<decltype(fields)>>;
    using FieldReader = void (*)(element, Record&, JsonKeyMatch);

    template <size_t I>
    static void ReadField(element value, Record& record, JsonKeyMatch match) {
        ReadValue(value, record.*(std::get<I>(fields).member), match);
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
bool ReadRecord(element value, Record& out, JsonKeyMatch match) {
    using Table = RecordTable<Record>;
    simdjson::dom::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS) return false;
    size_t hint = 0;
    for (const auto member : object) {
        const size_t index = FindKey(Table::keys.data(), Table::count, member.key, hint, match);
        if (index == Table::count) continue;  // unknown keys are ignored
        Table::readers[index](member.value, out, match);
        hint = index + 1;
    }
    return true;
}

template <typename Item>
bool ReadList(element value, std::vector<Item>& out, JsonKeyMatch match) {
    simdjson::dom::array array;
    if (value.get_array().get(array) != simdjson::SUCCESS) return false;
    out.clear();
    out.reserve(array.size());
    for (const element entry : array) {
        // Null entries, and entries of the wrong kind, are skipped.
        if constexpr (std::is_same_v<Item, bool>) {
            bool flag = false;
            if (ReadValue(entry, flag, match)) out.push_back(flag);
        } else {
            if (entry.is_null()) continue;
            out.emplace_back();
            if (!ReadValue(entry, out.back(), match)) out.pop_back();
        }
    }
    return true;
}

template <typename Map>
bool ReadMap(element value, Map& out, JsonKeyMatch match) {
    simdjson::dom::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS) return false;
    out.clear();
    for (const auto member : object) {
        typename Map::mapped_type item{};
        if (ReadValue(member.value, item, match)) {
            out.insert_or_assign(std::string(member.key), std::move(item));
        }
    }
    return true;
}

template <typename Enum>
bool ReadEnum(element value, Enum& out) {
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
    if (!ReadInteger(value, number)) return false;
    out = static_cast<Enum>(number);
    return true;
}

template <typename T>
bool ReadValue(element value, T& out, JsonKeyMatch match) {
    if constexpr (std::is_same_v<T, std::string>) {
        return ReadText(value, out);
    } else if constexpr (std::is_same_v<T, bool>) {
        return ReadBool(value, out);
    } else if constexpr (Integer<T>) {
        return ReadInteger(value, out);
    } else if constexpr (std::is_same_v<T, float>) {
        double number = 0;
        if (!ReadNumber(value, number)) return false;
        out = ClampToFloat(number);
        return true;
    } else if constexpr (std::is_same_v<T, double>) {
        return ReadNumber(value, out);
    } else if constexpr (std::is_enum_v<T>) {
        return ReadEnum(value, out);
    } else if constexpr (NamedTextValue<T>) {
        std::string text;
        if (!ReadText(value, text)) return false;
        out = T(std::move(text));
        return true;
    } else if constexpr (Optional<T>) {
        typename T::value_type item{};
        if (!ReadValue(value, item, match)) return false;
        out = std::move(item);
        return true;
    } else if constexpr (Vector<T>) {
        return ReadList(value, out, match);
    } else if constexpr (TextMap<T>) {
        return ReadMap(value, out, match);
    } else if constexpr (JsonRecord<T>) {
        return ReadRecord(value, out, match);
    } else {
        static_assert(JsonRecord<T>, "no JSON form for this member type: declare JsonFields<T>");
        return false;
    }
}

}  // namespace json_detail
}  // namespace lantern
