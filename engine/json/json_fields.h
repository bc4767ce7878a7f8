#pragma once
// How a record is declared for JSON.  Each record type gets one table of
// (key, member) pairs; the reader and the writer both walk that table in its
// order, so a record's JSON form is written down exactly once.
//
//   struct LocationInfo {
//       LocationType type = LocationType::A;
//       std::string primary;
//       std::string secondary;
//   };
//   template <>
//   struct JsonFields<LocationInfo> {
//       static constexpr auto fields = std::tuple{
//           Field("type", &LocationInfo::type),
//           Field("primary", &LocationInfo::primary),
//           Field("secondary", &LocationInfo::secondary),
//       };
//   };
//
// The key is the JSON member name; it may be any UTF-8 text ("事件ID").
// Enumerations are written as their number.  Reading accepts the number, and
// also the name when the enumeration has a JsonEnumNames table:
//
//   template <>
//   struct JsonEnumNames<LocationType> {
//       static constexpr std::array names = {EnumName("A", LocationType::A),
//                                            EnumName("C", LocationType::C)};
//   };
#include <string_view>
#include <tuple>
#include <type_traits>

namespace lantern {

// One declared member: its JSON key, where it lives in the record, and optionally a
// flag of the record that reading sets when the member was given a usable value (an
// empty text and no text at all read the same into a std::string; the flag tells them
// apart without a second pass over the document).  Writing ignores the flag.
template <typename Record, typename Member>
struct JsonField {
    std::string_view key;
    Member Record::*member;
    bool Record::*given = nullptr;
};

template <typename Record, typename Member>
constexpr JsonField<Record, Member> Field(std::string_view key, Member Record::*member) {
    return {key, member, nullptr};
}

template <typename Record, typename Member>
constexpr JsonField<Record, Member> Field(std::string_view key, Member Record::*member,
                                          bool Record::*given) {
    return {key, member, given};
}

// Specialise with `static constexpr auto fields = std::tuple{Field(...), ...};`.
template <typename Record>
struct JsonFields;

template <typename T>
concept JsonRecord = requires {
    std::tuple_size<decltype(JsonFields<T>::fields)>::value;
};

// One accepted name of an enumeration value.
template <typename Enum>
struct JsonEnumName {
    std::string_view name;
    Enum value;
};

template <typename Enum>
constexpr JsonEnumName<Enum> EnumName(std::string_view name, Enum value) {
    return {name, value};
}

// Specialise with `static constexpr std::array names = {EnumName(...), ...};`.
template <typename Enum>
struct JsonEnumNames;

template <typename T>
concept JsonNamedEnum = std::is_enum_v<T> && requires {
    JsonEnumNames<T>::names.size();
};

}  // namespace lantern
