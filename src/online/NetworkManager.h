#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Event.h"
#include "platform/engine/core/Singleton.h"
#include "platform/realtime/RealtimeListener.h"
#include "shared/GameRecords.h"

namespace engine {
class GameObject;
}

namespace online {

// The scene-surviving owner of the connection to the real-time service: connection after
// login, friends' online state, the two-player room of a real-time regatta, the own networked
// boat, and the real-time match flags that the race, the backend client and the chat agent
// read and write (plain fields, main thread only).
class NetworkManager : public engine::Singleton<NetworkManager>, public realtime::RealtimeListener {
  public:
    using ConnectedToMasterEvent = void();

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

    // Presence: the followed service ids (a copy of Globals.friendsIds) and those seen online.
    std::vector<std::string> friends;
    std::vector<std::string> friendsOnline;

    // Handshake state, for the chat agent's sender checks: the invited opponent this game
    // waits for (0: none), and the inviter whose invitation is shown here (0: none).
    int awaitedOpponentId = 0;
    int pendingInviterId = 0;

    engine::Event<ConnectedToMasterEvent> OnConnectedToMasterEvent;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Connects with Globals.peerUserId.
    void enablePeer();
    void Disconnect();
    // Asks which friends are online, or connects first.
    void UpdateFriendsAndRooms();
    void enterRoom(const std::string& room_Name);
    void leaveRoom();
    void CreatePlayer();
    // Sends the invitation to the opponent of the challenge and shows the wait panel.
    void StartNetworkRegatta(const shared::ChallengeData& challengeData);
    // The real-time match is over: inSimoultaneousMatch and Globals.instantRegattaOpponentId
    // are cleared together.
    void EndMatch();
    bool IsFriendOnline(std::string_view peerId) const;

    // Called by the chat agent's dispatcher, after its sender checks, for the handshake
    // messages of another player: acceptImmediate, refuseImmediate, cancelImmediate and
    // otherConcluded (timeText as the message carries it, a decimal with a point).
    void AcceptedByOpponent(int senderId);
    void RefusedByOpponent(const std::string& senderNick);
    void CancelledByInviter(const std::string& senderNick);
    void OpponentConcluded(const std::string& senderNick, std::string_view timeText);
};

}  // namespace online
