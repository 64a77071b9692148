/*
 * Turns a message kind into the text shown for it, by using the kind's number as an index into a
 * fixed table and falling back to the number itself.
 */
#include "online/msgType.h"

#include <array>
#include <string_view>

namespace online {

std::string MsgTypeName(msgType type) {
    // Entry i names the enumerator whose value is i, so the order has to follow the enum: 9 gives
    // "peerRoomToJoin". A new kind needs its name at the matching place and a larger size; a size
    // raised without a name leaves an empty one at the end.
    static constexpr std::array<std::string_view, 20> names = {"text",
                                                               "challengeRequest",
                                                               "challengeAccept",
                                                               "challengeYourTurn",
                                                               "startCountDown",
                                                               "regattaWon",
                                                               "regattaLost",
                                                               "challengeWon",
                                                               "challengeLost",
                                                               "peerRoomToJoin",
                                                               "acceptImmediate",
                                                               "refuseImmediate",
                                                               "cancelImmediate",
                                                               "wentOffline",
                                                               "isOnline",
                                                               "otherConcluded",
                                                               "enablePlayButton",
                                                               "tournamentChallengeRequest",
                                                               "joinedTournament",
                                                               "challengeDeclined"};
    const int v = static_cast<int>(type);
    // The enum can hold any int, not just its named values, so both ends are checked before
    // indexing: 19 gives "challengeDeclined", 20 gives "20" and -1 gives "-1".
    if (v >= 0 && v < static_cast<int>(names.size())) {
        return std::string(names[static_cast<std::size_t>(v)]);
    }
    return std::to_string(v);
}

}  // namespace online
