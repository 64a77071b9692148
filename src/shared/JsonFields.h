#pragma once

// One field list per record drives both reading and writing JSON.
//
//   struct Point {
//       int x = 0;
//       std::string name;
//       SHARED_JSON_RECORD(Point, x, name)
//   };
//
// Reading is forgiving, because the text comes from the network: a missing key, a null or a
// value of the wrong JSON type leaves the field at its zero value, and unknown keys are
// ignored. Writing puts the keys in the order of the list.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "shared/Result.h"

namespace shared {

using Json = nlohmann::ordered_json;

template <class C, class M>
struct JsonField {
    std::string_view key;
    M C::*member;
};
// Spelled out for compilers without deduction for aggregates (clang before 17).
template <class C, class M>
JsonField(std::string_view, M C::*) -> JsonField<C, M>;

template <class T>
concept JsonRecord = requires {
    T::JsonFields();
};

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class F>
void ForEachField(auto&& record, F&& fn) {
    using T = std::remove_cvref_t<decltype(record)>;
    std::apply([&](const auto&... field) { (fn(field.key, record.*(field.member)), ...); },
               T::JsonFields());
}

inline int ReadInt(const Json& j) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(hi) ? static_cast<int>(v) : 0;
    }
    if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        return v >= lo && v <= hi ? static_cast<int>(v) : 0;
    }
    if (j.is_number_float()) {
        // Some serialisers write whole numbers as 3.0; anything else is not an integer.
        double v = j.get<double>();
        return std::isfinite(v) && std::trunc(v) == v && v >= lo && v <= hi ? static_cast<int>(v)
                                                                            : 0;
    }
    return 0;
}

// A float widened to double prints as 0.10000000149011612; going through the float's shortest
// decimal text writes 0.1 and still reads back to the same float.
inline double FloatAsWritten(float value) {
    if (!std::isfinite(value)) return 0.0;
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc{}) return value;
    double widened = value;
    std::from_chars(buffer, end, widened);
    return widened;
}

}  // namespace json_detail

// Reads j into out; out ends at its zero value where j does not fit.
template <class T>
void FromJson(const Json& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        out = j.is_boolean() ? j.get<bool>() : false;
    } else if constexpr (std::is_same_v<T, int>) {
        out = json_detail::ReadInt(j);
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(json_detail::ReadInt(j));
    } else if constexpr (std::is_floating_point_v<T>) {
        out = j.is_number() ? j.get<T>() : T{};
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = j.is_string() ? j.get<std::string>() : std::string{};
    } else if constexpr (json_detail::IsVector<T>::value) {
        out.clear();
        if (j.is_array()) {
            out.reserve(j.size());
            for (const auto& element : j) {
                typename T::value_type item{};
                FromJson(element, item);
                out.push_back(std::move(item));
            }
        }
    } else if constexpr (JsonRecord<T>) {
        out = T{};
        if (!j.is_object()) return;
        json_detail::ForEachField(out, [&](std::string_view key, auto& member) {
            auto it = j.find(key);
            if (it != j.end()) FromJson(*it, member);
        });
    } else {
        static_assert(sizeof(T) == 0, "type has no JSON form");
    }
}

template <class T>
Json ToJson(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<int>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return json_detail::FloatAsWritten(value);
    } else if constexpr (json_detail::IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& item : value) array.push_back(ToJson(item));
        return array;
    } else if constexpr (JsonRecord<T>) {
        Json object = Json::object();
        json_detail::ForEachField(value, [&](std::string_view key, const auto& member) {
            object[std::string(key)] = ToJson(member);
        });
        return object;
    } else {
        return Json(value);
    }
}

// Parses text without throwing; malformed text is an error result.
inline Result<Json> ParseJson(std::string_view text) {
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return Result<Json>::Fail("malformed JSON");
    return Result<Json>::Ok(std::move(j));
}

// Text of a JSON value; bytes that are not UTF-8 are replaced rather than thrown on.
inline std::string DumpJson(const Json& j, int indent = -1) {
    return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// Compact (indent -1) or indented JSON text of a record, list or value.
template <class T>
std::string WriteJson(const T& value, int indent = -1) {
    return DumpJson(ToJson(value), indent);
}

// Reads a record (or a list of records) from text. Malformed text, or text of the wrong
// shape at the top (not an object for a record, not an array for a list), is an error.
template <class T>
Result<T> ReadJson(std::string_view text) {
    auto parsed = ParseJson(text);
    if (!parsed) return Result<T>::Fail(parsed.error());
    if constexpr (JsonRecord<T>) {
        if (!parsed->is_object()) return Result<T>::Fail("JSON text is not an object");
    } else if constexpr (json_detail::IsVector<T>::value) {
        if (!parsed->is_array()) return Result<T>::Fail("JSON text is not an array");
    }
    T value{};
    FromJson(parsed.value(), value);
    return Result<T>::Ok(std::move(value));
}

}  // namespace shared

// Field-list macros: SHARED_JSON_RECORD(Type, field...) defines Type::JsonFields(), the one
// list of (key, member) pairs, keys spelt exactly as the members.
#define SHARED_JSON_PARENS ()
#define SHARED_JSON_EXPAND(...) \
    SHARED_JSON_EXPAND3(SHARED_JSON_EXPAND3(SHARED_JSON_EXPAND3(SHARED_JSON_EXPAND3(__VA_ARGS__))))
#define SHARED_JSON_EXPAND3(...) \
    SHARED_JSON_EXPAND2(SHARED_JSON_EXPAND2(SHARED_JSON_EXPAND2(SHARED_JSON_EXPAND2(__VA_ARGS__))))
#define SHARED_JSON_EXPAND2(...) \
    SHARED_JSON_EXPAND1(SHARED_JSON_EXPAND1(SHARED_JSON_EXPAND1(SHARED_JSON_EXPAND1(__VA_ARGS__))))
#define SHARED_JSON_EXPAND1(...) __VA_ARGS__
#define SHARED_JSON_FOR_EACH(macro, ...) \
    __VA_OPT__(SHARED_JSON_EXPAND(SHARED_JSON_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define SHARED_JSON_FOR_EACH_HELPER(macro, a1, ...) \
    macro(a1) __VA_OPT__(, SHARED_JSON_FOR_EACH_AGAIN SHARED_JSON_PARENS(macro, __VA_ARGS__))
#define SHARED_JSON_FOR_EACH_AGAIN() SHARED_JSON_FOR_EACH_HELPER
#define SHARED_JSON_FIELD_ENTRY(m) \
    ::shared::JsonField {          \
#m, &JsonSelf_::m          \
    }

#define SHARED_JSON_RECORD(Type, ...)                                                       \
    static constexpr auto JsonFields() {                                                    \
        using JsonSelf_ = Type;                                                             \
        return std::make_tuple(SHARED_JSON_FOR_EACH(SHARED_JSON_FIELD_ENTRY, __VA_ARGS__)); \
    }
