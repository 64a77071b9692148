#include "platform/chat/RedisChatSession.h"

#include <fcntl.h>
#include <hiredis/hiredis.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <optional>

#include "platform/chat/ChatNames.h"
#include "platform/chat/ChatState.h"
#include "platform/redis/RedisCommand.h"
#include "platform/redis/RedisEndpoint.h"
#include "platform/redis/RedisFunctions.h"

namespace chat {

namespace {

using Clock = std::chrono::steady_clock;

struct ReplyDeleter {
    void operator()(redisReply* r) const {
        if (r) freeReplyObject(r);
    }
};
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

std::string Str(const redisReply* r) {
    return r && r->str ? std::string(r->str, r->len) : std::string();
}

bool IsText(const redisReply* r) {
    return r && (r->type == REDIS_REPLY_STRING || r->type == REDIS_REPLY_STATUS);
}

// Splits "a\nb\nrest" into its first `count` fields and the rest.
bool SplitFields(const std::string& payload, std::size_t count, std::vector<std::string>& out) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto nl = payload.find('\n', at);
        if (nl == std::string::npos) return false;
        out.push_back(payload.substr(at, nl - at));
        at = nl + 1;
    }
    out.push_back(payload.substr(at));
    return true;
}

template <class T>
std::optional<T> Number(const std::string& s) {
    T value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

struct Line {
    long long number;
    std::string sender;
    std::string text;
};

// A line's body; its sender is the one its channel or history key names.
std::optional<Line> ParseLine(const std::string& payload, std::string sender) {
    std::vector<std::string> f;
    if (!SplitFields(payload, 1, f)) return std::nullopt;
    auto n = Number<long long>(f[0]);
    if (!n || !ChatNames::IsValidUserId(sender)) return std::nullopt;
    return Line{*n, std::move(sender), std::move(f[1])};
}

std::optional<std::pair<int, std::string>> ParseStatus(const std::string& payload) {
    std::vector<std::string> f;
    if (!SplitFields(payload, 1, f)) return std::nullopt;
    auto status = Number<int>(f[0]);
    if (!status) return std::nullopt;
    return std::make_pair(*status, std::move(f[1]));
}

}  // namespace

RedisChatSession::RedisChatSession(Config config, Sink sink)
    : config_(std::move(config)), sink_(std::move(sink)), keys_(config_.appId) {
    const std::string pattern = keys_.InboxPattern(config_.userId);
    inboxHead_ = pattern.substr(0, pattern.size() - 1);
    status_ = ChatUserStatus::Online;
}

RedisChatSession::~RedisChatSession() {
    RequestStop();
    Join();
}

void RedisChatSession::Start() {
    thread_ = std::thread([this] { Run(); });
}

void RedisChatSession::RequestStop() {
    stop_ = true;
    wake_.Wake();
}

void RedisChatSession::Join() {
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void RedisChatSession::Enqueue(Op op) {
    {
        std::lock_guard lock(opsMutex_);
        ops_.push_back(std::move(op));
    }
    wake_.Wake();
}

void RedisChatSession::Subscribe(std::vector<std::string> channels, int historyLength) {
    Enqueue(
        [this, c = std::move(channels), historyLength] { return DoSubscribe(c, historyLength); });
}
void RedisChatSession::Unsubscribe(std::vector<std::string> channels) {
    Enqueue([this, c = std::move(channels)] { return DoUnsubscribe(c); });
}
void RedisChatSession::Publish(std::string channel, std::string message) {
    Enqueue([this, c = std::move(channel), m = std::move(message)] { return DoPublish(c, m); });
}
void RedisChatSession::SendPrivate(std::string target, std::string message) {
    Enqueue([this, t = std::move(target), m = std::move(message)] { return DoPrivate(t, m); });
}
void RedisChatSession::AddFriends(std::vector<std::string> friends) {
    Enqueue([this, f = std::move(friends)] { return DoAddFriends(f); });
}
void RedisChatSession::RemoveFriends(std::vector<std::string> friends) {
    Enqueue([this, f = std::move(friends)] { return DoRemoveFriends(f); });
}
void RedisChatSession::SetStatus(int status, std::string message) {
    Enqueue([this, status, m = std::move(message)] { return DoStatus(status, m); });
}

void RedisChatSession::Report(ChatDebugLevel level, std::string message) {
    outbox_.push_back(event::Debug{level, std::move(message)});
}

void RedisChatSession::Flush() {
    if (outbox_.empty()) return;
    std::vector<ChatEvent> events;
    events.swap(outbox_);
    sink_(std::move(events));
}

void RedisChatSession::Run() {
    std::string error;
    DisconnectCause cause = DisconnectCause::ClientDisconnected;
    if (!wake_.ok()) {
        Report(ChatDebugLevel::Error, "chat: cannot create the wake-up pipe");
        cause = DisconnectCause::ServerUnreachable;
    } else if (!Open(error)) {
        Report(ChatDebugLevel::Error, "chat: cannot connect to redis at " + config_.host + ":" +
                                          std::to_string(config_.port) + ": " + error);
        cause = DisconnectCause::ServerUnreachable;
    } else {
        outbox_.push_back(event::Connected{});
        Flush();
        cause = Loop();
        if (cause == DisconnectCause::ClientDisconnected) {
            Goodbye();
        } else {
            const redisContext* failed = (sub_ && sub_->err) ? sub_ : cmd_;
            Report(ChatDebugLevel::Warning,
                   std::string("chat: connection to redis lost: ") +
                       (failed && failed->err ? failed->errstr : "no answer"));
        }
    }
    Close();
    outbox_.push_back(event::Disconnected{cause});
    Flush();
}

redisContext* RedisChatSession::Dial(std::string& error) {
    return redis::Connect(
        {config_.host, config_.port, config_.user, config_.password, config_.timeoutMs}, error);
}

bool RedisChatSession::Open(std::string& error) {
    cmd_ = Dial(error);
    if (!cmd_) return false;
    sub_ = Dial(error);
    if (!sub_) return false;
    // The own inbox and every public line of the application: patterns, asked for exactly as
    // a broker with access control allows them. Lines of channels not joined are dropped.
    if (redis::AppendCommand(sub_, {"PSUBSCRIBE", keys_.InboxPattern(config_.userId),
                                    keys_.AllChannelLines()}) != REDIS_OK) {
        error = sub_->errstr;
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        void* raw = nullptr;
        if (redisGetReply(sub_, &raw) != REDIS_OK || !raw) {
            error = sub_->errstr;
            return false;
        }
        Reply r(static_cast<redisReply*>(raw));
        if (r->type != REDIS_REPLY_ARRAY) {
            error = Str(r.get());
            return false;
        }
    }
    if (!WritePresence(true)) {
        error = cmd_->errstr;
        return false;
    }
    return true;
}

void RedisChatSession::Close() {
    if (cmd_) redisFree(cmd_);
    if (sub_) redisFree(sub_);
    cmd_ = sub_ = nullptr;
}

DisconnectCause RedisChatSession::Loop() {
    const auto beat = std::chrono::milliseconds(std::max(20, config_.presenceTtlMs / 3));
    auto nextBeat = Clock::now() + beat;
    while (true) {
        if (stop_) {
            // What was asked before the stop still goes out.
            return RunQueued() ? DisconnectCause::ClientDisconnected
                               : DisconnectCause::ConnectionLost;
        }
        if (!ReadBuffered()) return DisconnectCause::ConnectionLost;
        Flush();
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(nextBeat - Clock::now());
        pollfd fds[2] = {{sub_->fd, POLLIN, 0}, {wake_.fd(), POLLIN, 0}};
        const int n = ::poll(fds, 2, static_cast<int>(std::max<long long>(0, left.count())));
        if (n < 0 && errno != EINTR) return DisconnectCause::ConnectionLost;
        if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            if (redisBufferRead(sub_) != REDIS_OK) return DisconnectCause::ConnectionLost;
        }
        if (n > 0 && (fds[1].revents & POLLIN)) {
            wake_.Drain();
            if (!RunQueued()) return DisconnectCause::ConnectionLost;
        }
        if (Clock::now() >= nextBeat) {
            std::vector<std::string> friends;
            for (const auto& [redisName, id] : friendOf_) friends.push_back(id);
            if (!WritePresence() || !ReadFriendsPresence(friends))
                return DisconnectCause::ConnectionLost;
            nextBeat = Clock::now() + beat;
        }
    }
}

bool RedisChatSession::RunQueued() {
    std::vector<Op> ops;
    {
        std::lock_guard lock(opsMutex_);
        ops.swap(ops_);
    }
    for (auto& op : ops) {
        if (!op()) return false;
    }
    return true;
}

// Hands over every complete reply already read from the subscription connection.
bool RedisChatSession::ReadBuffered() {
    while (true) {
        void* raw = nullptr;
        if (redisGetReplyFromReader(sub_, &raw) != REDIS_OK) return false;
        if (!raw) return true;
        Reply r(static_cast<redisReply*>(raw));
        HandleReply(r.get());
    }
}

void RedisChatSession::HandleReply(redisReply* r) {
    if (r->type != REDIS_REPLY_ARRAY) return;
    if (r->elements == 3 && Str(r->element[0]) == "message") {
        Dispatch(Str(r->element[1]), Str(r->element[2]));
    } else if (r->elements == 4 && Str(r->element[0]) == "pmessage") {
        Dispatch(Str(r->element[2]), Str(r->element[3]));
    }  // otherwise a subscription confirmation
}

void RedisChatSession::Dispatch(const std::string& channel, const std::string& payload) {
    if (channel.compare(0, inboxHead_.size(), inboxHead_) == 0) {
        std::vector<std::string> f;
        const std::string& me = config_.userId;
        // The channel names the sender; only a copy of one's own (sender me) may name another
        // receiver.
        const auto sender = RedisKeyspace::NamedAfter(channel, inboxHead_);
        if (!sender || !SplitFields(payload, 2, f) || f[0] != *sender ||
            !ChatNames::IsValidUserId(f[0]) || !ChatNames::IsValidUserId(f[1]) ||
            (f[1] != me && f[0] != me)) {
            Report(ChatDebugLevel::Warning,
                   "chat: dropped a private message not from the sender its channel names");
            return;
        }
        std::string peer = f[0] == me ? f[1] : f[0];
        outbox_.push_back(event::PrivateMessage{std::move(f[0]), std::move(peer), std::move(f[2])});
        return;
    }
    if (auto colon = channel.rfind(':'); colon != std::string::npos) {
        if (auto it = channelOf_.find(channel.substr(0, colon + 1)); it != channelOf_.end()) {
            DispatchLine(it->first, it->second, channel, payload);
            return;
        }
    }
    if (auto it = friendOf_.find(channel); it != friendOf_.end()) {
        if (joining_.count(channel)) return;  // the presence read that follows is newer
        if (auto s = ParseStatus(payload)) {
            outbox_.push_back(event::StatusUpdate{it->second, s->first, std::move(s->second)});
        }
    }
}

void RedisChatSession::DispatchLine(const std::string& head, const std::string& name,
                                    const std::string& channel, const std::string& payload) {
    {
        auto sender = RedisKeyspace::NamedAfter(channel, head);
        auto line = sender ? ParseLine(payload, std::move(*sender)) : std::nullopt;
        if (!line) {
            Report(ChatDebugLevel::Warning, "chat: dropped a malformed line on " + name);
            return;
        }
        const LineNumber seen = Accept(numbers_[head], line->sender, line->number);
        if (seen == LineNumber::FarAhead) {
            Report(ChatDebugLevel::Warning,
                   "chat: dropped a line on " + name + " numbered far ahead of the channel's");
        }
        if (seen != LineNumber::New) return;
        // Consecutive lines of one channel go out as one batch.
        if (!outbox_.empty()) {
            if (auto* m = std::get_if<event::ChannelMessages>(&outbox_.back());
                m && m->channel == name) {
                m->senders.push_back(std::move(line->sender));
                m->messages.push_back(std::move(line->text));
                return;
            }
        }
        outbox_.push_back(
            event::ChannelMessages{name, {std::move(line->sender)}, {std::move(line->text)}});
    }
}

// A line is new when its number is above its writer's last: a writer's numbers order only
// that writer's lines, so no number one writer sends can hide another's. A number far ahead
// of every number the channel has shown is refused: the channel's counter gives none such.
RedisChatSession::LineNumber RedisChatSession::Accept(Numbers& numbers, const std::string& writer,
                                                      long long number) {
    if (number - numbers.top > kMaxLineJump) return LineNumber::FarAhead;
    auto [it, added] = numbers.lastBy.try_emplace(writer, number);
    if (!added) {
        // Already seen: a line both in the fetched history and live.
        if (number <= it->second) return LineNumber::Seen;
        it->second = number;
    }
    numbers.top = std::max(numbers.top, number);
    if (numbers.lastBy.size() > kMaxWritersKept) {
        // The writer heard from longest ago is forgotten.
        numbers.lastBy.erase(
            std::min_element(numbers.lastBy.begin(), numbers.lastBy.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; }));
    }
    return LineNumber::New;
}

redisReply* RedisChatSession::Command(const std::vector<std::string>& args) {
    auto* r = redis::Command(cmd_, args);
    if (r && r->type == REDIS_REPLY_ERROR) {
        Report(ChatDebugLevel::Error, "chat: redis refused " + args[0] + ": " + Str(r));
    }
    return r;
}

bool RedisChatSession::SubscribeAndWait(const std::vector<std::string>& redisChannels) {
    std::vector<std::string> args{"SUBSCRIBE"};
    args.insert(args.end(), redisChannels.begin(), redisChannels.end());
    if (redis::AppendCommand(sub_, args) != REDIS_OK) return false;
    std::set<std::string> pending(redisChannels.begin(), redisChannels.end());
    while (!pending.empty()) {
        void* raw = nullptr;
        if (redisGetReply(sub_, &raw) != REDIS_OK || !raw) return false;
        Reply r(static_cast<redisReply*>(raw));
        if (r->type == REDIS_REPLY_ARRAY && r->elements == 3 && Str(r->element[0]) == "subscribe") {
            pending.erase(Str(r->element[1]));
        } else {
            HandleReply(r.get());
        }
    }
    return true;
}

bool RedisChatSession::SendUnsubscribe(const std::vector<std::string>& redisChannels) {
    if (redisChannels.empty()) return true;
    std::vector<std::string> args{"UNSUBSCRIBE"};
    args.insert(args.end(), redisChannels.begin(), redisChannels.end());
    if (redis::AppendCommand(sub_, args) != REDIS_OK) return false;
    int done = 0;
    while (!done) {
        if (redisBufferWrite(sub_, &done) != REDIS_OK) return false;
    }
    return true;  // the confirmations are skipped when they come
}

bool RedisChatSession::DoSubscribe(const std::vector<std::string>& channels, int historyLength) {
    // The lines already come on the pattern listened to since the connection; joining marks
    // the channel so they are kept, and fetches its past lines. A line published while they
    // are read comes live too and is dropped by its number.
    event::Subscribed joined;
    for (const auto& c : channels) {
        std::string head = keys_.Channel(c) + ":";
        if (channelOf_.count(head)) continue;
        event::SubscribedChannel entry{c, {}, {}};
        // The channel's counter as it stands: live lines follow it closely.
        Reply counter(Command({"GET", keys_.Sequence(c)}));
        if (!counter) return false;
        Numbers numbers;
        numbers.top = IsText(counter.get()) ? Number<long long>(Str(counter.get())).value_or(0) : 0;
        if (historyLength > 0 && !FetchHistory(c, historyLength, entry, numbers)) return false;
        channelOf_[head] = c;
        numbers_[head] = std::move(numbers);
        joined.channels.push_back(std::move(entry));
    }
    if (!joined.channels.empty()) outbox_.push_back(std::move(joined));
    return true;
}

// The channel's last lines: those of its most recent writers, each read from the writer's own
// list (whose key proves the sender), merged by number.
bool RedisChatSession::FetchHistory(const std::string& channel, int historyLength,
                                    event::SubscribedChannel& entry, Numbers& numbers) {
    Reply writers(
        Command({"ZREVRANGE", keys_.Writers(channel), "0", std::to_string(historyLength - 1)}));
    if (!writers) return false;
    if (writers->type != REDIS_REPLY_ARRAY) return true;
    std::vector<std::string> senders;
    for (std::size_t w = 0; w < writers->elements; ++w) {
        std::string sender = Str(writers->element[w]);
        if (ChatNames::IsValidUserId(sender)) senders.push_back(std::move(sender));
    }
    // One round trip for all the writers' lists.
    for (const auto& sender : senders) {
        if (redis::AppendCommand(cmd_, {"LRANGE", keys_.History(channel, sender),
                                        std::to_string(-historyLength), "-1"}) != REDIS_OK) {
            return false;
        }
    }
    std::vector<Line> lines;
    for (const auto& sender : senders) {
        void* raw = nullptr;
        if (redisGetReply(cmd_, &raw) != REDIS_OK || !raw) return false;
        Reply r(static_cast<redisReply*>(raw));
        if (r->type != REDIS_REPLY_ARRAY) continue;
        for (std::size_t k = 0; k < r->elements; ++k) {
            if (auto line = ParseLine(Str(r->element[k]), sender)) lines.push_back(*line);
        }
    }
    // A number far ahead of the counter was not given by it.
    const long long counter = numbers.top;
    std::erase_if(lines, [&](const Line& l) { return l.number - counter > kMaxLineJump; });
    std::sort(lines.begin(), lines.end(),
              [](const Line& a, const Line& b) { return a.number < b.number; });
    const std::size_t keep = std::min(lines.size(), static_cast<std::size_t>(historyLength));
    for (std::size_t i = lines.size() - keep; i < lines.size(); ++i) {
        Accept(numbers, lines[i].sender, lines[i].number);
        entry.senders.push_back(std::move(lines[i].sender));
        entry.messages.push_back(std::move(lines[i].text));
    }
    return true;
}

bool RedisChatSession::DoUnsubscribe(const std::vector<std::string>& channels) {
    event::Unsubscribed left;
    std::vector<std::string> redisNames;
    for (const auto& c : channels) {
        std::string head = keys_.Channel(c) + ":";
        if (channelOf_.erase(head) == 0) continue;
        numbers_.erase(head);
        left.channels.push_back(c);
    }
    if (!left.channels.empty()) outbox_.push_back(std::move(left));
    return true;
}

bool RedisChatSession::DoPublish(const std::string& channel, const std::string& message) {
    const std::string& me = config_.userId;
    Reply r(Command({"FCALL", redis::RedisFunctions::kChatLine, "0", keys_.Submit(me),
                     RedisKeyspace::Escape(channel), message}));
    if (!r) return false;
    if (r->type == REDIS_REPLY_ERROR) return true;  // reported
    return AwaitOwnLine(keys_.ChannelLine(channel, me), message);
}

// The backend publishes the line a moment later: what this game does next (a private
// message, another line) waits for it, so everyone hears this game's lines and messages in
// the order it sent them. A line the backend refused never comes: the wait has a bound.
bool RedisChatSession::AwaitOwnLine(const std::string& lineChannel, const std::string& message) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kOwnLineWaitMs);
    bool heard = false;
    while (!heard) {
        void* raw = nullptr;
        if (redisGetReplyFromReader(sub_, &raw) != REDIS_OK) return false;
        if (raw) {
            Reply reply(static_cast<redisReply*>(raw));
            const redisReply* m = reply.get();
            if (m->type == REDIS_REPLY_ARRAY && m->elements == 4 &&
                Str(m->element[0]) == "pmessage" && Str(m->element[2]) == lineChannel) {
                const std::string payload = Str(m->element[3]);
                const auto nl = payload.find('\n');
                heard = nl != std::string::npos &&
                        payload.compare(nl + 1, std::string::npos, message) == 0;
            }
            HandleReply(reply.get());
            continue;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            Report(ChatDebugLevel::Warning, "chat: a public line did not come back in time");
            return true;
        }
        pollfd p{sub_->fd, POLLIN, 0};
        const int n = ::poll(&p, 1, static_cast<int>(left.count()));
        if (n < 0 && errno != EINTR) return false;
        if (n > 0 && redisBufferRead(sub_) != REDIS_OK) return false;
    }
    return true;
}

bool RedisChatSession::DoPrivate(const std::string& target, const std::string& message) {
    const std::string& me = config_.userId;
    const std::string payload = me + "\n" + target + "\n" + message;
    // One delivery is the copy when the target is the sender.
    Reply r(Command({"FCALL", redis::RedisFunctions::kChatPrivate, "0", keys_.Inbox(target, me),
                     target == me ? std::string() : keys_.Inbox(me, me), payload}));
    return r != nullptr;
}

bool RedisChatSession::DoAddFriends(const std::vector<std::string>& friends) {
    std::vector<std::string> added;
    std::vector<std::string> redisNames;
    for (const auto& id : friends) {
        std::string redisName = keys_.Status(id);
        if (friendOf_.count(redisName)) continue;
        friendOf_[redisName] = id;
        joining_.insert(redisName);
        added.push_back(id);
        redisNames.push_back(std::move(redisName));
    }
    if (added.empty()) return true;
    if (!SubscribeAndWait(redisNames)) return false;
    joining_.clear();
    return ReadFriendsPresence(added);
}

bool RedisChatSession::DoRemoveFriends(const std::vector<std::string>& friends) {
    std::vector<std::string> redisNames;
    for (const auto& id : friends) {
        std::string redisName = keys_.Status(id);
        if (friendOf_.erase(redisName) > 0) redisNames.push_back(std::move(redisName));
    }
    return SendUnsubscribe(redisNames);
}

bool RedisChatSession::DoStatus(int status, const std::string& message) {
    status_ = status;
    statusMessage_ = message;
    return WritePresence(true);
}

bool RedisChatSession::WritePresence(bool publish) {
    Reply r(
        Command({"FCALL", redis::RedisFunctions::kChatPresence, "1", keys_.Presence(config_.userId),
                 std::to_string(status_) + "\n" + statusMessage_,
                 std::to_string(std::max(100, config_.presenceTtlMs)), publish ? "publish" : ""}));
    return r != nullptr;
}

// The friends' current status: a missing key is a friend who is not connected, or whose
// client stopped refreshing it. The client drops what did not change.
bool RedisChatSession::ReadFriendsPresence(const std::vector<std::string>& friends) {
    if (friends.empty()) return true;
    std::vector<std::string> args{"MGET"};
    for (const auto& id : friends) args.push_back(keys_.Presence(id));
    Reply r(Command(args));
    if (!r) return false;
    if (r->type != REDIS_REPLY_ARRAY || r->elements != friends.size()) return true;
    for (std::size_t i = 0; i < friends.size(); ++i) {
        const redisReply* v = r->element[i];
        if (!IsText(v)) {
            outbox_.push_back(event::StatusUpdate{friends[i], ChatUserStatus::Offline, {}});
        } else if (auto s = ParseStatus(Str(v))) {
            outbox_.push_back(event::StatusUpdate{friends[i], s->first, std::move(s->second)});
        }
    }
    return true;
}

void RedisChatSession::Goodbye() {
    Reply r(
        Command({"FCALL", redis::RedisFunctions::kChatPresence, "1", keys_.Presence(config_.userId),
                 std::to_string(ChatUserStatus::Offline) + "\n", "0", "publish"}));
}

}  // namespace chat
