#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/chat/ChatChannel.h"
#include "platform/chat/ChatEvent.h"
#include "platform/chat/ChatListener.h"
#include "platform/chat/ChatState.h"

namespace chat {

// A client of the chat service: public channels with history, private messages (each one
// delivered to its receiver and a copy back to its sender), friends' presence and one's own
// status. Every call is made on the main thread and returns at once; what the service answers
// is queued and handed to the listener only by Service(), which the game calls every frame.
//
// Calls other than Connect need a Connected client: otherwise, or with a name or message that
// ChatNames refuses, they return false and send nothing. True means handed to the service,
// not delivered: a private message to a user who is not connected reaches only the sender's
// copy, and nothing is stored for later.
//
// What another user sends is bounded on arrival, before it is queued: a private message, a line
// or a status message longer than ChatNames::kMaxMessageBytes (more than any client sends) is
// dropped, and while the queue holds kMaxQueuedBytes of such texts the next ones are dropped
// too, each drop reported as a warning. Service hands over at most kLinesPerService lines and
// messages per call, and stops once kServiceSlice has been spent; the rest waits for the next
// call, in order. A public channel keeps its last ChatNames::kHistoryLimit lines and a private
// one its last kPrivateLines.
//
// After Disconnect (or a lost connection) the listener gets nothing more of that session but
// the state change and OnDisconnected. Connect may be called again once Disconnected.
//
// Implementations: LocalChatClient (an in-process hub) and RedisChatClient (the network).
class ChatClient {
  public:
    static constexpr std::size_t kLinesPerService = 32;
    static constexpr std::chrono::microseconds kServiceSlice{4000};
    static constexpr std::size_t kMaxQueuedBytes = 8u << 20;
    static constexpr std::size_t kPrivateLines = 16;

    explicit ChatClient(ChatListener& listener);
    virtual ~ChatClient();
    ChatClient(const ChatClient&) = delete;
    ChatClient& operator=(const ChatClient&) = delete;

    // Starts a session as userId in the application appId. The user appears Online to its
    // friends once connected. False when not Disconnected or an id is refused.
    bool Connect(const std::string& appId, const std::string& appVersion,
                 const std::string& userId);
    // The secret of the user's own account on the service (issued with the game's login), used
    // by the next connections until replaced; empty: none. Never reported.
    void SetCredential(std::string secret) { credential_ = std::move(secret); }
    // Delivers queued callbacks, in the order the service produced them, within the budget.
    void Service();
    // Callbacks still waiting for a Service, and the lines and messages dropped on arrival.
    std::size_t queued() const;
    std::size_t droppedOnArrival() const;
    // Ends the session; OnDisconnected follows on a later Service. Harmless when not connected.
    void Disconnect();
    // Disconnect, then wait until the transport's own thread (if any) has ended.
    void StopThread();

    // Joins public channels; OnSubscribed, then up to historyLength past lines of each
    // (at most ChatNames::kHistoryLimit). Channels already joined are skipped.
    bool Subscribe(const std::vector<std::string>& channels, int historyLength = 0);
    bool Unsubscribe(const std::vector<std::string>& channels);
    // A line to every subscriber of the channel, the sender included when subscribed.
    bool PublishMessage(const std::string& channel, const std::string& message);
    // To target, and a copy back to this user (once, when target is this user).
    bool SendPrivateMessage(const std::string& target, const std::string& message);
    // Follows the presence of these user ids: OnStatusUpdate when one is (or comes) online,
    // changes status, or goes offline (disconnects, or its client dies).
    bool AddFriends(const std::vector<std::string>& friends);
    bool RemoveFriends(const std::vector<std::string>& friends);
    // One's own status as friends see it (ChatUserStatus values or a custom one).
    bool SetOnlineStatus(int status, const std::string& message = {});

    ChatState state() const { return state_; }
    bool CanChat() const { return state_ == ChatState::Connected; }
    DisconnectCause disconnectedCause() const { return cause_; }
    const std::string& appId() const { return appId_; }
    const std::string& appVersion() const { return appVersion_; }
    const std::string& userId() const { return userId_; }
    const std::string& credential() const { return credential_; }

    // Channels seen in this session (kept after it ends, until the next Connect). Private
    // channels are named by ChatNames::PrivateChannel(userId(), other).
    ChatChannel* FindChannel(const std::string& name);
    const std::map<std::string, ChatChannel>& publicChannels() const { return public_; }
    const std::map<std::string, ChatChannel>& privateChannels() const { return private_; }
    bool RemovePrivateChannel(const std::string& name) { return private_.erase(name) > 0; }

  protected:
    // Transport hooks, called on the main thread once the checks above have passed. A
    // session's answers come back through Post with that session's number.
    // StartSession must end in event::Connected or event::Disconnected; EndSession (also
    // called for a session still connecting) in event::Disconnected.
    virtual void StartSession(std::uint64_t session) = 0;
    virtual void EndSession() = 0;
    // Waits for the transport's thread, if any, to end.
    virtual void JoinTransport() {}
    virtual void SendSubscribe(const std::vector<std::string>& channels, int historyLength) = 0;
    virtual void SendUnsubscribe(const std::vector<std::string>& channels) = 0;
    virtual void SendPublish(const std::string& channel, const std::string& message) = 0;
    virtual void SendPrivate(const std::string& target, const std::string& message) = 0;
    virtual void SendAddFriends(const std::vector<std::string>& friends) = 0;
    virtual void SendRemoveFriends(const std::vector<std::string>& friends) = 0;
    virtual void SendStatus(int status, const std::string& message) = 0;

    // Thread-safe: queues answers for the next Service. Answers of an older session are
    // dropped there.
    void Post(std::uint64_t session, ChatEvent event);
    void Post(std::uint64_t session, std::vector<ChatEvent> events);

  private:
    struct Queued {
        std::uint64_t session = 0;
        ChatEvent event;
    };
    struct FriendState {
        int status;
        std::string message;
    };

    bool Accepts(const ChatEvent& e) const;
    // Under queueMutex_: the event as it may be queued (too long a text left out), or false.
    bool Admit(ChatEvent& e);
    // Under queueMutex_: the first queued event, or only its first `lines` lines.
    Queued TakeFront(std::size_t lines);
    void Deliver(ChatEvent& e);
    template <class F>
    void Call(const char* what, F&& f);

    ChatListener& listener_;
    ChatState state_ = ChatState::Disconnected;
    DisconnectCause cause_ = DisconnectCause::None;
    std::uint64_t session_ = 0;
    std::string appId_;
    std::string appVersion_;
    std::string userId_;
    std::string credential_;
    std::map<std::string, ChatChannel> public_;
    std::map<std::string, ChatChannel> private_;
    std::map<std::string, FriendState> friends_;  // last status handed to the listener

    mutable std::mutex queueMutex_;
    std::deque<Queued> queue_;
    std::size_t queuedBytes_ = 0;  // the texts of the queued lines and messages
    std::size_t dropped_ = 0;      // dropped on arrival since the last report
    std::size_t droppedTotal_ = 0;
    // False once the client is destroyed, so a listener may destroy it from a callback.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace chat
