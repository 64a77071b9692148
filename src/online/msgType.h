#pragma once

#include <string>

namespace online {

// The kinds of private chat message two players' games exchange; the values travel as JSON
// numbers and never change.
enum class msgType : int {
    text = 0,
    challengeRequest = 1,
    challengeAccept = 2,
    challengeYourTurn = 3,
    startCountDown = 4,
    regattaWon = 5,
    regattaLost = 6,
    challengeWon = 7,
    challengeLost = 8,
    peerRoomToJoin = 9,
    acceptImmediate = 10,
    refuseImmediate = 11,
    cancelImmediate = 12,
    wentOffline = 13,
    isOnline = 14,
    otherConcluded = 15,
    enablePlayButton = 16,
    tournamentChallengeRequest = 17,
    joinedTournament = 18,
    challengeDeclined = 19,
};

// The name of a type as the log writes it; a value outside the table gives its number.
std::string MsgTypeName(msgType type);

}  // namespace online
