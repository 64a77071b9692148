/*
 * Validates message JSON from other players or from storage before it becomes records. Both Read
 * functions go through FromObject, which checks sizes and number ranges on the parsed JSON before
 * converting any field. A single message that fails is refused with a reason, while a list drops
 * its bad elements and keeps the rest.
 */
#include "online/MessageData.h"

#include <cstdint>
#include <ctime>

namespace online {

namespace {

using shared::Json;

// Checks one present key: a string within max bytes, or an integer in the int range.
bool StringFits(const Json& object, const char* key, std::size_t max, std::string* why) {
    // An absent key passes; only a present one must be a string. The limit counts bytes, so
    // accented letters in UTF-8 use more than one each.
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_string()) {
        if (why) *why = std::string(key) + " is not a text";
        return false;
    }
    if (it->get_ref<const std::string&>().size() > max) {
        if (why) *why = std::string(key) + " is too long";
        return false;
    }
    return true;
}

bool IntFits(const Json& object, const char* key, std::string* why) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    bool ok = false;
    // The unsigned case comes first because is_number_integer is also true for unsigned values,
    // and one above the signed 64-bit range would wrap to a negative and could pass. So 3000000000
    // is refused here, and -5 is checked in the second branch. Fractions and quoted numbers match
    // neither and fail.
    if (it->is_number_unsigned()) {
        ok = it->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX);
    } else if (it->is_number_integer()) {
        ok = it->get<std::int64_t>() >= INT32_MIN && it->get<std::int64_t>() <= INT32_MAX;
    }
    if (!ok && why) *why = std::string(key) + " is not an integer";
    return ok;
}

std::optional<MessageData> FromObject(const Json& j, std::string* why) {
    if (!j.is_object()) {
        if (why) *why = "not a JSON object";
        return std::nullopt;
    }
    // The checks stop at the first failure, so the reason names one key.
    if (!StringFits(j, "text", MessageData::kMaxTextBytes, why) ||
        !StringFits(j, "time", MessageData::kMaxTimeBytes, why) ||
        !StringFits(j, "senderNick", MessageData::kMaxNameBytes, why) ||
        !StringFits(j, "receiverNick", MessageData::kMaxNameBytes, why) ||
        !IntFits(j, "senderId", why) || !IntFits(j, "receiverId", why) ||
        !IntFits(j, "type", why)) {
        return std::nullopt;
    }
    MessageData m;
    shared::FromJson(j, m);
    return m;
}

}  // namespace

std::optional<MessageData> MessageData::Read(std::string_view json, std::string* why) {
    auto parsed = shared::ParseJson(json);
    if (!parsed) {
        if (why) *why = parsed.error();
        return std::nullopt;
    }
    return FromObject(parsed.value(), why);
}

std::optional<MessagesData> MessagesData::Read(std::string_view json) {
    auto parsed = shared::ParseJson(json);
    // Text that is not a JSON object gives nullopt, but an object without a messages array gives
    // an empty list, so callers can tell the two apart.
    if (!parsed || !parsed->is_object()) return std::nullopt;
    MessagesData out;
    auto it = parsed->find("messages");
    if (it == parsed->end() || !it->is_array()) return out;
    for (const auto& element : *it) {
        if (auto m = FromObject(element, nullptr)) out.messages.push_back(std::move(*m));
    }
    return out;
}

std::string LocalTimeText() {
    const std::time_t now = std::time(nullptr);
    // localtime_r fills this local struct instead of the static one that localtime shares between
    // callers.
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[64];
    const std::size_t n = std::strftime(buffer, sizeof buffer, "%d/%m/%Y %H:%M:%S", &local);
    return std::string(buffer, n);
}

}  // namespace online
