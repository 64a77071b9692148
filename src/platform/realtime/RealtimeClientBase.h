#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/realtime/NetworkView.h"
#include "platform/realtime/RealtimeClient.h"
#include "platform/realtime/ServiceEvent.h"

namespace realtime {

// The game side that every implementation shares: the state machine, the queue of service
// events and their delivery on the pump, offline mode, the room's players and networked
// objects, and the network tick. An implementation only carries requests to its service (the
// Do... hooks, main thread) and reports what the service says through Post (any thread).
//
// The client's game must outlive it.
class RealtimeClientBase : public RealtimeClient {
  public:
    explicit RealtimeClientBase(engine::Game& game);
    ~RealtimeClientBase() override;

    engine::Game& game() const override { return game_; }
    void AddListener(RealtimeListener& listener) override;
    void RemoveListener(RealtimeListener& listener) override;
    void RegisterPrefab(const std::string& name, engine::Prefab prefab) override;

    bool Connect(const std::string& userId) override;
    void SetCredential(const std::string& secret) override { credential_ = secret; }
    bool ConnectToRegion(const std::string& code) override;
    bool Disconnect() override;
    const std::vector<Region>& regions() const override { return regions_; }
    const std::string& region() const override { return region_; }
    const std::string& userId() const override { return userId_; }
    bool SetOfflineMode(bool on) override;
    bool offlineMode() const override { return offline_; }
    ClientState state() const override { return state_; }
    bool IsConnected() const override { return state_ != ClientState::Disconnected; }
    bool IsConnectedAndReady() const override;

    bool FindFriends(const std::vector<std::string>& userIds) override;
    bool JoinOrCreateRoom(const std::string& name, const RoomOptions& options) override;
    bool LeaveRoom() override;
    bool InRoom() const override { return state_ == ClientState::Joined; }
    const std::string& roomName() const override { return room_; }
    std::vector<Player> players() const override { return players_; }
    int playerCount() const override { return static_cast<int>(players_.size()); }
    const Player* localPlayer() const override;
    void SetNickName(const std::string& nickName) override;
    const std::string& nickName() const override { return nick_; }

    engine::GameObject* Instantiate(const std::string& prefabName, const engine::Vec3& position,
                                    const engine::Quat& rotation, int group) override;
    void DestroyPlayerObjects() override;

    float sendRate() const override { return sendRate_; }
    void SetSendRate(float ticksPerSecond) override;
    void Service() override;
    // Service events waiting for the next pump (any thread may be adding to them).
    std::size_t queuedEvents() const;

  protected:
    // Requests for the service; each answers later through Post with the tag it was given.
    virtual void DoConnect(EventTag tag, const std::string& userId) = 0;
    const std::string& credential() const { return credential_; }
    virtual void DoConnectToRegion(EventTag tag, const std::string& code) = 0;
    // The session ends; the service forgets this game (its room included).
    virtual void DoDisconnect(EventTag tag) = 0;
    virtual void DoFindFriends(EventTag tag, const std::vector<std::string>& userIds) = 0;
    virtual void DoJoinOrCreate(EventTag tag, const std::string& room, const RoomOptions& options,
                                const std::string& nickName) = 0;
    virtual void DoLeaveRoom(EventTag tag) = 0;
    virtual void DoSetNickName(EventTag tag, const std::string& nickName) = 0;
    virtual void DoCreateObject(EventTag tag, const ObjectRecord& object) = 0;
    virtual void DoDestroyObjects(EventTag tag, const std::vector<int>& viewIds) = 0;
    // Only while others are in the room.
    virtual void DoSendStream(EventTag tag, int viewId, const std::vector<StreamValue>& values) = 0;

    // Thread-safe: queues what the service said, for the next pump.
    void Post(EventTag tag, ServiceEvent event);
    engine::Log& log() const { return game_.log(); }

  private:
    struct Queued {
        EventTag tag;
        ServiceEvent event;
        bool notice = false;  // the client's own answer to a call: delivered whatever came since
    };

    void Notice(ServiceEvent event);
    void Deliver(const Queued& q);
    void DeliverNotice(const ServiceEvent& event);
    void Apply(const ServiceEvent& event);
    void Tick();
    EventTag tag() const { return {session_, roomVisit_}; }
    // Destroys the networked objects in this game and forgets the room; with keepOwn, the
    // objects this game owns stay in the scene, out of the room (a connection lost).
    void DropRoom(bool keepOwn);
    void EndOffline();
    NetworkView* MakeObject(const ObjectRecord& record, const Player& owner, bool mine);
    void DestroyViews(const std::vector<int>& viewIds);
    void OnViewDestroyed(NetworkView& view);
    Player* FindPlayer(int actor);
    template <class F>
    void Notify(const char* what, F&& f);

    engine::Game& game_;
    std::uint64_t pumpId_ = 0;

    mutable std::mutex inboxMutex_;
    std::deque<Queued> inbox_;

    std::vector<RealtimeListener*> listeners_;
    std::map<std::string, engine::Prefab> prefabs_;
    std::shared_ptr<ViewRegistry> registry_;

    ClientState state_ = ClientState::Disconnected;
    bool offline_ = false;
    bool inService_ = false;
    std::uint64_t session_ = 0;
    std::uint64_t roomVisit_ = 0;
    std::uint64_t roomVisits_ = 0;
    std::string userId_;
    std::string credential_;
    std::string nick_;
    std::vector<Region> regions_;
    std::string region_;
    std::string room_;
    std::vector<Player> players_;
    int localActor_ = 0;
    int objectSerial_ = 0;
    float sendRate_ = 10.0f;
    double sinceTick_ = 0.0;  // unscaled seconds since the last network tick
    int lastFrame_ = -1;      // the frame whose time is already counted
};

}  // namespace realtime
