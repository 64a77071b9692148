#include "platform/realtime/RedisKeys.h"

#include "platform/redis/RedisNameEscape.h"

namespace realtime {

RedisKeys::RedisKeys(std::string_view appId) : prefix_("rt:" + Escape(appId)) {}

std::string RedisKeys::Escape(std::string_view name) {
    return redis::EscapeName(name);
}

std::string RedisKeys::Presence(std::string_view userId) const {
    return prefix_ + ":presence:" + Escape(userId);
}

std::string RedisKeys::Room(std::string_view room, std::string_view part) const {
    return RoomChannel(room) + ":" + std::string(part);
}

std::string RedisKeys::Actor(std::string_view userId, std::string_view room) const {
    return prefix_ + ":actor:" + Escape(userId) + ":" + Escape(room);
}

std::string RedisKeys::RoomChannel(std::string_view room) const {
    return prefix_ + ":room:" + Escape(room);
}

}  // namespace realtime
