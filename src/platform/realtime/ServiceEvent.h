#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/realtime/RealtimeTypes.h"
#include "platform/realtime/Stream.h"

namespace realtime {

// A networked object as the room keeps it, so games that join later make it too.
struct ObjectRecord {
    int viewId = 0;
    int ownerActor = 0;
    std::string templateName;
    engine::Vec3 position{0};
    engine::Quat rotation{1, 0, 0, 0};
    int group = 0;
};

// What a service implementation reports to the client's queue (from any thread).
namespace service {
struct LowLevelConnected {};
struct RegionList {
    std::vector<Region> regions;
};
struct ConnectedToMaster {};
struct Disconnected {
    DisconnectCause cause = DisconnectCause::None;
};
struct FriendList {
    std::vector<FriendInfo> friends;
};
struct JoinedRoom {
    std::string room;
    bool created = false;
    int localActor = 0;
    std::vector<Player> players;  // every member, this game's player included
    std::vector<ObjectRecord> objects;
};
struct JoinFailed {
    int code = 0;
    std::string message;
};
// This game is out of its room: left by the game itself (a notice), or dropped by the service
// (missed heartbeats).
struct LeftRoom {};

struct PlayerEntered {
    Player player;
};
struct PlayerLeft {
    int actor = 0;
};
struct NickChanged {
    int actor = 0;
    std::string nickName;
};
struct ObjectCreated {
    ObjectRecord object;
};
// Empty viewIds: every object of the owner.
struct ObjectsDestroyed {
    int ownerActor = 0;
    std::vector<int> viewIds;
};
// A diagnostic line of a background thread, written to the game's log on the main thread.
struct LogLine {
    bool error = false;
    std::string text;
};
struct StreamRecord {
    int viewId = 0;
    int ownerActor = 0;
    std::vector<StreamValue> values;
};
}  // namespace service

using ServiceEvent =
    std::variant<service::LowLevelConnected, service::RegionList, service::ConnectedToMaster,
                 service::Disconnected, service::FriendList, service::JoinedRoom,
                 service::JoinFailed, service::LeftRoom, service::PlayerEntered,
                 service::PlayerLeft, service::NickChanged, service::ObjectCreated,
                 service::ObjectsDestroyed, service::StreamRecord, service::LogLine>;

// Which connection (session) and which room visit an event belongs to; events of an ended
// session or room are dropped when they come out of the queue.
struct EventTag {
    std::uint64_t session = 0;
    std::uint64_t room = 0;  // 0: not about a room
};

// View ids are the owner's actor number times this, plus a count of the owner's objects.
constexpr int ViewIdsPerActor = 1000;

}  // namespace realtime
