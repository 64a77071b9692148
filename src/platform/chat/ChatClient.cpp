#include "platform/chat/ChatClient.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <set>
#include <type_traits>
#include <utility>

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

// The texts another user sent in an event: what the queue bound counts.
std::size_t TextBytes(const ChatEvent& e) {
    std::size_t n = 0;
    auto lines = [&n](const std::vector<std::string>& messages) {
        for (const auto& m : messages) n += m.size();
    };
    if (auto* p = std::get_if<event::PrivateMessage>(&e)) n = p->message.size();
    if (auto* c = std::get_if<event::ChannelMessages>(&e)) lines(c->messages);
    if (auto* s = std::get_if<event::StatusUpdate>(&e)) n = s->message.size();
    if (auto* d = std::get_if<event::Debug>(&e)) n = d->message.size();
    return n;
}

// The lines and messages an event hands to the listener, against the per-Service budget.
std::size_t Cost(const ChatEvent& e) {
    if (auto* c = std::get_if<event::ChannelMessages>(&e)) return c->messages.size();
    return 1;
}

// Leaves out the lines longer than any client may send.
std::size_t DropLongLines(std::vector<std::string>& senders, std::vector<std::string>& messages) {
    std::size_t kept = 0, dropped = 0;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        if (!ChatNames::IsValidMessage(messages[i]) || i >= senders.size()) {
            ++dropped;
            continue;
        }
        if (kept != i) {
            messages[kept] = std::move(messages[i]);
            senders[kept] = std::move(senders[i]);
        }
        ++kept;
    }
    messages.resize(kept);
    senders.resize(kept);
    return dropped;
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
    if (!Admit(event)) return;
    queuedBytes_ += TextBytes(event);
    queue_.push_back(Queued{session, std::move(event)});
}

void ChatClient::Post(std::uint64_t session, std::vector<ChatEvent> events) {
    std::lock_guard lock(queueMutex_);
    for (auto& e : events) {
        if (!Admit(e)) continue;
        queuedBytes_ += TextBytes(e);
        queue_.push_back(Queued{session, std::move(e)});
    }
}

bool ChatClient::Admit(ChatEvent& e) {
    const bool full = queuedBytes_ >= kMaxQueuedBytes;
    if (auto* p = std::get_if<event::PrivateMessage>(&e)) {
        if (full || !ChatNames::IsValidMessage(p->message)) {
            ++dropped_;
            return false;
        }
    } else if (auto* c = std::get_if<event::ChannelMessages>(&e)) {
        if (full) {
            dropped_ += c->messages.size();
            return false;
        }
        dropped_ += DropLongLines(c->senders, c->messages);
        return !c->messages.empty();
    } else if (auto* j = std::get_if<event::Subscribed>(&e)) {
        // History the service sends for a join of this client's own: never dropped whole.
        for (auto& channel : j->channels) {
            dropped_ += DropLongLines(channel.senders, channel.messages);
        }
    } else if (auto* s = std::get_if<event::StatusUpdate>(&e)) {
        // The presence itself counts; a status message too long to be sent is left out.
        if (!ChatNames::IsValidMessage(s->message)) s->message.clear();
    } else if (std::holds_alternative<event::Debug>(e)) {
        // A transport's reports, one per malformed message a stranger sends: bounded too.
        if (full) return false;
    }
    return true;
}

ChatClient::Queued ChatClient::TakeFront(std::size_t lines) {
    Queued& front = queue_.front();
    auto* c = std::get_if<event::ChannelMessages>(&front.event);
    if (c && c->messages.size() > lines) {
        // A long batch of one channel goes out over several Services.
        const auto cut = static_cast<std::ptrdiff_t>(lines);
        event::ChannelMessages part{c->channel,
                                    {std::make_move_iterator(c->senders.begin()),
                                     std::make_move_iterator(c->senders.begin() + cut)},
                                    {std::make_move_iterator(c->messages.begin()),
                                     std::make_move_iterator(c->messages.begin() + cut)}};
        c->senders.erase(c->senders.begin(), c->senders.begin() + cut);
        c->messages.erase(c->messages.begin(), c->messages.begin() + cut);
        Queued out{front.session, std::move(part)};
        queuedBytes_ -= std::min(queuedBytes_, TextBytes(out.event));
        return out;
    }
    Queued out = std::move(front);
    queue_.pop_front();
    queuedBytes_ -= std::min(queuedBytes_, TextBytes(out.event));
    return out;
}

std::size_t ChatClient::queued() const {
    std::lock_guard lock(queueMutex_);
    return queue_.size();
}

std::size_t ChatClient::droppedOnArrival() const {
    std::lock_guard lock(queueMutex_);
    return droppedTotal_ + dropped_;
}

void ChatClient::Service() {
    const auto alive = alive_;
    const auto start = std::chrono::steady_clock::now();
    std::size_t dropped = 0;
    {
        std::lock_guard lock(queueMutex_);
        if (queue_.empty() && dropped_ == 0) return;
        dropped = std::exchange(dropped_, 0);
        droppedTotal_ += dropped;
    }
    if (dropped > 0) {
        ChatEvent report =
            event::Debug{ChatDebugLevel::Warning,
                         "chat: " + std::to_string(dropped) +
                             " lines or messages of other users dropped on arrival (longer than " +
                             std::to_string(ChatNames::kMaxMessageBytes) +
                             " bytes, or too many waiting to be handled)"};
        Deliver(report);
        if (!*alive) return;
    }
    std::size_t budget = kLinesPerService;
    while (budget > 0) {
        Queued q;
        {
            std::lock_guard lock(queueMutex_);
            if (queue_.empty()) return;
            q = TakeFront(budget);
        }
        if (q.session != session_ || !Accepts(q.event)) continue;
        budget -= std::min(budget, Cost(q.event));
        Deliver(q.event);
        if (!*alive) return;
        if (std::chrono::steady_clock::now() - start >= kServiceSlice) return;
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
    std::visit(Overloaded{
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
                           it->second.maxLines = static_cast<std::size_t>(ChatNames::kHistoryLimit);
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
                       auto& channel = private_.try_emplace(name, name, true).first->second;
                       channel.maxLines = kPrivateLines;
                       channel.Add(p.sender, p.message);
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
                       Call("OnDebugMessage",
                            [&] { listener_.OnDebugMessage(d.level, d.message); });
                   },
               },
               e);
}

}  // namespace chat
