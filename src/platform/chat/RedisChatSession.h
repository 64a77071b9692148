#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/chat/ChatEvent.h"
#include "platform/chat/RedisKeyspace.h"
#include "platform/redis/WakePipe.h"

struct redisContext;
struct redisReply;

namespace chat {

// One session of the networked chat client on its own thread: two connections to Redis (one
// for commands, one subscribed to the user's inbox, the joined channels and the friends'
// status channels), the user's presence key refreshed well before it expires, and the
// friends' presence read back on the same beat so a friend whose client died is seen going
// offline. Every answer goes to the sink as events; the sink is called on this thread.
//
// Wire forms (names never hold a control character, so "\n" separates). The sender of a
// private message and of a public line is the one its channel names (RedisKeyspace), which a
// broker with access control lets only that user publish on; a body naming another sender is
// dropped.
//   channel line    "<number>\n<text>", numbered by the channel's counter (the backend's);
//                   a line numbered at or below its writer's last is one seen both in the
//                   fetched history and live, and dropped
//   private message "<sender>\n<receiver>\n<text>", published to the receiver's inbox and,
//                   as the copy, to the sender's own
//   presence/status "<status>\n<message>"
class RedisChatSession {
  public:
    struct Config {
        std::string host;
        int port = 0;
        // AUTH when the password is not empty: as `user` when that is set (a broker user of
        // its own), otherwise as the broker's default user. Never reported.
        std::string user;
        std::string password;
        int timeoutMs = 3000;
        int presenceTtlMs = 15000;
        std::string appId;
        std::string userId;
    };
    using Sink = std::function<void(std::vector<ChatEvent>)>;

    RedisChatSession(Config config, Sink sink);
    ~RedisChatSession();  // stops and joins
    RedisChatSession(const RedisChatSession&) = delete;
    RedisChatSession& operator=(const RedisChatSession&) = delete;

    void Start();
    // The thread runs what was asked before, says goodbye (presence removed, Offline
    // published), closes and ends with event::Disconnected.
    void RequestStop();
    void Join();

    // Queued for the thread, run in order.
    void Subscribe(std::vector<std::string> channels, int historyLength);
    void Unsubscribe(std::vector<std::string> channels);
    void Publish(std::string channel, std::string message);
    void SendPrivate(std::string target, std::string message);
    void AddFriends(std::vector<std::string> friends);
    void RemoveFriends(std::vector<std::string> friends);
    void SetStatus(int status, std::string message);

    // How far a line's number may run ahead of the highest the channel has shown, and how
    // many writers' last numbers a channel keeps.
    static constexpr long long kMaxLineJump = 1'000'000'000;
    static constexpr std::size_t kMaxWritersKept = 1024;
    // The longest a public line waits for the backend to publish it.
    static constexpr int kOwnLineWaitMs = 1000;

  private:
    using Op = std::function<bool()>;  // false: the connection failed
    // The numbers of a joined channel's lines: the highest shown, and each writer's last.
    struct Numbers {
        long long top = 0;
        std::map<std::string, long long> lastBy;
    };
    enum class LineNumber { New, Seen, FarAhead };
    static LineNumber Accept(Numbers& numbers, const std::string& writer, long long number);

    void Enqueue(Op op);
    void Run();
    bool Open(std::string& error);
    redisContext* Dial(std::string& error);
    void Close();
    DisconnectCause Loop();
    bool RunQueued();
    bool ReadBuffered();
    void HandleReply(redisReply* reply);
    void Dispatch(const std::string& channel, const std::string& payload);
    void DispatchLine(const std::string& head, const std::string& name, const std::string& channel,
                      const std::string& payload);
    void Flush();
    void Report(ChatDebugLevel level, std::string message);

    bool SubscribeAndWait(const std::vector<std::string>& redisChannels);
    bool SendUnsubscribe(const std::vector<std::string>& redisChannels);
    bool DoSubscribe(const std::vector<std::string>& channels, int historyLength);
    bool DoUnsubscribe(const std::vector<std::string>& channels);
    bool FetchHistory(const std::string& channel, int historyLength,
                      event::SubscribedChannel& entry, Numbers& numbers);
    bool DoPublish(const std::string& channel, const std::string& message);
    bool AwaitOwnLine(const std::string& lineChannel, const std::string& message);
    bool DoPrivate(const std::string& target, const std::string& message);
    bool DoAddFriends(const std::vector<std::string>& friends);
    bool DoRemoveFriends(const std::vector<std::string>& friends);
    bool DoStatus(int status, const std::string& message);
    // The own presence refreshed, and when `publish` also announced on the status channel.
    bool WritePresence(bool publish = false);
    bool ReadFriendsPresence(const std::vector<std::string>& friends);
    void Goodbye();
    // Runs a command on the command connection; null when the connection failed. An error
    // answer is reported and returned.
    redisReply* Command(const std::vector<std::string>& args);

    const Config config_;
    const Sink sink_;
    const RedisKeyspace keys_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    redis::WakePipe wake_;
    std::mutex opsMutex_;
    std::vector<Op> ops_;

    // Owned by the thread.
    redisContext* cmd_ = nullptr;
    redisContext* sub_ = nullptr;
    std::string inboxHead_;  // the own inbox pattern without its "*"
    int status_ = 0;
    std::string statusMessage_;
    std::map<std::string, std::string> channelOf_;  // Channel() + ":" -> public channel
    std::map<std::string, Numbers> numbers_;        // Channel() + ":" -> its line numbers
    std::map<std::string, std::string> friendOf_;   // status pub/sub name -> friend id
    std::set<std::string> joining_;                 // subscriptions being set up
    std::vector<ChatEvent> outbox_;
};

}  // namespace chat
