#pragma once

#include <string>

#include "online/InvitationPayload.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"

namespace engine {
class Text;
}

namespace online {

struct MessageData;

// The invitation panel of the invited game: shows who invites, and answers. The invitation's
// challenge and regatta wait here and replace the player's current ones only on Accept.
class ImmediateMatchManager : public engine::Component {
  public:
    // The inviter's card; a screen of the menus may draw more of it from OnAssigned.
    engine::Text* opponentName = nullptr;
    engine::Event<void(const shared::UserInfo&)> OnAssigned;

    // The inviter's user record, from the invitation.
    shared::UserInfo userData;

    // Reads the invitation of this message; false (the panel should stay hidden) when it does
    // not decrypt, does not read, or does not come from the player it names.
    bool AssignValues(const MessageData& messageData);
    bool hasInvitation() const { return pending_; }
    const InvitationPayload& invitation() const { return invitation_; }

    void AcceptImmediateChallenge();
    void RefuseImmediateChallenge();

  private:
    InvitationPayload invitation_;
    bool pending_ = false;
};

}  // namespace online
