#pragma once
// Writes records declared with JsonFields (json_fields.h) as indented JSON:
//
//   {
//     "name": "墨川",
//     "scores": [
//       1,
//       2
//     ],
//     "flags": {},
//     "tool": null
//   }
//
// Two spaces per level, one member per line, "\n" line ends, no final newline.
// Every declared field is written, in declaration order.  An empty optional is
// null; an enumeration is its number; a float or double is its shortest
// round-trip text with a decimal point ("3.0", "0.1", "1e+20"); a non-finite one
// is written as the text "NaN", "Infinity" or "-Infinity", which the reader turns
// back into the same number (JSON itself has no such numbers).  Text is UTF-8 as
// it is; only quotes, backslashes and control characters are escaped.  Maps are
// objects with their keys in sorted order (unordered maps too, so that the same
// data always gives the same file).
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/json/json_fields.h"
#include "engine/json/json_named_text.h"
#include "engine/json/json_types.h"

namespace lantern {

template <typename T>
std::string WriteJson(const T& value);
// The same on one line, with no white space between the parts (small values kept in
// the settings store).
template <typename T>
std::string WriteJsonCompact(const T& value);

namespace json_detail {

// The text-level pieces; the templates below decide what to write.
class JsonTextWriter {
public:
    explicit JsonTextWriter(std::string& out, bool compact = false)
        : out_(out), compact_(compact) {}

    void Null() { out_ += "null"; }
    void Bool(bool value) { out_ += value ? "true" : "false"; }
    void Integer(std::int64_t value);
    void Unsigned(std::uint64_t value);
    void Float(float value);
    void Double(double value);
    void Text(std::string_view text);

    // Containers: Open, then Next before each item (Key after it for objects), then Close.
    void Open(char bracket);
    void Next(bool first);
    void Key(std::string_view key);
    void Close(char bracket, bool empty);

private:
    void NewLine();

    std::string& out_;
    bool compact_ = false;
    int depth_ = 0;
};

template <typename T>
void WriteValue(JsonTextWriter& writer, const T& value);

template <typename Map>
void WriteMap(JsonTextWriter& writer, const Map& map) {
    std::vector<const typename Map::value_type*> entries;
    entries.reserve(map.size());
    for (const auto& entry : map)
        entries.push_back(&entry);
    if constexpr (!std::is_same_v<Map, std::map<std::string, typename Map::mapped_type>>) {
        std::sort(entries.begin(), entries.end(),
                  [](const auto* a, const auto* b) { return a->first < b->first; });
    }
    writer.Open('{');
    for (size_t i = 0; i < entries.size(); ++i) {
        writer.Next(i == 0);
        writer.Key(entries[i]->first);
        WriteValue(writer, entries[i]->second);
    }
    writer.Close('}', entries.empty());
}

template <JsonRecord Record>
void WriteRecord(JsonTextWriter& writer, const Record& record) {
    constexpr auto& fields = JsonFields<Record>::fields;
    constexpr size_t count = std::tuple_size_v<std::remove_cvref_t<decltype(fields)>>;
    writer.Open('{');
    [&]<size_t... I>(std::index_sequence<I...>) {
        ((writer.Next(I == 0), writer.Key(std::get<I>(fields).key),
          WriteValue(writer, record.*(std::get<I>(fields).member))),
         ...);
    }
    (std::make_index_sequence<count>{});
    writer.Close('}', count == 0);
}

template <typename T>
void WriteValue(JsonTextWriter& writer, const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        writer.Text(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        writer.Bool(value);
    } else if constexpr (Integer<T> && std::is_signed_v<T>) {
        writer.Integer(value);
    } else if constexpr (Integer<T>) {
        writer.Unsigned(value);
    } else if constexpr (std::is_same_v<T, float>) {
        writer.Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        writer.Double(value);
    } else if constexpr (std::is_enum_v<T>) {
        WriteValue(writer, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (NamedTextValue<T>) {
        writer.Text(value.Text());
    } else if constexpr (Optional<T>) {
        if (value) {
            WriteValue(writer, *value);
        } else {
            writer.Null();
        }
    } else if constexpr (Vector<T>) {
        writer.Open('[');
        bool first = true;
        for (const auto& item : value) {
            writer.Next(first);
            first = false;
            WriteValue(writer, static_cast<const typename T::value_type&>(item));
        }
        writer.Close(']', value.empty());
    } else if constexpr (TextMap<T>) {
        WriteMap(writer, value);
    } else if constexpr (JsonRecord<T>) {
        WriteRecord(writer, value);
    } else {
        static_assert(JsonRecord<T>, "no JSON form for this member type: declare JsonFields<T>");
    }
}

}  // namespace json_detail

template <typename T>
std::string WriteJson(const T& value) {
    std::string out;
    json_detail::JsonTextWriter writer(out);
    json_detail::WriteValue(writer, value);
    return out;
}

template <typename T>
std::string WriteJsonCompact(const T& value) {
    std::string out;
    json_detail::JsonTextWriter writer(out, true);
    json_detail::WriteValue(writer, value);
    return out;
}

}  // namespace lantern
