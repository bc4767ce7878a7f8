#pragma once
// The member types the JSON reader and writer understand, as type traits.
// Shared by both so that they always agree on what a type means in JSON.
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/heap_optional.h"

namespace lantern::json_detail {

template <typename T>
struct IsOptionalT : std::false_type {};
template <typename T>
struct IsOptionalT<std::optional<T>> : std::true_type {};
template <typename T>
struct IsOptionalT<HeapOptional<T>> : std::true_type {};
template <typename T>
concept Optional = IsOptionalT<T>::value;

template <typename T>
struct IsVectorT : std::false_type {};
template <typename T, typename A>
struct IsVectorT<std::vector<T, A>> : std::true_type {};
template <typename T>
concept Vector = IsVectorT<T>::value;

// Maps keyed by text are JSON objects whose member names are the keys.
template <typename T>
struct IsTextMapT : std::false_type {};
template <typename T, typename C, typename A>
struct IsTextMapT<std::map<std::string, T, C, A>> : std::true_type {};
template <typename T, typename H, typename E, typename A>
struct IsTextMapT<std::unordered_map<std::string, T, H, E, A>> : std::true_type {};
template <typename T>
concept TextMap = IsTextMapT<T>::value;

template <typename T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool>;

}  // namespace lantern::json_detail
