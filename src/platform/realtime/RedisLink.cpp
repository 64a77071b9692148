#include "platform/realtime/RedisLink.h"

#include <hiredis/hiredis.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <map>

#include "platform/realtime/RoomMessage.h"
#include "platform/redis/RedisCommand.h"
#include "platform/redis/RedisFunctions.h"

namespace realtime {

namespace {

timeval ToTimeval(std::chrono::milliseconds ms) {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(ms.count() / 1000);
    tv.tv_usec = static_cast<suseconds_t>((ms.count() % 1000) * 1000);
    return tv;
}

std::string Str(const redisReply* r) {
    if (!r || (r->type != REDIS_REPLY_STRING && r->type != REDIS_REPLY_STATUS &&
               r->type != REDIS_REPLY_ERROR)) {
        return {};
    }
    return std::string(r->str, r->len);
}

bool IsArray(const redisReply* r, std::size_t atLeast) {
    return r && r->type == REDIS_REPLY_ARRAY && r->elements >= atLeast;
}

int ParseInt(const std::string& s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() ? v : 0;
}

}  // namespace

void RedisLink::ReplyDeleter::operator()(redisReply* r) const {
    if (r) freeReplyObject(r);
}

RedisLink::RedisLink(Options options, Sink sink)
    : options_(std::move(options)), sink_(std::move(sink)), keys_(options_.appId) {
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

std::shared_ptr<RedisLink> RedisLink::Start(Options options, Sink sink) {
    std::shared_ptr<RedisLink> link(new RedisLink(std::move(options), std::move(sink)));
    // Detached: stopping never waits for a broker that hangs; the thread keeps the link alive.
    std::thread([link] { link->Run(); }).detach();
    return link;
}

void RedisLink::Stop() {
    {
        std::lock_guard lock(sinkMutex_);
        sink_ = nullptr;
    }
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        stop_ = true;
    }
    std::uint64_t one = 1;
    [[maybe_unused]] auto n = write(wakeFd_, &one, sizeof one);
}

RedisLink::~RedisLink() {
    if (wakeFd_ >= 0) close(wakeFd_);
}

void RedisLink::Report(EventTag tag, ServiceEvent event) {
    std::lock_guard lock(sinkMutex_);
    if (sink_) sink_(tag, std::move(event));
}

// --- requests (main thread) --------------------------------------------------------------

void RedisLink::Enqueue(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        queue_.push_back(std::move(work));
    }
    std::uint64_t one = 1;
    [[maybe_unused]] auto n = write(wakeFd_, &one, sizeof one);
}

void RedisLink::Connect(EventTag tag, const std::string& userId, const std::string& credential) {
    Enqueue([this, tag, userId, credential] { OnConnect(tag, userId, credential); });
}
void RedisLink::ConnectToRegion(EventTag tag) {
    Enqueue([this, tag] { OnConnectToRegion(tag); });
}
void RedisLink::Disconnect(EventTag tag) {
    Enqueue([this, tag] { OnDisconnect(tag); });
}
void RedisLink::FindFriends(EventTag tag, const std::vector<std::string>& userIds) {
    Enqueue([this, tag, userIds] { OnFindFriends(tag, userIds); });
}
void RedisLink::Join(EventTag tag, const std::string& room, int maxPlayers,
                     const std::string& nickName) {
    Enqueue([this, tag, room, maxPlayers, nickName] { OnJoin(tag, room, maxPlayers, nickName); });
}
void RedisLink::Leave(EventTag tag) {
    Enqueue([this, tag] {
        if (InThisRoom(tag)) LeaveRoomNow();
    });
}
void RedisLink::SetNickName(EventTag tag, const std::string& nickName) {
    Enqueue([this, tag, nickName] {
        if (!InThisRoom(tag)) return;
        OnRoomEvent(
            tag, "nick",
            {RoomMessage::NickJson(actor_, nickName), RoomMessage::PlayerJson(userId_, nickName)});
    });
}
void RedisLink::CreateObject(EventTag tag, const ObjectRecord& object) {
    Enqueue([this, tag, object] {
        OnRoomEvent(tag, "create",
                    {RoomMessage::ObjectJson(object), std::to_string(object.viewId)});
    });
}
void RedisLink::DestroyObjects(EventTag tag, const std::vector<int>& viewIds) {
    Enqueue([this, tag, viewIds] {
        if (!InThisRoom(tag)) return;
        std::vector<std::string> operands{RoomMessage::DestroyJson(actor_, viewIds)};
        for (int id : viewIds) operands.push_back(std::to_string(id));
        OnRoomEvent(tag, "destroy", std::move(operands));
    });
}
void RedisLink::SendStream(EventTag tag, int viewId, const std::vector<StreamValue>& values) {
    // Only the newest record of each object waits for the thread: when the broker is slow,
    // older poses are replaced rather than queued behind each other.
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        auto it = std::find_if(pendingStreams_.begin(), pendingStreams_.end(),
                               [&](const PendingStream& p) { return p.viewId == viewId; });
        if (it != pendingStreams_.end()) {
            it->tag = tag;
            it->values = values;
        } else {
            pendingStreams_.push_back(PendingStream{tag, viewId, values});
        }
        if (!streamsQueued_) {
            streamsQueued_ = true;
            queue_.push_back([this] { FlushStreams(); });
            wake = true;
        }
    }
    if (wake) {
        std::uint64_t one = 1;
        [[maybe_unused]] auto n = write(wakeFd_, &one, sizeof one);
    }
}

void RedisLink::FlushStreams() {
    {
        std::lock_guard lock(mutex_);
        streamsQueued_ = false;
        sending_.swap(pendingStreams_);
    }
    for (const auto& p : sending_) OnSendStream(p.tag, p.viewId, p.values);
    sending_.clear();
}

// --- the thread --------------------------------------------------------------------------

void RedisLink::Run() {
    for (;;) {
        std::deque<std::function<void()>> work;
        bool stop = false;
        {
            std::lock_guard lock(mutex_);
            work.swap(queue_);
            stop = stop_;
        }
        for (auto& w : work) w();
        if (stop) {
            if (session_.session != 0) {
                LeaveRoomNow();
                RemovePresence();
            }
            CloseAll();
            return;
        }
        DrainSubscriber();
        Timers();
        WaitForWork();
    }
}

void RedisLink::WaitForWork() {
    auto now = Clock::now();
    auto wait = std::chrono::milliseconds(1000);
    if (inRoom_) {
        wait =
            std::min(wait, std::chrono::duration_cast<std::chrono::milliseconds>(nextBeat_ - now));
    }
    if (onMaster_) {
        wait = std::min(wait,
                        std::chrono::duration_cast<std::chrono::milliseconds>(nextPresence_ - now));
    }
    if (wait.count() < 0) wait = std::chrono::milliseconds(0);

    pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {sub_ ? sub_->fd : -1, POLLIN, 0}};
    int n = poll(fds, sub_ ? 2 : 1, static_cast<int>(wait.count()));
    if (n > 0 && (fds[0].revents & POLLIN)) {
        std::uint64_t count = 0;
        [[maybe_unused]] auto r = read(wakeFd_, &count, sizeof count);
    }
}

bool RedisLink::LiveSession(EventTag tag) const {
    return session_.session != 0 && tag.session == session_.session && connected_;
}

bool RedisLink::InThisRoom(EventTag tag) const {
    return LiveSession(tag) && inRoom_ && tag.room == roomTag_.room;
}

redisContext* RedisLink::Open() {
    redisContext* c =
        redisConnectWithTimeout(options_.host.c_str(), options_.port, ToTimeval(options_.timeout));
    if (!c) return nullptr;
    if (c->err) {
        Diagnostic(false, "cannot reach the broker at " + options_.host + ":" +
                              std::to_string(options_.port) + ": " + c->errstr);
        redisFree(c);
        return nullptr;
    }
    redisSetTimeout(c, ToTimeval(options_.timeout));
    const std::string& password = credential_.empty() ? options_.password : credential_;
    if (!password.empty()) {
        std::vector<std::string> auth{"AUTH"};
        if (!credential_.empty()) auth.push_back(userId_);
        auth.push_back(password);
        redisReply* r = redis::Command(c, auth);
        const bool ok = r && r->type != REDIS_REPLY_ERROR;
        if (r) freeReplyObject(r);
        if (!ok) {
            Diagnostic(false, "the broker refused the credential of \"" + userId_ + "\"");
            redisFree(c);
            return nullptr;
        }
    }
    return c;
}

void RedisLink::OnConnect(EventTag tag, const std::string& userId, const std::string& credential) {
    if (session_.session != 0) {
        LeaveRoomNow();
        RemovePresence();
    }
    CloseAll();
    session_ = EventTag{tag.session, 0};
    userId_ = userId;
    credential_ = credential;
    cmd_ = Open();
    sub_ = cmd_ ? Open() : nullptr;
    if (!cmd_ || !sub_) {
        Fail(DisconnectCause::ConnectFailed, "connect");
        return;
    }
    auto start = Clock::now();
    Reply pong = Command({"PING"});
    if (!pong) return;
    int pingMs = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
    connected_ = true;
    // One broker serves every region, so all have the same ping and rooms are shared between
    // regions: two players who picked different regions still meet.
    service::RegionList list;
    for (const auto& code : options_.regions) list.regions.push_back(Region{code, pingMs});
    Report(session_, service::LowLevelConnected{});
    Report(session_, std::move(list));
}

void RedisLink::OnConnectToRegion(EventTag tag) {
    if (!LiveSession(tag)) return;
    onMaster_ = true;
    RefreshPresence();
    if (!cmd_) return;
    Report(session_, service::ConnectedToMaster{});
}

void RedisLink::OnDisconnect(EventTag tag) {
    if (session_.session == 0 || tag.session != session_.session) return;
    LeaveRoomNow();
    RemovePresence();
    CloseAll();
}

void RedisLink::OnFindFriends(EventTag tag, const std::vector<std::string>& userIds) {
    if (!LiveSession(tag)) return;
    service::FriendList answer;
    if (userIds.empty()) {
        Report(session_, std::move(answer));
        return;
    }
    std::vector<std::string> args{"MGET"};
    for (const auto& id : userIds) args.push_back(keys_.Presence(id));
    Reply r = Command(args);
    if (!r) return;
    for (std::size_t i = 0; i < userIds.size(); ++i) {
        FriendInfo info{userIds[i], false, {}};
        if (!userIds[i].empty() && IsArray(r.get(), userIds.size()) &&
            r->element[i]->type == REDIS_REPLY_STRING) {
            info.isOnline = true;
            info.room = Str(r->element[i]);
        }
        answer.friends.push_back(std::move(info));
    }
    Report(session_, std::move(answer));
}

void RedisLink::OnJoin(EventTag tag, const std::string& room, int maxPlayers,
                       const std::string& nickName) {
    if (!LiveSession(tag) || !onMaster_) {
        Report(tag, service::JoinFailed{JoinFailure::NotReady, "not connected"});
        return;
    }
    LeaveRoomNow();
    room_ = room;
    channel_ = keys_.RoomChannel(room);
    // Listening before joining, so nothing said in the room after the join is missed; what was
    // said before it is dropped by its sequence number.
    if (!Subscribe(channel_)) {
        // Still connected: the broker refused this room to this user.
        if (connected_) Report(tag, service::JoinFailed{JoinFailure::ServiceError, "refused"});
        return;
    }
    Reply r = RoomFunction(
        "join", {std::to_string(maxPlayers), RoomMessage::PlayerJson(userId_, nickName)});
    if (!r) return;
    if (r->type == REDIS_REPLY_ERROR || !IsArray(r.get(), 1) ||
        r->element[0]->type != REDIS_REPLY_INTEGER) {
        Diagnostic(true, "join failed on the broker: " + Str(r.get()));
        Unsubscribe(channel_);
        Report(tag, service::JoinFailed{JoinFailure::ServiceError, "service error"});
        return;
    }
    if (r->element[0]->integer == 0) {
        Unsubscribe(channel_);
        Report(tag, service::JoinFailed{JoinFailure::RoomFull, "room full"});
        return;
    }
    if (!IsArray(r.get(), 6) || !IsArray(r->element[4], 0) || !IsArray(r->element[5], 0)) {
        Diagnostic(true, "join answer not understood");
        Unsubscribe(channel_);
        Report(tag, service::JoinFailed{JoinFailure::ServiceError, "service error"});
        return;
    }
    service::JoinedRoom joined;
    joined.room = room;
    joined.localActor = static_cast<int>(r->element[1]->integer);
    joined.created = r->element[3]->integer == 1;
    std::map<int, Player> byActor;  // actor numbers grow in order of arrival
    const redisReply* info = r->element[4];
    for (std::size_t i = 0; i + 1 < info->elements; i += 2) {
        int actor = ParseInt(Str(info->element[i]));
        if (auto p = RoomMessage::ParsePlayer(actor, Str(info->element[i + 1])); p && actor > 0) {
            byActor[actor] = *p;
        }
    }
    objectsOf_.clear();
    for (auto& [actor, p] : byActor) {
        joined.players.push_back(p);
        objectsOf_[actor];
    }
    const redisReply* objects = r->element[5];
    for (std::size_t i = 0; i < objects->elements; ++i) {
        auto o = RoomMessage::ParseObject(Str(objects->element[i]));
        if (!o) continue;
        auto member = objectsOf_.find(o->ownerActor);
        if (member == objectsOf_.end() || member->second.size() >= kMaxObjectsPerMember) continue;
        member->second.insert(o->viewId);
        joined.objects.push_back(*o);
    }

    inRoom_ = true;
    roomTag_ = tag;
    actor_ = joined.localActor;
    joinSeq_ = static_cast<std::uint64_t>(r->element[2]->integer);
    nextBeat_ = Clock::now() + options_.heartbeat;
    RefreshPresence();
    Report(tag, std::move(joined));
}

void RedisLink::OnRoomEvent(EventTag tag, const std::string& op,
                            std::vector<std::string> operands) {
    if (!InThisRoom(tag)) return;
    operands.insert(operands.begin(), std::to_string(actor_));
    Reply r = RoomFunction(op, operands);
    if (!r) return;
    if (r->type == REDIS_REPLY_INTEGER && r->integer == 0) {
        LoseRoom();
    } else if (r->type == REDIS_REPLY_ERROR) {
        Diagnostic(true, op + " failed on the broker: " + Str(r.get()));
    }
}

void RedisLink::OnSendStream(EventTag tag, int viewId, const std::vector<StreamValue>& values) {
    if (!InThisRoom(tag)) return;
    Command({"FCALL", redis::RedisFunctions::kRealtimeStream, "0", channel_,
             "0|" + RoomMessage::StreamJson(viewId, actor_, values)});
}

void RedisLink::LeaveRoomNow() {
    if (!inRoom_) return;
    inRoom_ = false;
    std::string channel = channel_;
    RoomFunction("leave", {std::to_string(actor_)});
    if (sub_) Unsubscribe(channel);
    actor_ = 0;
    room_.clear();
    RefreshPresence();
}

void RedisLink::LoseRoom() {
    if (!inRoom_) return;
    Diagnostic(false, "the broker dropped this game from room \"" + room_ + "\"");
    inRoom_ = false;
    Unsubscribe(channel_);
    Report(roomTag_, service::LeftRoom{});
    actor_ = 0;
    room_.clear();
    RefreshPresence();
}

void RedisLink::RefreshPresence() {
    nextPresence_ = Clock::now() + options_.presenceRefresh;
    if (!onMaster_ || !cmd_ || userId_.empty()) return;
    Command({"FCALL", redis::RedisFunctions::kRealtimePresence, "1", keys_.Presence(userId_),
             inRoom_ ? room_ : std::string(), std::to_string(options_.presenceTtl.count())});
}

void RedisLink::RemovePresence() {
    if (!cmd_ || userId_.empty()) return;
    Command(
        {"FCALL", redis::RedisFunctions::kRealtimePresence, "1", keys_.Presence(userId_), "", "0"});
}

void RedisLink::Timers() {
    auto now = Clock::now();
    if (inRoom_ && now >= nextBeat_) {
        nextBeat_ = now + options_.heartbeat;
        Reply r = RoomFunction("beat", {std::to_string(actor_)});
        if (r && r->type == REDIS_REPLY_INTEGER && r->integer == 0) LoseRoom();
    }
    if (onMaster_ && now >= nextPresence_) RefreshPresence();
}

// --- broker calls ------------------------------------------------------------------------

RedisLink::Reply RedisLink::Command(const std::vector<std::string>& args) {
    if (!cmd_) return nullptr;
    errno = 0;
    auto* r = redis::Command(cmd_, args);
    if (!r) {
        bool timedOut = cmd_->err == REDIS_ERR_IO && (errno == EAGAIN || errno == EWOULDBLOCK);
        Fail(timedOut ? DisconnectCause::ServerTimeout : DisconnectCause::ConnectionLost,
             args.empty() ? "call" : args[0]);
    }
    return Reply(r);
}

RedisLink::Reply RedisLink::RoomFunction(const std::string& op,
                                         const std::vector<std::string>& operands) {
    std::vector<std::string> args{"FCALL",
                                  redis::RedisFunctions::kRealtimeRoom,
                                  "7",
                                  keys_.Room(room_, "players"),
                                  keys_.Room(room_, "info"),
                                  keys_.Room(room_, "objects"),
                                  keys_.Room(room_, "actors"),
                                  keys_.Room(room_, "events"),
                                  keys_.Room(room_, "meta"),
                                  keys_.Actor(userId_, room_),
                                  op,
                                  keys_.RoomChannel(room_),
                                  std::to_string(options_.memberTtl.count()),
                                  std::to_string(options_.memberTtl.count() * 6)};
    args.insert(args.end(), operands.begin(), operands.end());
    return Command(args);
}

bool RedisLink::Subscribe(const std::string& channel) {
    const char* argv[2] = {"SUBSCRIBE", channel.data()};
    std::size_t lens[2] = {9, channel.size()};
    int done = 0;
    if (redisAppendCommandArgv(sub_, 2, argv, lens) != REDIS_OK) {
        Fail(DisconnectCause::ConnectionLost, "subscribe");
        return false;
    }
    while (!done) {
        if (redisBufferWrite(sub_, &done) != REDIS_OK) {
            Fail(DisconnectCause::ConnectionLost, "subscribe");
            return false;
        }
    }
    auto deadline = Clock::now() + options_.timeout;
    for (;;) {
        void* raw = nullptr;
        if (redisGetReplyFromReader(sub_, &raw) != REDIS_OK) {
            Fail(DisconnectCause::ConnectionLost, "subscribe");
            return false;
        }
        if (raw) {
            Reply r(static_cast<redisReply*>(raw));
            if (IsArray(r.get(), 2) && Str(r->element[0]) == "subscribe" &&
                Str(r->element[1]) == channel) {
                return true;
            }
            if (r->type == REDIS_REPLY_ERROR) {
                Diagnostic(true, "the broker refused the room's channel: " + Str(r.get()));
                return false;
            }
            continue;  // a message of a room left before: not for this one
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            Fail(DisconnectCause::ServerTimeout, "subscribe");
            return false;
        }
        pollfd p{sub_->fd, POLLIN, 0};
        int n = poll(&p, 1, static_cast<int>(left.count()));
        if (n < 0 && errno != EINTR) {
            Fail(DisconnectCause::ConnectionLost, "subscribe");
            return false;
        }
        if (n > 0 && redisBufferRead(sub_) != REDIS_OK) {
            Fail(DisconnectCause::ConnectionLost, "subscribe");
            return false;
        }
    }
}

void RedisLink::Unsubscribe(const std::string& channel) {
    if (!sub_) return;
    const char* argv[2] = {"UNSUBSCRIBE", channel.data()};
    std::size_t lens[2] = {11, channel.size()};
    int done = 0;
    if (redisAppendCommandArgv(sub_, 2, argv, lens) != REDIS_OK) {
        Fail(DisconnectCause::ConnectionLost, "unsubscribe");
        return;
    }
    while (!done) {
        if (redisBufferWrite(sub_, &done) != REDIS_OK) {
            Fail(DisconnectCause::ConnectionLost, "unsubscribe");
            return;
        }
    }
}

void RedisLink::DrainSubscriber() {
    while (sub_) {
        void* raw = nullptr;
        if (redisGetReplyFromReader(sub_, &raw) != REDIS_OK) {
            Fail(DisconnectCause::ConnectionLost, "channel");
            return;
        }
        if (raw) {
            Reply r(static_cast<redisReply*>(raw));
            OnChannelMessage(*r);
            continue;
        }
        pollfd p{sub_->fd, POLLIN, 0};
        if (poll(&p, 1, 0) <= 0) return;
        if (redisBufferRead(sub_) != REDIS_OK) {
            Fail(DisconnectCause::ConnectionLost, "channel");
            return;
        }
    }
}

void RedisLink::OnChannelMessage(const redisReply& r) {
    if (!inRoom_ || !IsArray(&r, 3) || Str(r.element[0]) != "message" ||
        Str(r.element[1]) != channel_) {
        return;
    }
    auto parsed = RoomMessage::ParseChannel(Str(r.element[2]));
    if (!parsed) return;
    if (auto* record = std::get_if<service::StreamRecord>(&parsed->event)) {
        // The channel hands every publisher its own records back; they are not news to it.
        // A value stream is not counted (number 0) and comes only from a member.
        if (parsed->seq != 0 || record->ownerActor == actor_ ||
            !objectsOf_.count(record->ownerActor)) {
            return;
        }
        Report(roomTag_, std::move(parsed->event));
        return;
    }
    // The room's events are numbered by the room function: one without a number never went
    // through it, nor one the room's structures do not bear out.
    if (parsed->seq == 0 || parsed->seq <= joinSeq_) return;  // 0, or in the join's answer
    if (!BorneOut(parsed->event)) {
        Diagnostic(false, "dropped a room event the room does not bear out");
        return;
    }
    if (!inRoom_) return;  // the check found the room gone
    Report(roomTag_, std::move(parsed->event));
}

// Whether the room's structures, as the room function keeps them, hold what the event says
// happened; and what this game then takes for the room's members and their objects (a
// member's objects are bounded, whatever its game writes by hand).
bool RedisLink::BorneOut(const ServiceEvent& event) {
    const std::string players = keys_.Room(room_, "players");
    const std::string info = keys_.Room(room_, "info");
    const std::string objects = keys_.Room(room_, "objects");
    if (const auto* e = std::get_if<service::PlayerEntered>(&event)) {
        const int actor = e->player.actorNumber;
        if (actor == actor_ || objectsOf_.count(actor)) return false;
        Reply r = Command({"HGET", info, std::to_string(actor)});
        auto p = r ? RoomMessage::ParsePlayer(actor, Str(r.get())) : std::nullopt;
        if (!p || p->userId != e->player.userId) return false;
        objectsOf_[actor];
        return true;
    }
    if (const auto* e = std::get_if<service::PlayerLeft>(&event)) {
        if (e->actor == actor_ || !objectsOf_.count(e->actor)) return false;
        Reply r = Command({"ZSCORE", players, std::to_string(e->actor)});
        if (!r || r->type != REDIS_REPLY_NIL) return false;
        objectsOf_.erase(e->actor);
        return true;
    }
    if (const auto* e = std::get_if<service::NickChanged>(&event)) {
        if (!objectsOf_.count(e->actor)) return false;
        Reply r = Command({"HGET", info, std::to_string(e->actor)});
        if (!r) return false;
        // A member who has left since: its leave comes next, the nick is its last word.
        if (r->type == REDIS_REPLY_NIL) return e->actor != actor_;
        auto p = RoomMessage::ParsePlayer(e->actor, Str(r.get()));
        return p && p->nickName == e->nickName;
    }
    if (const auto* e = std::get_if<service::ObjectCreated>(&event)) {
        const int owner = e->object.ownerActor;
        auto it = objectsOf_.find(owner);
        if (owner == actor_ || it == objectsOf_.end() || it->second.count(e->object.viewId) ||
            it->second.size() >= kMaxObjectsPerMember) {
            return false;
        }
        Reply r = Command(
            {"HEXISTS", objects, std::to_string(owner) + ":" + std::to_string(e->object.viewId)});
        if (!r || r->type != REDIS_REPLY_INTEGER || r->integer != 1) return false;
        it->second.insert(e->object.viewId);
        return true;
    }
    if (const auto* e = std::get_if<service::ObjectsDestroyed>(&event)) {
        auto it = objectsOf_.find(e->ownerActor);
        if (e->ownerActor == actor_ || it == objectsOf_.end()) return false;
        // No views named: every object of the owner.
        const std::vector<int> views = e->viewIds.empty()
                                           ? std::vector<int>(it->second.begin(), it->second.end())
                                           : e->viewIds;
        if (views.empty()) return true;
        std::vector<std::string> args{"HMGET", objects};
        for (int id : views)
            args.push_back(std::to_string(e->ownerActor) + ":" + std::to_string(id));
        Reply r = Command(args);
        if (!IsArray(r.get(), views.size())) return false;
        for (std::size_t i = 0; i < r->elements; ++i) {
            if (r->element[i]->type != REDIS_REPLY_NIL) return false;
        }
        for (int id : views) it->second.erase(id);
        return true;
    }
    return false;
}

void RedisLink::Fail(DisconnectCause cause, const std::string& what) {
    if (session_.session == 0) return;
    EventTag tag = session_;
    if (!connected_) cause = DisconnectCause::ConnectFailed;
    std::string reason = cmd_ && cmd_->err ? cmd_->errstr : (sub_ && sub_->err ? sub_->errstr : "");
    if (connected_ || !reason.empty()) {  // a refused connect was logged where it was opened
        Diagnostic(false, "broker " + what + " failed" + (reason.empty() ? "" : ": " + reason));
    }
    CloseAll();
    Report(tag, service::Disconnected{cause});
}

void RedisLink::CloseAll() {
    if (cmd_) redisFree(cmd_);
    if (sub_) redisFree(sub_);
    cmd_ = nullptr;
    sub_ = nullptr;
    session_ = {};
    connected_ = false;
    onMaster_ = false;
    inRoom_ = false;
    roomTag_ = {};
    room_.clear();
    channel_.clear();
    actor_ = 0;
    joinSeq_ = 0;
    objectsOf_.clear();
}

void RedisLink::Diagnostic(bool error, const std::string& text) {
    Report(session_, service::LogLine{error, text});
}

}  // namespace realtime
