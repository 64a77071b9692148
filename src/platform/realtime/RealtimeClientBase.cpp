#include "platform/realtime/RealtimeClientBase.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>

#include "platform/realtime/IStreamObserver.h"
#include "platform/realtime/Stream.h"

namespace realtime {

namespace {

constexpr const char* kSendRateSetting = "realtime.send_rate";
constexpr float kDefaultSendRate = 10.0f;

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

}  // namespace

RealtimeClientBase::RealtimeClientBase(engine::Game& game)
    : game_(game), registry_(std::make_shared<ViewRegistry>()) {
    registry_->onViewDestroyed = [this](NetworkView& view) { OnViewDestroyed(view); };
    if (auto rate = game_.settings().Get(kSendRateSetting)) {
        float value = 0.0f;
        try {
            value = std::stof(*rate);
        } catch (...) {
        }
        if (std::isfinite(value) && value > 0.0f) {
            sendRate_ = value;
        } else {
            log().Warning("realtime: " + std::string(kSendRateSetting) +
                          " is not a positive number: " + Quoted(*rate) + "; using 10");
        }
    }
    pumpId_ = game_.AddSystem(engine::Phase::Pump, [this] { Service(); });
}

RealtimeClientBase::~RealtimeClientBase() {
    game_.RemoveSystem(pumpId_);
    registry_->onViewDestroyed = nullptr;
}

void RealtimeClientBase::AddListener(RealtimeListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) {
        listeners_.push_back(&listener);
    }
}

void RealtimeClientBase::RemoveListener(RealtimeListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener),
                     listeners_.end());
}

void RealtimeClientBase::RegisterPrefab(const std::string& name, engine::Prefab prefab) {
    prefabs_[name] = std::move(prefab);
}

bool RealtimeClientBase::IsConnectedAndReady() const {
    return state_ == ClientState::ConnectedToMaster || state_ == ClientState::Joined;
}

const Player* RealtimeClientBase::localPlayer() const {
    for (const auto& p : players_) {
        if (p.isLocal) return &p;
    }
    return nullptr;
}

void RealtimeClientBase::SetSendRate(float ticksPerSecond) {
    if (std::isfinite(ticksPerSecond) && ticksPerSecond > 0.0f) sendRate_ = ticksPerSecond;
}

// --- calls -------------------------------------------------------------------------------

bool RealtimeClientBase::Connect(const std::string& userId) {
    if (!Names::ValidUserId(userId)) {
        log().Error("realtime: connect refused: the user id is too long or has control characters");
        return false;
    }
    if (offline_) {
        log().Warning("realtime: connecting ends the offline mode");
        EndOffline();
    }
    if (state_ != ClientState::Disconnected) {
        log().Warning("realtime: connect ignored: already connected or connecting");
        return false;
    }
    ++session_;
    roomVisit_ = 0;
    userId_ = userId;
    regions_.clear();
    region_.clear();
    state_ = ClientState::Connecting;
    DoConnect(tag(), userId_);
    return true;
}

bool RealtimeClientBase::ConnectToRegion(const std::string& code) {
    if (state_ != ClientState::ConnectedToNameServer) {
        log().Warning("realtime: connect to region ignored: no region list yet");
        return false;
    }
    state_ = ClientState::ConnectingToMaster;
    bool listed = std::any_of(regions_.begin(), regions_.end(),
                              [&](const Region& r) { return r.code == code; });
    if (!listed) {
        log().Warning("realtime: region " + Quoted(code) + " is not in the region list");
        DoDisconnect(tag());
        Post(tag(), service::Disconnected{DisconnectCause::InvalidRegion});
        return true;
    }
    region_ = code;
    DoConnectToRegion(tag(), code);
    return true;
}

bool RealtimeClientBase::Disconnect() {
    if (state_ == ClientState::Disconnected) return false;
    DropRoom(true);
    if (offline_) {
        offline_ = false;
    } else {
        DoDisconnect(tag());
    }
    ++session_;
    roomVisit_ = 0;
    state_ = ClientState::Disconnected;
    Notice(service::Disconnected{DisconnectCause::ClientDisconnect});
    return true;
}

bool RealtimeClientBase::SetOfflineMode(bool on) {
    if (on == offline_) return true;
    if (!on) {
        EndOffline();
        return true;
    }
    if (state_ != ClientState::Disconnected) {
        log().Warning("realtime: offline mode refused while connected");
        return false;
    }
    offline_ = true;
    ++session_;
    roomVisit_ = 0;
    regions_.clear();
    region_.clear();
    state_ = ClientState::ConnectingToMaster;
    Post(tag(), service::ConnectedToMaster{});
    return true;
}

void RealtimeClientBase::EndOffline() {
    if (!offline_) return;
    DropRoom(true);
    offline_ = false;
    ++session_;
    roomVisit_ = 0;
    state_ = ClientState::Disconnected;
}

bool RealtimeClientBase::FindFriends(const std::vector<std::string>& userIds) {
    if (!IsConnectedAndReady()) {
        log().Warning("realtime: friend query ignored: not connected");
        return false;
    }
    if (offline_) {
        service::FriendList answer;
        for (const auto& id : userIds) answer.friends.push_back(FriendInfo{id, false, {}});
        Post(tag(), std::move(answer));
        return true;
    }
    DoFindFriends(tag(), userIds);
    return true;
}

bool RealtimeClientBase::JoinOrCreateRoom(const std::string& name, const RoomOptions& options) {
    if (!Names::ValidRoomName(name) || options.maxPlayers < 1) {
        log().Warning("realtime: join refused: invalid room name or options");
        Notice(service::JoinFailed{JoinFailure::InvalidRoom, "invalid room"});
        return false;
    }
    if (state_ != ClientState::ConnectedToMaster) {
        log().Warning("realtime: join refused: not on the master server");
        Notice(service::JoinFailed{JoinFailure::NotReady,
                                   state_ == ClientState::Joined || state_ == ClientState::Joining
                                       ? "already in a room"
                                       : "not connected"});
        return false;
    }
    roomVisit_ = ++roomVisits_;
    state_ = ClientState::Joining;
    if (offline_) {
        Post(tag(), service::JoinedRoom{name, true, 1, {Player{1, userId_, nick_, true}}, {}});
        return true;
    }
    DoJoinOrCreate(tag(), name, options, nick_);
    return true;
}

bool RealtimeClientBase::LeaveRoom() {
    if (state_ != ClientState::Joined && state_ != ClientState::Joining) {
        log().Warning("realtime: leave ignored: not in a room");
        return false;
    }
    if (!offline_) DoLeaveRoom(tag());
    DropRoom(false);
    roomVisit_ = 0;
    state_ = ClientState::ConnectedToMaster;
    Notice(service::LeftRoom{});
    return true;
}

void RealtimeClientBase::SetNickName(const std::string& nickName) {
    nick_ = nickName;
    if (state_ != ClientState::Joined) return;
    if (Player* me = FindPlayer(localActor_)) me->nickName = nickName;
    for (auto& [id, view] : registry_->views) {
        if (view->owner_.actorNumber == localActor_) view->owner_.nickName = nickName;
    }
    if (!offline_) DoSetNickName(tag(), nickName);
}

engine::GameObject* RealtimeClientBase::Instantiate(const std::string& prefabName,
                                                    const engine::Vec3& position,
                                                    const engine::Quat& rotation, int group) {
    if (state_ != ClientState::Joined) {
        log().Warning("realtime: instantiate of " + Quoted(prefabName) + " refused: not in a room");
        return nullptr;
    }
    if (!prefabs_.count(prefabName)) {
        log().Error("realtime: no template registered as " + Quoted(prefabName));
        return nullptr;
    }
    if (objectSerial_ + 1 >= ViewIdsPerActor) {
        log().Error("realtime: too many networked objects in this room");
        return nullptr;
    }
    ObjectRecord record{localActor_ * ViewIdsPerActor + ++objectSerial_,
                        localActor_,
                        prefabName,
                        position,
                        rotation,
                        group};
    const Player* me = localPlayer();
    NetworkView* view =
        MakeObject(record, me ? *me : Player{localActor_, userId_, nick_, true}, true);
    if (!view) return nullptr;
    if (!offline_) DoCreateObject(tag(), record);
    return &view->gameObject();
}

void RealtimeClientBase::DestroyPlayerObjects() {
    if (state_ != ClientState::Joined) return;
    std::vector<int> mine;
    for (auto& [id, view] : registry_->views) {
        if (view->isMine_) mine.push_back(id);
    }
    if (mine.empty()) return;
    DestroyViews(mine);
    if (!offline_) DoDestroyObjects(tag(), mine);
}

// --- queue and delivery ------------------------------------------------------------------

void RealtimeClientBase::Post(EventTag tag, ServiceEvent event) {
    std::lock_guard lock(inboxMutex_);
    if (auto* record = std::get_if<service::StreamRecord>(&event)) {
        // A late pose is worth nothing: a newer record of the same object replaces the one
        // still waiting, so a saturated link delivers the latest state, not a backlog.
        for (auto it = inbox_.rbegin(); it != inbox_.rend(); ++it) {
            auto* waiting = std::get_if<service::StreamRecord>(&it->event);
            if (waiting && !it->notice && waiting->viewId == record->viewId &&
                waiting->ownerActor == record->ownerActor && it->tag.session == tag.session &&
                it->tag.room == tag.room) {
                waiting->values = std::move(record->values);
                return;
            }
        }
    }
    inbox_.push_back(Queued{tag, std::move(event), false});
}

void RealtimeClientBase::Notice(ServiceEvent event) {
    std::lock_guard lock(inboxMutex_);
    inbox_.push_back(Queued{tag(), std::move(event), true});
}

std::size_t RealtimeClientBase::queuedEvents() const {
    std::lock_guard lock(inboxMutex_);
    return inbox_.size();
}

void RealtimeClientBase::Service() {
    if (inService_) return;
    inService_ = true;
    engine::GameScope scope(game_);
    // What the callbacks cause waits for the next pump, so a callback that calls again (a
    // reconnection on every failure) cannot keep one pump going.
    std::deque<Queued> batch;
    {
        std::lock_guard lock(inboxMutex_);
        batch.swap(inbox_);
    }
    for (const auto& q : batch) Deliver(q);
    Tick();
    inService_ = false;
}

void RealtimeClientBase::Deliver(const Queued& q) {
    if (q.notice) {
        DeliverNotice(q.event);
        return;
    }
    if (auto* line = std::get_if<service::LogLine>(&q.event)) {
        if (line->error) {
            log().Error("realtime: " + line->text);
        } else {
            log().Warning("realtime: " + line->text);
        }
        return;
    }
    if (q.tag.session != session_) return;                    // an ended connection
    if (q.tag.room != 0 && q.tag.room != roomVisit_) return;  // a room this game left
    Apply(q.event);
}

void RealtimeClientBase::DeliverNotice(const ServiceEvent& event) {
    std::visit(Overloaded{
                   [&](const service::Disconnected& e) {
                       Notify("OnDisconnected",
                              [&](RealtimeListener& l) { l.OnDisconnected(e.cause); });
                   },
                   [&](const service::LeftRoom&) {
                       Notify("OnLeftRoom", [](RealtimeListener& l) { l.OnLeftRoom(); });
                   },
                   [&](const service::JoinFailed& e) {
                       Notify("OnJoinRoomFailed",
                              [&](RealtimeListener& l) { l.OnJoinRoomFailed(e.code, e.message); });
                   },
                   [](const auto&) {},
               },
               event);
}

void RealtimeClientBase::Apply(const ServiceEvent& event) {
    std::visit(
        Overloaded{
            [&](const service::LowLevelConnected&) {
                if (state_ != ClientState::Connecting) return;
                Notify("OnConnected", [](RealtimeListener& l) { l.OnConnected(); });
            },
            [&](const service::RegionList& e) {
                if (state_ != ClientState::Connecting) return;
                regions_ = e.regions;
                state_ = ClientState::ConnectedToNameServer;
                Notify("OnRegionListReceived",
                       [&](RealtimeListener& l) { l.OnRegionListReceived(regions_); });
            },
            [&](const service::ConnectedToMaster&) {
                if (state_ != ClientState::ConnectingToMaster) return;
                state_ = ClientState::ConnectedToMaster;
                Notify("OnConnectedToMaster", [](RealtimeListener& l) { l.OnConnectedToMaster(); });
            },
            [&](const service::Disconnected& e) {
                DropRoom(true);
                ++session_;
                roomVisit_ = 0;
                state_ = ClientState::Disconnected;
                log().Warning("realtime: disconnected: " + std::string(ToString(e.cause)));
                Notify("OnDisconnected", [&](RealtimeListener& l) { l.OnDisconnected(e.cause); });
            },
            [&](const service::FriendList& e) {
                Notify("OnFriendListUpdate",
                       [&](RealtimeListener& l) { l.OnFriendListUpdate(e.friends); });
            },
            [&](const service::JoinedRoom& e) {
                if (state_ != ClientState::Joining) return;
                state_ = ClientState::Joined;
                room_ = e.room;
                localActor_ = e.localActor;
                objectSerial_ = 0;
                players_ = e.players;
                for (auto& p : players_) p.isLocal = p.actorNumber == localActor_;
                sinceTick_ = 0.0;
                lastFrame_ = game_.clock().frameCount();
                for (const auto& o : e.objects) {
                    if (o.ownerActor == localActor_) continue;
                    if (const Player* owner = FindPlayer(o.ownerActor))
                        MakeObject(o, *owner, false);
                }
                if (e.created)
                    Notify("OnCreatedRoom", [](RealtimeListener& l) { l.OnCreatedRoom(); });
                if (state_ == ClientState::Joined) {
                    Notify("OnJoinedRoom", [](RealtimeListener& l) { l.OnJoinedRoom(); });
                }
            },
            [&](const service::JoinFailed& e) {
                if (state_ != ClientState::Joining) return;
                state_ = ClientState::ConnectedToMaster;
                roomVisit_ = 0;
                log().Warning("realtime: join failed: " + e.message);
                Notify("OnJoinRoomFailed",
                       [&](RealtimeListener& l) { l.OnJoinRoomFailed(e.code, e.message); });
            },
            [&](const service::LeftRoom&) {
                if (state_ != ClientState::Joined && state_ != ClientState::Joining) return;
                DropRoom(true);
                roomVisit_ = 0;
                state_ = ClientState::ConnectedToMaster;
                log().Warning("realtime: the service dropped this game from its room");
                Notify("OnLeftRoom", [](RealtimeListener& l) { l.OnLeftRoom(); });
            },
            [&](const service::PlayerEntered& e) {
                if (state_ != ClientState::Joined || FindPlayer(e.player.actorNumber)) return;
                players_.push_back(e.player);
                players_.back().isLocal = false;
                Player entered = players_.back();
                Notify("OnPlayerEnteredRoom",
                       [&](RealtimeListener& l) { l.OnPlayerEnteredRoom(entered); });
            },
            [&](const service::PlayerLeft& e) {
                if (state_ != ClientState::Joined || e.actor == localActor_) return;
                auto it = std::find_if(players_.begin(), players_.end(),
                                       [&](const Player& p) { return p.actorNumber == e.actor; });
                if (it == players_.end()) return;
                Player left = *it;
                players_.erase(it);
                std::vector<int> theirs;
                for (auto& [id, view] : registry_->views) {
                    if (view->owner_.actorNumber == e.actor) theirs.push_back(id);
                }
                DestroyViews(theirs);
                Notify("OnPlayerLeftRoom", [&](RealtimeListener& l) { l.OnPlayerLeftRoom(left); });
            },
            [&](const service::NickChanged& e) {
                if (state_ != ClientState::Joined) return;
                if (Player* p = FindPlayer(e.actor)) p->nickName = e.nickName;
                for (auto& [id, view] : registry_->views) {
                    if (view->owner_.actorNumber == e.actor) view->owner_.nickName = e.nickName;
                }
            },
            [&](const service::ObjectCreated& e) {
                if (state_ != ClientState::Joined || e.object.ownerActor == localActor_) return;
                const Player* owner = FindPlayer(e.object.ownerActor);
                if (!owner) return;
                // A view id outside its owner's range would let one player replace another's.
                if (e.object.viewId / ViewIdsPerActor != e.object.ownerActor) return;
                MakeObject(e.object, *owner, false);
            },
            [&](const service::ObjectsDestroyed& e) {
                if (state_ != ClientState::Joined || e.ownerActor == localActor_) return;
                std::vector<int> doomed;
                for (auto& [id, view] : registry_->views) {
                    if (view->owner_.actorNumber != e.ownerActor) continue;
                    if (e.viewIds.empty() ||
                        std::find(e.viewIds.begin(), e.viewIds.end(), id) != e.viewIds.end()) {
                        doomed.push_back(id);
                    }
                }
                DestroyViews(doomed);
            },
            [](const service::LogLine&) {},
            [&](const service::StreamRecord& e) {
                if (state_ != ClientState::Joined) return;
                auto it = registry_->views.find(e.viewId);
                if (it == registry_->views.end()) return;
                NetworkView* view = it->second;
                if (view->isMine_ || view->owner_.actorNumber != e.ownerActor ||
                    view->gameObject().destroyed()) {
                    return;
                }
                Stream stream = Stream::ForReading(e.values);
                for (auto* observer :
                     view->gameObject().GetComponentsInChildren<IStreamObserver>(true)) {
                    try {
                        observer->OnStreamRead(stream);
                    } catch (const std::exception& ex) {
                        log().Error(std::string("realtime: OnStreamRead failed: ") + ex.what());
                    } catch (...) {
                        log().Error("realtime: OnStreamRead failed");
                    }
                }
            },
        },
        event);
}

void RealtimeClientBase::Tick() {
    // Frame times are added up rather than read off the clock, whose float time loses the
    // precision to keep ticks evenly spaced after a long run.
    int frame = game_.clock().frameCount();
    if (frame != lastFrame_) {
        lastFrame_ = frame;
        sinceTick_ += game_.clock().unscaledDeltaTime();
    }
    if (state_ != ClientState::Joined) return;
    double interval = 1.0 / sendRate_;
    if (sinceTick_ + 1e-6 < interval) return;
    sinceTick_ -= interval;
    if (sinceTick_ >= interval) sinceTick_ = 0.0;  // one record per tick, none to catch up

    bool others = players_.size() > 1 && !offline_;
    std::uint64_t visit = roomVisit_;
    std::vector<int> ids;
    for (auto& [id, view] : registry_->views) {
        if (view->isMine_) ids.push_back(id);
    }
    for (int id : ids) {
        // An observer may leave the room or destroy objects while it writes.
        if (state_ != ClientState::Joined || roomVisit_ != visit) return;
        auto it = registry_->views.find(id);
        if (it == registry_->views.end() || it->second->gameObject().destroyed()) continue;
        engine::GameObject& object = it->second->gameObject();
        Stream stream = Stream::ForWriting();
        for (auto* observer : object.GetComponentsInChildren<IStreamObserver>(true)) {
            try {
                observer->OnStreamWrite(stream);
            } catch (const std::exception& ex) {
                log().Error(std::string("realtime: OnStreamWrite failed: ") + ex.what());
            } catch (...) {
                log().Error("realtime: OnStreamWrite failed");
            }
        }
        if (stream.count() > 0 && others && state_ == ClientState::Joined && roomVisit_ == visit) {
            DoSendStream(tag(), id, stream.values());
        }
    }
}

// --- room and objects --------------------------------------------------------------------

void RealtimeClientBase::DropRoom(bool keepOwn) {
    std::vector<int> doomed;
    for (auto it = registry_->views.begin(); it != registry_->views.end();) {
        NetworkView* view = it->second;
        if (keepOwn && view->isMine_) {
            // The game's own objects (the player's boat) outlive a lost room: they leave the
            // registry, stream no more, and stay in the scene.
            view->registry_.reset();
            view->inRoom_ = false;
            it = registry_->views.erase(it);
            continue;
        }
        doomed.push_back(it->first);
        ++it;
    }
    DestroyViews(doomed);
    players_.clear();
    room_.clear();
    localActor_ = 0;
    objectSerial_ = 0;
}

void RealtimeClientBase::DestroyViews(const std::vector<int>& viewIds) {
    for (int id : viewIds) {
        auto it = registry_->views.find(id);
        if (it == registry_->views.end()) continue;
        NetworkView* view = it->second;
        registry_->views.erase(it);  // first, so its OnDestroy tells nobody
        game_.Destroy(view->gameObject());
    }
}

void RealtimeClientBase::OnViewDestroyed(NetworkView& view) {
    // The game destroyed an object of ours by itself (a scene change): the others lose it too.
    if (view.isMine_ && state_ == ClientState::Joined && !offline_ &&
        view.owner_.actorNumber == localActor_) {
        DoDestroyObjects(tag(), {view.viewId_});
    }
}

NetworkView* RealtimeClientBase::MakeObject(const ObjectRecord& record, const Player& owner,
                                            bool mine) {
    if (registry_->views.count(record.viewId)) return nullptr;
    auto it = prefabs_.find(record.templateName);
    if (it == prefabs_.end()) {
        log().Warning("realtime: no template registered as " + Quoted(record.templateName) +
                      "; the object of player " + std::to_string(owner.actorNumber) +
                      " is not shown");
        return nullptr;
    }
    engine::Prefab prefab = it->second;
    NetworkView* view = nullptr;
    engine::GameScope scope(game_);
    try {
        game_.Instantiate(
            [&](engine::GameObject& o) {
                view = &o.AddComponent<NetworkView>();
                view->viewId_ = record.viewId;
                view->templateName_ = record.templateName;
                view->group_ = record.group;
                view->owner_ = owner;
                view->owner_.isLocal = mine;
                view->isMine_ = mine;
                view->registry_ = registry_;
                registry_->views[record.viewId] = view;
                if (prefab) prefab(o);
            },
            record.position, record.rotation, nullptr, record.templateName + "(Clone)");
    } catch (const std::exception& e) {
        log().Error("realtime: template " + Quoted(record.templateName) + " failed: " + e.what());
        if (view) DestroyViews({record.viewId});
        return nullptr;
    }
    return view;
}

Player* RealtimeClientBase::FindPlayer(int actor) {
    for (auto& p : players_) {
        if (p.actorNumber == actor) return &p;
    }
    return nullptr;
}

template <class F>
void RealtimeClientBase::Notify(const char* what, F&& f) {
    auto snapshot = listeners_;
    for (RealtimeListener* l : snapshot) {
        if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) continue;
        try {
            f(*l);
        } catch (const std::exception& e) {
            log().Error(std::string("realtime: ") + what + " failed: " + e.what());
        } catch (...) {
            log().Error(std::string("realtime: ") + what + " failed");
        }
    }
}

}  // namespace realtime
