/*
 * Rebuilds the followed service ids from each challenge list and passes them to the network
 * manager and the chat agent. The subscription is held from Start to OnDestroy, because its
 * callback captures this object.
 */
#include "online/FriendsManager.h"

#include "backend/DBConnect.h"
#include "online/ChatAgent.h"
#include "online/NetworkManager.h"
#include "platform/engine/io/Log.h"
#include "shared/Globals.h"

namespace online {

void FriendsManager::Start() {
    if (auto* db = backend::DBConnect::Instance()) {
        connection_ = db->OnChallengesReceived.Connect(
            [this](const std::vector<shared::ChallengeData>& list) { OnChallengesReceived(list); });
    }
}

void FriendsManager::OnDestroy() {
    connection_.Disconnect();
}

void FriendsManager::OnChallengesReceived(const std::vector<shared::ChallengeData>& challenges) {
    auto* g = shared::Globals::Instance();
    auto* agent = ChatAgent::Instance();
    if (!g) return;
    // A list that lands after a logout belongs to nobody: it neither rebuilds nor connects.
    if (!g->logged || g->userData.user.id <= 0) {
        engine::Debug::Log("challenge list after logout: ignored");
        return;
    }
    const int me = g->userData.user.id;
    g->friendsIds.clear();
    // The opponent is whichever side is not this player: for user 12, a challenge between 12 and
    // 34 adds 34's id. Two challenges with 34 add it twice.
    for (const auto& c : challenges) {
        g->friendsIds.push_back(shared::Globals::GetPeerIdFrom(
            c.challenged_id == me ? c.challenger_id : c.challenged_id));
    }
    if (auto* network = NetworkManager::Instance()) network->friends = g->friendsIds;
    if (!agent) return;
    agent->RememberChallenges(challenges);
    // False also when connected under another id, so a changed user connects anew.
    if (!agent->ConnectedAs(g->peerUserId)) {
        agent->Connect();
    } else {
        agent->HandFriends();
    }
}

}  // namespace online
