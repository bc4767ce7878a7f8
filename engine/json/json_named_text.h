#pragma once
// NamedText<Enum>: a table value that is one of a few names ("Back", "Must", …), read
// as the enumeration it names and kept with its text as written, for messages.
//
//   enum class Nature { Ordinary, Back, Must };
//   template <>
//   struct JsonEnumNames<Nature> {
//       static constexpr std::array names = {EnumName("Back", Nature::Back),
//                                            EnumName("Must", Nature::Must)};
//       static constexpr Nature otherwise = Nature::Ordinary;  // any other text
//   };
//   NamedText<Nature> nature = "Back";   // nature.Kind() == Nature::Back
//
// Unlike a plain enumeration member, the names compare exactly (a story table's
// "back" is not "Back"), numeric text is a name like any other, and any text that is
// not a name reads as `otherwise`.  The reader takes the value as text (a number as its
// decimal text); the writer writes the text.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/json/json_fields.h"

namespace lantern {

template <typename Enum>
concept JsonTextEnum = JsonNamedEnum<Enum> && requires {
    { JsonEnumNames<Enum>::otherwise } -> std::convertible_to<Enum>;
};

template <JsonTextEnum Enum>
class NamedText {
public:
    NamedText() = default;
    NamedText(std::string text) : text_(std::move(text)), kind_(KindOf(text_)) {}
    NamedText(const char* text) : NamedText(std::string(text)) {}
    NamedText(std::string_view text) : NamedText(std::string(text)) {}

    Enum Kind() const { return kind_; }
    const std::string& Text() const { return text_; }
    bool empty() const { return text_.empty(); }

    friend bool operator==(const NamedText& a, std::string_view b) { return a.text_ == b; }
    friend bool operator==(const NamedText& a, Enum b) { return a.kind_ == b; }

    static Enum KindOf(std::string_view text) {
        for (const auto& entry : JsonEnumNames<Enum>::names) {
            if (entry.name == text) return entry.value;
        }
        return JsonEnumNames<Enum>::otherwise;
    }

private:
    std::string text_;
    Enum kind_ = JsonEnumNames<Enum>::otherwise;
};

namespace json_detail {
template <typename T>
struct IsNamedTextT : std::false_type {};
template <typename Enum>
struct IsNamedTextT<NamedText<Enum>> : std::true_type {};
template <typename T>
concept NamedTextValue = IsNamedTextT<T>::value;
}  // namespace json_detail

}  // namespace lantern
