#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/Game.h"
#include "platform/realtime/RealtimeListener.h"
#include "platform/realtime/RealtimeTypes.h"

namespace realtime {

// The client of the real-time multiplayer service, bound to one game: connection with a user
// id to the best region, offline mode, friends' online state, two-player rooms joined or made
// by name, networked objects made from templates registered by name, and their value streams.
//
// Calls return at once; what the service answers comes back through RealtimeListener, queued
// and delivered when the game pumps the client (once per frame in the pump phase, or Service()).
// A call made in the wrong state returns false, logs a warning and changes nothing (a join then
// still answers with OnJoinRoomFailed, so its caller always hears back).
class RealtimeClient {
  public:
    virtual ~RealtimeClient() = default;

    virtual engine::Game& game() const = 0;

    // Listeners are called in the order added; one may remove itself (or others) in a callback.
    virtual void AddListener(RealtimeListener& listener) = 0;
    virtual void RemoveListener(RealtimeListener& listener) = 0;

    // Templates instantiated by name in every game of a room; each game registers its own.
    virtual void RegisterPrefab(const std::string& name, engine::Prefab prefab) = 0;

    // Connection. Connect answers OnConnected and OnRegionListReceived; the game then picks a
    // region (BestRegion) and ConnectToRegion answers OnConnectedToMaster. An empty user id
    // connects anonymously (it is nobody's friend). Disconnect leaves any room at once and
    // answers OnDisconnected(ClientDisconnect).
    virtual bool Connect(const std::string& userId) = 0;
    // The secret of the user's own account on the service (issued with the game's login), used
    // by the next connections until replaced; empty: none. Never reported.
    virtual void SetCredential(const std::string& secret) = 0;
    virtual bool ConnectToRegion(const std::string& code) = 0;
    virtual bool Disconnect() = 0;
    virtual const std::vector<Region>& regions() const = 0;
    virtual const std::string& region() const = 0;
    virtual const std::string& userId() const = 0;

    // Offline mode: no service at all; the client answers OnConnectedToMaster, rooms are local
    // rooms of this game alone, friends are all offline. Switching it on is refused while
    // connected; switching it off (or Connect) ends the offline session without callbacks.
    virtual bool SetOfflineMode(bool on) = 0;
    virtual bool offlineMode() const = 0;

    virtual ClientState state() const = 0;
    // From Connect until disconnected (connecting included).
    virtual bool IsConnected() const = 0;
    // On the master server or in a room: friend queries and rooms can be asked for.
    virtual bool IsConnectedAndReady() const = 0;

    // Answers OnFriendListUpdate with one entry per id, in the order asked.
    virtual bool FindFriends(const std::vector<std::string>& userIds) = 0;

    // Joins the room of that name, or makes it when there is none (OnCreatedRoom, then
    // OnJoinedRoom); a full room answers OnJoinRoomFailed(JoinFailure::RoomFull, ...).
    virtual bool JoinOrCreateRoom(const std::string& name, const RoomOptions& options = {}) = 0;
    // Destroys every networked object of the room in this game and answers OnLeftRoom; the
    // other games see OnPlayerLeftRoom and lose this game's objects.
    virtual bool LeaveRoom() = 0;
    virtual bool InRoom() const = 0;
    virtual const std::string& roomName() const = 0;
    // In order of arrival, this game's player included.
    virtual std::vector<Player> players() const = 0;
    virtual int playerCount() const = 0;
    virtual const Player* localPlayer() const = 0;

    // Shown to the other players of a room (also after joining it).
    virtual void SetNickName(const std::string& nickName) = 0;
    virtual const std::string& nickName() const = 0;

    // In a room only: makes the registered template here at once, owned by this game, and in
    // every other game of the room on its next pumps (also in games that join later). Null
    // outside a room or for a name not registered.
    virtual engine::GameObject* Instantiate(const std::string& prefabName,
                                            const engine::Vec3& position,
                                            const engine::Quat& rotation, int group = 0) = 0;
    // Destroys this game's networked objects here and in every other game of the room.
    virtual void DestroyPlayerObjects() = 0;

    // Network ticks per second of unscaled time (the setting "realtime.send_rate", 10 by
    // default): each tick the owner's stream observers write one record.
    virtual float sendRate() const = 0;
    virtual void SetSendRate(float ticksPerSecond) = 0;

    // Delivers the queued callbacks and runs a due network tick. The client calls it once per
    // frame in the pump phase; calling it by hand is harmless.
    virtual void Service() = 0;
};

}  // namespace realtime
