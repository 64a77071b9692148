#pragma once

#include <string>
#include <string_view>

#include "shared/GameRecords.h"
#include "shared/Result.h"
#include "shared/UserRecords.h"

namespace online {

// The text of a real-time invitation (peerRoomToJoin): the string cipher's text of four parts
// joined by "|": the room name, the inviter's user record, the regatta and the challenge, each
// record as compact JSON. A "|" inside a record's JSON (a name, for example) is written as the
// JSON escape \u007c, so the parts always split where they were joined.
struct InvitationPayload {
    std::string room;
    shared::UserInfo user;
    shared::RegattaData regatta;
    shared::ChallengeData challenge;

    // "sail12-sail34" for inviter 12 and invited player 34.
    static std::string RoomName(std::string_view inviterPeerId, std::string_view invitedPeerId);

    // The inviter's public profile only: e-mail and activation code are blanked.
    static shared::UserInfo PublicProfile(shared::UserInfo user);

    // The encrypted text; empty when the cipher has no key phrase.
    std::string Write() const;
    // Fails on a text that does not decrypt, does not have exactly four parts, or whose
    // records do not read.
    static shared::Result<InvitationPayload> Read(std::string_view text);
};

}  // namespace online
