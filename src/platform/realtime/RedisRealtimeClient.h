#pragma once

#include <memory>

#include "platform/realtime/RealtimeClientBase.h"

namespace realtime {

class RedisLink;

// The networked client, on a Redis broker (hiredis), with a background thread of its own.
// Settings: "services.redis_host" and "services.redis_port" (127.0.0.1:6379 by default),
// "services.redis_password" (the broker's default user, used only without a credential of the
// player's own: with one, the client connects as the broker user named by its user id),
// "realtime.app_id" (every key and channel is under it; "regatta" by default) and
// "realtime.regions" (comma-separated region codes, "eu" by default).
//
// On the broker: a room is a few structures changed only by one broker function (loaded by the
// backend; every write of the client goes through such a function), so a join or make is atomic and
// a room never holds more than its maximum; the room's events and value streams travel on its
// channel; presence is a key per user that expires unless refreshed, and a room member whose
// heartbeat stops is dropped (and announced as leaving) after a few seconds. Names are escaped into
// keys as RedisKeys describes. On a broker with access control each player's user reaches only the
// rooms whose name holds its id, and the room function acts only for the actor the caller owns
// (RedisKeys::Actor, which only that user may touch), so the opponent cannot make this game leave
// or speak for it; what comes from the room is still checked for form and for its owner, never
// trusted to address objects of another player, and a room event counts only when the room's
// structures bear it out (RedisLink), so a member's game cannot announce what the room function
// never did.
class RedisRealtimeClient : public RealtimeClientBase {
  public:
    explicit RedisRealtimeClient(engine::Game& game);
    ~RedisRealtimeClient() override;

  protected:
    void DoConnect(EventTag tag, const std::string& userId) override;
    void DoConnectToRegion(EventTag tag, const std::string& code) override;
    void DoDisconnect(EventTag tag) override;
    void DoFindFriends(EventTag tag, const std::vector<std::string>& userIds) override;
    void DoJoinOrCreate(EventTag tag, const std::string& room, const RoomOptions& options,
                        const std::string& nickName) override;
    void DoLeaveRoom(EventTag tag) override;
    void DoSetNickName(EventTag tag, const std::string& nickName) override;
    void DoCreateObject(EventTag tag, const ObjectRecord& object) override;
    void DoDestroyObjects(EventTag tag, const std::vector<int>& viewIds) override;
    void DoSendStream(EventTag tag, int viewId, const std::vector<StreamValue>& values) override;

  private:
    std::shared_ptr<RedisLink> link_;
};

}  // namespace realtime
