#include "platform/chat/ChatClient.h"

#include <algorithm>
#include <exception>
#include <set>
#include <type_traits>

#include "platform/chat/ChatNames.h"
#include "platform/engine/io/Log.h"

namespace chat {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// The ids in order, each once, or nothing when one is refused.
bool Distinct(const std::vector<std::string>& in, bool (*valid)(std::string_view),
              std::vector<std::string>& out) {
    std::set<std::string> seen;
    for (const auto& s : in) {
        if (!valid(s)) return false;
        if (seen.insert(s).second) out.push_back(s);
    }
    return true;
}

}  // namespace

ChatClient::ChatClient(ChatListener& listener) : listener_(listener) {}

ChatClient::~ChatClient() {
    *alive_ = false;
}

bool ChatClient::Connect(const std::string& appId, const std::string& appVersion,
                         const std::string& userId) {
    if (state_ != ChatState::Disconnected) return false;
    if (!ChatNames::IsValidAppId(appId) || !ChatNames::IsValidUserId(userId)) return false;
    JoinTransport();  // the previous session's thread, if it is still winding up
    ++session_;
    state_ = ChatState::Connecting;
    cause_ = DisconnectCause::None;
    appId_ = appId;
    appVersion_ = appVersion;
    userId_ = userId;
    public_.clear();
    private_.clear();
    friends_.clear();
    Post(session_, event::StateChanged{ChatState::Connecting});
    StartSession(session_);
    return true;
}

void ChatClient::Disconnect() {
    if (state_ == ChatState::Disconnected || state_ == ChatState::Disconnecting) return;
    state_ = ChatState::Disconnecting;
    Post(session_, event::StateChanged{ChatState::Disconnecting});
    EndSession();
}

void ChatClient::StopThread() {
    Disconnect();
    JoinTransport();
}

bool ChatClient::Subscribe(const std::vector<std::string>& channels, int historyLength) {
    if (!CanChat() || channels.empty()) return false;
    std::vector<std::string> names;
    if (!Distinct(channels, &ChatNames::IsValidChannel, names)) return false;
    SendSubscribe(names, std::clamp(historyLength, 0, ChatNames::kHistoryLimit));
    return true;
}

bool ChatClient::Unsubscribe(const std::vector<std::string>& channels) {
    if (!CanChat() || channels.empty()) return false;
    std::vector<std::string> names;
    if (!Distinct(channels, &ChatNames::IsValidChannel, names)) return false;
    SendUnsubscribe(names);
    return true;
}

bool ChatClient::PublishMessage(const std::string& channel, const std::string& message) {
    if (!CanChat() || !ChatNames::IsValidChannel(channel) || !ChatNames::IsValidMessage(message))
        return false;
    SendPublish(channel, message);
    return true;
}

bool ChatClient::SendPrivateMessage(const std::string& target, const std::string& message) {
    if (!CanChat() || !ChatNames::IsValidUserId(target) || !ChatNames::IsValidMessage(message))
        return false;
    SendPrivate(target, message);
    return true;
}

bool ChatClient::AddFriends(const std::vector<std::string>& friends) {
    if (!CanChat()) return false;
    std::vector<std::string> ids;
    if (!Distinct(friends, &ChatNames::IsValidUserId, ids)) return false;
    std::vector<std::string> added;
    for (const auto& id : ids) {
        if (friends_.emplace(id, FriendState{ChatUserStatus::Offline, {}}).second) {
            added.push_back(id);
        }
    }
    if (!added.empty()) SendAddFriends(added);
    return true;
}

bool ChatClient::RemoveFriends(const std::vector<std::string>& friends) {
    if (!CanChat()) return false;
    std::vector<std::string> ids;
    if (!Distinct(friends, &ChatNames::IsValidUserId, ids)) return false;
    std::vector<std::string> removed;
    for (const auto& id : ids) {
        if (friends_.erase(id) > 0) removed.push_back(id);
    }
    if (!removed.empty()) SendRemoveFriends(removed);
    return true;
}

bool ChatClient::SetOnlineStatus(int status, const std::string& message) {
    if (!CanChat() || !ChatNames::IsValidMessage(message)) return false;
    SendStatus(status, message);
    return true;
}

ChatChannel* ChatClient::FindChannel(const std::string& name) {
    if (auto it = public_.find(name); it != public_.end()) return &it->second;
    if (auto it = private_.find(name); it != private_.end()) return &it->second;
    return nullptr;
}

void ChatClient::Post(std::uint64_t session, ChatEvent event) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(Queued{session, std::move(event)});
}

void ChatClient::Post(std::uint64_t session, std::vector<ChatEvent> events) {
    std::lock_guard lock(queueMutex_);
    for (auto& e : events) queue_.push_back(Queued{session, std::move(e)});
}

void ChatClient::Service() {
    std::vector<Queued> batch;
    {
        std::lock_guard lock(queueMutex_);
        batch.swap(queue_);
    }
    const auto alive = alive_;
    for (auto& q : batch) {
        if (q.session != session_ || !Accepts(q.event)) continue;
        Deliver(q.event);
        if (!*alive) return;
    }
}

// What a session still hands over in each state: after Disconnect only its end.
bool ChatClient::Accepts(const ChatEvent& e) const {
    if (std::holds_alternative<event::StateChanged>(e) || std::holds_alternative<event::Debug>(e))
        return true;
    switch (state_) {
        case ChatState::Disconnected:
            return false;
        case ChatState::Connecting:
            return std::holds_alternative<event::Connected>(e) ||
                   std::holds_alternative<event::Disconnected>(e);
        case ChatState::Connected:
            return !std::holds_alternative<event::Connected>(e);
        case ChatState::Disconnecting:
            return std::holds_alternative<event::Disconnected>(e);
    }
    return false;
}

// A listener that throws loses its own callback only, never the rest of the batch.
template <class F>
void ChatClient::Call(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& ex) {
        engine::Debug::LogError(std::string("chat listener failed in ") + what + ": " + ex.what());
    } catch (...) {
        engine::Debug::LogError(std::string("chat listener failed in ") + what);
    }
}

void ChatClient::Deliver(ChatEvent& e) {
    std::visit(
        Overloaded{
            [&](event::StateChanged& s) {
                Call("OnChatStateChange", [&] { listener_.OnChatStateChange(s.state); });
            },
            [&](event::Connected&) {
                state_ = ChatState::Connected;
                Call("OnChatStateChange", [&] { listener_.OnChatStateChange(state_); });
                Call("OnConnected", [&] { listener_.OnConnected(); });
            },
            [&](event::Disconnected& d) {
                state_ = ChatState::Disconnected;
                cause_ = d.cause;
                JoinTransport();
                Call("OnChatStateChange", [&] { listener_.OnChatStateChange(state_); });
                Call("OnDisconnected", [&] { listener_.OnDisconnected(); });
            },
            [&](event::Subscribed& s) {
                std::vector<std::string> names;
                for (auto& c : s.channels) {
                    auto [it, added] = public_.try_emplace(c.channel, c.channel, false);
                    if (!added) it->second.ClearMessages();
                    for (std::size_t i = 0; i < c.messages.size(); ++i) {
                        it->second.Add(c.senders[i], c.messages[i]);
                    }
                    names.push_back(c.channel);
                }
                Call("OnSubscribed", [&] { listener_.OnSubscribed(names); });
                for (auto& c : s.channels) {
                    if (c.messages.empty()) continue;
                    Call("OnGetMessages",
                         [&] { listener_.OnGetMessages(c.channel, c.senders, c.messages); });
                }
            },
            [&](event::Unsubscribed& u) {
                for (const auto& c : u.channels) public_.erase(c);
                Call("OnUnsubscribed", [&] { listener_.OnUnsubscribed(u.channels); });
            },
            [&](event::ChannelMessages& m) {
                auto it = public_.find(m.channel);
                if (it == public_.end()) return;  // left meanwhile
                for (std::size_t i = 0; i < m.messages.size(); ++i) {
                    it->second.Add(m.senders[i], m.messages[i]);
                }
                Call("OnGetMessages",
                     [&] { listener_.OnGetMessages(m.channel, m.senders, m.messages); });
            },
            [&](event::PrivateMessage& p) {
                const std::string name = ChatNames::PrivateChannel(userId_, p.peer);
                private_.try_emplace(name, name, true).first->second.Add(p.sender, p.message);
                Call("OnPrivateMessage",
                     [&] { listener_.OnPrivateMessage(p.sender, p.message, name); });
            },
            [&](event::StatusUpdate& s) {
                auto it = friends_.find(s.user);
                if (it == friends_.end()) return;  // no longer followed
                if (it->second.status == s.status && it->second.message == s.message) return;
                it->second = FriendState{s.status, s.message};
                Call("OnStatusUpdate",
                     [&] { listener_.OnStatusUpdate(s.user, s.status, s.message); });
            },
            [&](event::Debug& d) {
                Call("OnDebugMessage", [&] { listener_.OnDebugMessage(d.level, d.message); });
            },
        },
        e);
}

}  // namespace chat
