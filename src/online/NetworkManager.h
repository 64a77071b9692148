#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "online/ObjectLink.h"
#include "online/RetryDelay.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/core/Singleton.h"
#include "platform/realtime/RealtimeListener.h"
#include "shared/GameRecords.h"

namespace realtime {
class RealtimeClient;
}

namespace online {

// The scene-surviving owner of the connection to the real-time service: connection after
// login, friends' online state, the two-player room of a real-time regatta, the own networked
// boat, and the real-time match flags that the race, the backend client and the chat agent
// read and write (plain fields, main thread only).
class NetworkManager : public engine::Singleton<NetworkManager>, public realtime::RealtimeListener {
  public:
    using ConnectedToMasterEvent = void();
    static constexpr const char* kBoatTemplate = "NetworkBoat";
    // A toast that follows another is held this long (unscaled seconds), so that the first can
    // be read.
    static constexpr double kToastReadSeconds = 2.5;
    // Every wait of a real-time match has an end (unscaled seconds): the inviter's wait for an
    // answer (an invitation shown is as old), and the wait in the room for the opponent.
    static constexpr double kAnswerWaitSeconds = 30.0;
    static constexpr double kOpponentWaitSeconds = 30.0;

    // Real-time match flags.
    // A real-time regatta is agreed or under way.
    bool inSimoultaneousMatch = false;
    // The challenges list has begun arranging a real-time regatta.
    bool startingSimoultaneousMatch = false;
    // The opponent left the room while the current regatta had no winner.
    bool otherRetired = false;
    // The opponent finished and saved its result; otherTime is its race time in seconds.
    bool otherConcluded = false;
    float otherTime = 0.0f;
    // The opponent's networked boat is drawn with carbon sails (set by the invited game).
    bool opponentCarbonSails = false;
    // The room of the regatta: inviter's service id, "-", invited player's service id.
    std::string roomToJoin;
    // The race scene's own boat, hidden when the networked boat replaces it.
    ObjectLink offlineShip;
    // The own networked boat last spawned.
    ObjectLink player;

    // Presence: the followed service ids (a copy of Globals.friendsIds) and those seen online.
    std::vector<std::string> friends;
    std::vector<std::string> friendsOnline;

    // Handshake state, for the chat agent's sender checks: the invited opponent this game
    // waits for (0: none), and the inviter whose invitation is shown here (0: none).
    int awaitedOpponentId = 0;
    int pendingInviterId = 0;
    // The invitation panel shows one from this inviter: it waits for the player's answer for
    // kAnswerWaitSeconds at most.
    void InvitationShown(int inviterId);

    // Settings: the "NetworkBoat" template registered with the service, and the delays of
    // the reconnection after a loss (doubling from the first to the last, in seconds).
    engine::Prefab networkBoat;
    float reconnectDelay = 1.0f;
    float maxReconnectDelay = 30.0f;

    engine::Event<ConnectedToMasterEvent> OnConnectedToMasterEvent;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Connects with Globals.peerUserId.
    void enablePeer();
    void Disconnect();
    // Asks which friends are online, or connects first.
    void UpdateFriendsAndRooms();
    void enterRoom(const std::string& room_Name);
    // Leaves the room of a real-time match (destroying the own networked boat) and goes home.
    void leaveRoom();
    void CreatePlayer();
    // Sends the invitation to the opponent of the challenge and shows the wait panel.
    void StartNetworkRegatta(const shared::ChallengeData& challengeData);
    bool IsFriendOnline(std::string_view peerId) const;

    // The race's side of a real-time match: the scene's own boat, the room to enter, the
    // stream switched on at the start, the flags reset after the results, and the end of
    // the match (inSimoultaneousMatch and Globals.instantRegattaOpponentId cleared together,
    // the room left on the next frame).
    void SetOfflineShip(engine::GameObject* ship);
    void EnterMatchRoom();
    void StartStreaming();
    void ResetOtherFlags();
    void EndMatch();

    // Called by the chat agent's dispatcher, after its sender checks, for the handshake
    // messages of another player: acceptImmediate, refuseImmediate, cancelImmediate and
    // otherConcluded (timeText as the message carries it, a decimal with a point).
    void AcceptedByOpponent(int senderId);
    void RefusedByOpponent(const std::string& senderNick);
    void CancelledByInviter(const std::string& senderNick);
    void OpponentConcluded(const std::string& senderNick, std::string_view timeText);

    realtime::RealtimeClient* client() const { return client_; }

    // Real-time callbacks.
    void OnConnected() override;
    void OnRegionListReceived(const std::vector<realtime::Region>& regions) override;
    void OnConnectedToMaster() override;
    void OnDisconnected(realtime::DisconnectCause cause) override;
    void OnFriendListUpdate(const std::vector<realtime::FriendInfo>& friendsInfo) override;
    void OnCreatedRoom() override;
    void OnJoinedRoom() override;
    void OnJoinRoomFailed(int code, const std::string& message) override;
    void OnLeftRoom() override;
    void OnPlayerEnteredRoom(const realtime::Player& player) override;
    void OnPlayerLeftRoom(const realtime::Player& player) override;

  private:
    void Connected();
    void ScheduleReconnect();
    void OnSceneLoaded(const std::string& name);
    void EndWaits(double now);
    double now() const;

    realtime::RealtimeClient* client_ = nullptr;
    engine::Event<void()>::Connection login_, logout_, connectedToMaster_;
    engine::Event<void(const std::string&, int)>::Connection sceneLoaded_;
    // When the waits end (unscaled seconds; negative: no wait): the inviter's for an answer,
    // the invited player's panel, and the room's for the opponent.
    double answerDeadline_ = -1.0;
    double invitationDeadline_ = -1.0;
    double opponentDeadline_ = -1.0;
    // Reconnection after a loss: when (unscaled seconds; negative: none) and the next delay.
    double reconnectAt_ = -1.0;
    RetryDelay retry_{1.0f, 30.0f};
    bool outageToasted_ = false;
    // leaveRoom asked to go home when the room is left.
    bool homeOnLeave_ = false;
    // The match ended with the room still joined: leave it on the next frame.
    bool leaveAfterMatch_ = false;
    // The deferred start's toast after a refusal: when (unscaled seconds; negative: none).
    double deferredToastAt_ = -1.0;
};

}  // namespace online
