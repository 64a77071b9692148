#include "online/NetworkManager.h"

#include <algorithm>

#include "shared/Globals.h"

namespace online {

void NetworkManager::Awake() {
    ClaimInstance();
}

void NetworkManager::Start() {}

void NetworkManager::OnDestroy() {
    Singleton<NetworkManager>::OnDestroy();
}

void NetworkManager::enablePeer() {}

void NetworkManager::Disconnect() {}

void NetworkManager::UpdateFriendsAndRooms() {}

void NetworkManager::enterRoom(const std::string& room_Name) {
    roomToJoin = room_Name;
}

void NetworkManager::leaveRoom() {
    if (inSimoultaneousMatch) EndMatch();
}

void NetworkManager::CreatePlayer() {}

void NetworkManager::StartNetworkRegatta(const shared::ChallengeData&) {}

void NetworkManager::EndMatch() {
    inSimoultaneousMatch = false;
    if (auto* globals = shared::Globals::Instance()) globals->instantRegattaOpponentId = 0;
}

bool NetworkManager::IsFriendOnline(std::string_view peerId) const {
    return std::find(friendsOnline.begin(), friendsOnline.end(), peerId) != friendsOnline.end();
}

void NetworkManager::AcceptedByOpponent(int) {}
void NetworkManager::RefusedByOpponent(const std::string&) {}
void NetworkManager::CancelledByInviter(const std::string&) {}
void NetworkManager::OpponentConcluded(const std::string&, std::string_view) {}

}  // namespace online
