#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/realtime/RedisKeys.h"
#include "platform/realtime/ServiceEvent.h"

struct redisContext;
struct redisReply;

namespace realtime {

// The background thread of the Redis client and its two broker connections (one for
// commands, one for the room's channel). Requests are queued to the thread and carried out in
// order; what the broker says goes to the sink, from the thread. Every broker call has a
// time-out, so neither the thread nor the destructor can hang on a dead broker.
class RedisLink {
  public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 6379;
        std::string appId;
        std::string password;  // the broker's default user, when Connect gives no credential
        std::vector<std::string> regions{"eu"};
        std::chrono::milliseconds timeout{2000};     // connect and every call
        std::chrono::milliseconds memberTtl{10000};  // a room member without heartbeat is dropped
        std::chrono::milliseconds heartbeat{2000};
        // A user without refresh is offline: a game gone for a few seconds is seen offline.
        std::chrono::seconds presenceTtl{6};
        std::chrono::seconds presenceRefresh{2};
    };
    using Sink = std::function<void(EventTag, ServiceEvent)>;
    // The most objects this game takes from one member of its room (a game makes one boat).
    static constexpr std::size_t kMaxObjectsPerMember = 8;

    // The link runs on its own thread, which holds it until the thread ends.
    static std::shared_ptr<RedisLink> Start(Options options, Sink sink);
    // Returns at once: the sink is never called again, and the thread leaves the room and the
    // presence behind (each broker call bounded by the time-out) and then ends, on its own.
    void Stop();
    ~RedisLink();
    RedisLink(const RedisLink&) = delete;
    RedisLink& operator=(const RedisLink&) = delete;

    // With a credential, both connections authenticate as the broker user named userId.
    void Connect(EventTag tag, const std::string& userId, const std::string& credential = {});
    void ConnectToRegion(EventTag tag);
    void Disconnect(EventTag tag);
    void FindFriends(EventTag tag, const std::vector<std::string>& userIds);
    void Join(EventTag tag, const std::string& room, int maxPlayers, const std::string& nickName);
    void Leave(EventTag tag);
    void SetNickName(EventTag tag, const std::string& nickName);
    void CreateObject(EventTag tag, const ObjectRecord& object);
    void DestroyObjects(EventTag tag, const std::vector<int>& viewIds);
    void SendStream(EventTag tag, int viewId, const std::vector<StreamValue>& values);

  private:
    RedisLink(Options options, Sink sink);
    using Clock = std::chrono::steady_clock;
    struct ReplyDeleter {
        void operator()(redisReply* r) const;
    };
    using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

    void Enqueue(std::function<void()> work);
    void Run();
    void FlushStreams();

    // Thread only, from here on.
    void OnConnect(EventTag tag, const std::string& userId, const std::string& credential);
    void OnConnectToRegion(EventTag tag);
    void OnDisconnect(EventTag tag);
    void OnFindFriends(EventTag tag, const std::vector<std::string>& userIds);
    void OnJoin(EventTag tag, const std::string& room, int maxPlayers, const std::string& nickName);
    void OnRoomEvent(EventTag tag, const std::string& op, std::vector<std::string> operands);
    void OnSendStream(EventTag tag, int viewId, const std::vector<StreamValue>& values);

    bool LiveSession(EventTag tag) const;
    bool InThisRoom(EventTag tag) const;
    redisContext* Open();
    Reply Command(const std::vector<std::string>& args);
    // The room function (BrokerFunctions on the backend) on this room's structures.
    Reply RoomFunction(const std::string& op, const std::vector<std::string>& operands);
    bool Subscribe(const std::string& channel);
    void Unsubscribe(const std::string& channel);
    void DrainSubscriber();
    void OnChannelMessage(const redisReply& r);
    bool BorneOut(const ServiceEvent& event);
    void LeaveRoomNow();
    void LoseRoom();
    void RefreshPresence();
    void RemovePresence();
    void Timers();
    void WaitForWork();
    // Ends the session on a broker failure and reports it (once).
    void Fail(DisconnectCause cause, const std::string& what);
    void CloseAll();
    void Report(EventTag tag, ServiceEvent event);
    void Diagnostic(bool error, const std::string& text);

    Options options_;
    std::mutex sinkMutex_;
    Sink sink_;  // empty once stopped
    RedisKeys keys_;

    std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
    struct PendingStream {
        EventTag tag;
        int viewId = 0;
        std::vector<StreamValue> values;
    };
    // The newest unsent record per object, and whether a flush waits in queue_.
    std::vector<PendingStream> pendingStreams_;
    bool streamsQueued_ = false;
    std::vector<PendingStream> sending_;  // thread only
    bool stop_ = false;
    int wakeFd_ = -1;

    // Owned by the thread.
    redisContext* cmd_ = nullptr;
    redisContext* sub_ = nullptr;
    EventTag session_{};  // room 0; session 0 when there is none
    bool connected_ = false;
    bool onMaster_ = false;
    std::string userId_;
    std::string credential_;
    bool inRoom_ = false;
    EventTag roomTag_{};
    std::string room_;
    std::string channel_;
    int actor_ = 0;
    std::uint64_t joinSeq_ = 0;
    // The room's members as this game knows them (the own actor included), with the views of
    // the objects each holds.
    std::map<int, std::set<int>> objectsOf_;
    Clock::time_point nextBeat_{};
    Clock::time_point nextPresence_{};
};

}  // namespace realtime
