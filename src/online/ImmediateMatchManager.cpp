/*
 * Checks a received invitation, holds it, and carries out the player's answer. AssignValues
 * decrypts and verifies the message before storing it as pending. Accepting copies it into the
 * shared game state, tells the inviter and loads the race scene, while refusing only tells the
 * inviter and hides the panel. Both answers clear the pending flag, so one invitation is answered
 * at most once.
 */
#include "online/ImmediateMatchManager.h"

#include "online/ChatAgent.h"
#include "online/MessageData.h"
#include "online/NetworkManager.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Text.h"
#include "shared/Globals.h"
#include "shared/SceneNames.h"

namespace online {

namespace {

using engine::Debug;
using shared::Globals;

// The invitation is trusted only as far as its sender is proven: the room, the inviter's
// record and the challenge must all name the sender and this player.
bool Consistent(const InvitationPayload& p, int senderId, const Globals& g) {
    // The inviter's id comes first in the room name, so the expected room is rebuilt with the
    // sender first and this player second. The challenge may name the two in either order, since
    // either of them can be the one who invites.
    const int self = g.userData.user.id;
    const std::string room =
        InvitationPayload::RoomName(Globals::GetPeerIdFrom(senderId), g.peerUserId);
    const auto& c = p.challenge;
    const bool players = (c.challenged_id == self && c.challenger_id == senderId) ||
                         (c.challenger_id == self && c.challenged_id == senderId);
    return p.room == room && p.user.id == senderId && players;
}

}  // namespace

bool ImmediateMatchManager::AssignValues(const MessageData& messageData) {
    auto* g = Globals::Instance();
    if (!g) return false;
    auto read = InvitationPayload::Read(messageData.text);
    if (!read) {
        Debug::LogWarning("invitation from " + messageData.senderNick +
                          " not understood: " + read.error());
        return false;
    }
    if (!Consistent(read.value(), messageData.senderId, *g)) {
        Debug::LogWarning("invitation from " + messageData.senderNick +
                          " names other players: ignored");
        return false;
    }
    // Reached only after both checks, so a rejected message leaves an earlier pending invitation
    // as it was.
    invitation_ = std::move(read).value();
    pending_ = true;
    userData = invitation_.user;
    if (auto* network = NetworkManager::Instance()) network->InvitationShown(userData.id);
    if (opponentName) opponentName->text = userData.name;
    OnAssigned.Raise(userData);
    return true;
}

void ImmediateMatchManager::AcceptImmediateChallenge() {
    auto* g = Globals::Instance();
    // The network manager's pendingInviterId must still name this inviter; without a network
    // manager the pending flag alone decides.
    auto* waiting = NetworkManager::Instance();
    // An invitation that has run out (or was cancelled) accepts nothing.
    if (!pending_ || !g || (waiting && waiting->pendingInviterId != userData.id)) return;
    pending_ = false;
    // Only now does the invitation become the player's current challenge and regatta.
    g->currentRegatta = invitation_.regatta;
    g->currentChallenge = invitation_.challenge;
    g->isChallenged = invitation_.challenge.challenged_id == g->userData.user.id;
    g->instantRegattaOpponentId = userData.id;
    if (auto* agent = ChatAgent::Instance()) {
        agent->SendSystemMessage(msgType::acceptImmediate, userData.id, "");
    }
    if (auto* network = NetworkManager::Instance()) {
        // The room and match flags are set before the race scene is loaded below, and results left
        // from an earlier match are reset.
        network->roomToJoin = invitation_.room;
        network->startingSimoultaneousMatch = false;
        network->inSimoultaneousMatch = true;
        network->otherRetired = false;
        network->otherConcluded = false;
        network->opponentCarbonSails = userData.carbonsails;
        network->pendingInviterId = 0;
    }
    Debug::Log("accepting real time");
    game().sceneManager().LoadScene(shared::kRaceScene);
}

void ImmediateMatchManager::RefuseImmediateChallenge() {
    if (pending_) {
        pending_ = false;
        if (auto* agent = ChatAgent::Instance()) {
            agent->SendSystemMessage(msgType::refuseImmediate, userData.id, "");
        }
        // Cleared only while it still names this inviter, so a late refusal does not cancel
        // another player's invitation.
        if (auto* network = NetworkManager::Instance();
            network && network->pendingInviterId == userData.id) {
            network->pendingInviterId = 0;
        }
    }
    gameObject().SetActive(false);
}

}  // namespace online
