#pragma once
// The shape of a record's JSON form, taken from its JsonFields declaration (the one the
// game reads the table with): keys, value kinds, the names of enumerations, which keys
// nest records.  The authors' tools that describe or convert a table (the editors'
// schemas, the spreadsheet round trip) work from it, so they follow the declarations.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/json_fields.h"
#include "engine/json/json_named_text.h"
#include "engine/json/json_types.h"

namespace lantern {

struct JsonShape {
    enum class Kind {
        Text,
        Integer,
        Number,
        Bool,
        Enum,       // a number, or one of `names` (their values in `values`)
        NamedText,  // text that names one of `names`; any other text reads as the default
        Record,
        List,
        Map,
    };
    struct Member {
        std::string_view key;
        bool tracked = false;  // the record notes whether it was given (the game relies on it)
        std::shared_ptr<const JsonShape> shape;
    };

    Kind kind = Kind::Text;
    bool optional = false;  // a std::optional: null, or absent, means none
    std::vector<std::string_view> names;
    std::vector<std::int64_t> values;
    std::vector<Member> members;            // Record
    std::shared_ptr<const JsonShape> item;  // List, Map
};

template <typename T>
JsonShape ShapeOf();

namespace json_detail {

template <typename Record>
JsonShape RecordShape() {
    JsonShape shape;
    shape.kind = JsonShape::Kind::Record;
    constexpr auto& fields = JsonFields<Record>::fields;
    std::apply(
        [&](const auto&... field) {
            (shape.members.push_back(
                 {field.key, field.given != nullptr,
                  std::make_shared<const JsonShape>(
                      ShapeOf<std::remove_cvref_t<decltype(std::declval<Record&>().*
                                                           (field.member))>>())}),
             ...);
        },
        fields);
    return shape;
}

}  // namespace json_detail

template <typename T>
JsonShape ShapeOf() {
    using namespace json_detail;
    JsonShape shape;
    if constexpr (std::is_same_v<T, std::string>) {
        shape.kind = JsonShape::Kind::Text;
    } else if constexpr (std::is_same_v<T, bool>) {
        shape.kind = JsonShape::Kind::Bool;
    } else if constexpr (Integer<T>) {
        shape.kind = JsonShape::Kind::Integer;
    } else if constexpr (std::is_floating_point_v<T>) {
        shape.kind = JsonShape::Kind::Number;
    } else if constexpr (std::is_enum_v<T>) {
        shape.kind = JsonShape::Kind::Enum;
        if constexpr (JsonNamedEnum<T>) {
            for (const auto& entry : JsonEnumNames<T>::names) {
                shape.names.push_back(entry.name);
                shape.values.push_back(static_cast<std::int64_t>(entry.value));
            }
        }
    } else if constexpr (NamedTextValue<T>) {
        shape.kind = JsonShape::Kind::NamedText;
        using Enum = decltype(std::declval<T>().Kind());
        for (const auto& entry : JsonEnumNames<Enum>::names)
            shape.names.push_back(entry.name);
    } else if constexpr (Optional<T>) {
        shape = ShapeOf<typename T::value_type>();
        shape.optional = true;
    } else if constexpr (Vector<T>) {
        shape.kind = JsonShape::Kind::List;
        shape.item = std::make_shared<const JsonShape>(ShapeOf<typename T::value_type>());
    } else if constexpr (TextMap<T>) {
        shape.kind = JsonShape::Kind::Map;
        shape.item = std::make_shared<const JsonShape>(ShapeOf<typename T::mapped_type>());
    } else {
        static_assert(JsonRecord<T>, "no JSON form for this member type: declare JsonFields<T>");
        shape = RecordShape<T>();
    }
    return shape;
}

}  // namespace lantern
