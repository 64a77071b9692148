#pragma once

#include <string>
#include <string_view>

namespace realtime {

// Key and channel names of one application on a broker that others may share:
//   rt:<app>:presence:<user>            a connected user (expires unless refreshed)
//   rt:<app>:room:<room>:<part>         a room's structures (players, info, objects, ...)
//   rt:<app>:room:<room>                the room's event channel
//   rt:<app>:actor:<user>:<room>        the user's own actor in the room (only that user may
//                                       touch it on a broker with access control)
// The application id, user ids and room names go through redis::EscapeName, so no user or
// room name can reach a key of another application or of another kind.
class RedisKeys {
  public:
    explicit RedisKeys(std::string_view appId);

    static std::string Escape(std::string_view name);

    const std::string& prefix() const { return prefix_; }
    std::string Presence(std::string_view userId) const;
    std::string Room(std::string_view room, std::string_view part) const;
    std::string RoomChannel(std::string_view room) const;
    std::string Actor(std::string_view userId, std::string_view room) const;

  private:
    std::string prefix_;  // "rt:<app>"
};

}  // namespace realtime
