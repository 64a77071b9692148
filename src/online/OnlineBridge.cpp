/*
 * Forwards the calls of the backend client and the race to the chat agent and the network manager.
 * It keeps no match or chat state of its own: each call looks up the current instance, so the
 * bridge works before the agents exist and after they are gone. Without an instance, commands do
 * nothing and queries answer false or zero. A caller therefore can't tell a missing online layer
 * from an idle one.
 */
#include "online/OnlineBridge.h"

#include "online/ChatAgent.h"
#include "online/NetworkManager.h"
#include "platform/engine/core/Game.h"
#include "platform/realtime/RealtimeClient.h"

namespace online {

// Both links receive the address of this object, so it must stay where it is for as long as they
// can be called; copying is deleted for the same reason.
OnlineBridge::OnlineBridge(engine::Game& game) : game_(game) {
    backend::OnlineLink::Register(game_, this);
    game_.Service<race::RaceLinks>().online = this;
}

// Services die with the game, after its objects: nothing can call a link any more, and the
// other services may be gone already, so the registrations are left as they are.
OnlineBridge::~OnlineBridge() = default;

void OnlineBridge::DisconnectChat() {
    if (auto* agent = ChatAgent::Instance()) agent->DisconnectChat();
}

void OnlineBridge::HideChatButton() {
    if (auto* agent = ChatAgent::Instance(); agent && agent->chatButton) {
        agent->chatButton->SetActive(false);
    }
}

// The type arrives as a plain int and is cast without a range check, so callers must pass the
// value of a msgType.
void OnlineBridge::SendSystemMessage(int type, int receiverId, const std::string& text) {
    if (auto* agent = ChatAgent::Instance()) {
        agent->SendSystemMessage(static_cast<msgType>(type), receiverId, text);
    }
}

void OnlineBridge::ReceiveStatusUpdatesFor(const std::string& peerId) {
    if (auto* agent = ChatAgent::Instance()) agent->ReceiveStatusUpdatesFor(peerId);
}

void OnlineBridge::DisconnectRealtime() {
    if (auto* network = NetworkManager::Instance()) network->Disconnect();
}

void OnlineBridge::SetRealtimeOfflineMode(bool offline) {
    auto* network = NetworkManager::Instance();
    // The manager can exist while its client pointer is still null, so both are tested.
    if (network && network->client()) network->client()->SetOfflineMode(offline);
}

bool OnlineBridge::IsFriendOnline(const std::string& peerId) const {
    auto* network = NetworkManager::Instance();
    return network && network->IsFriendOnline(peerId);
}

bool OnlineBridge::InSimoultaneousMatch() const {
    auto* network = NetworkManager::Instance();
    return network && network->inSimoultaneousMatch;
}

bool OnlineBridge::OtherRetired() const {
    auto* network = NetworkManager::Instance();
    return network && network->otherRetired;
}

bool OnlineBridge::OtherConcluded() const {
    auto* network = NetworkManager::Instance();
    return network && network->otherConcluded;
}

// Zero also stands for no result yet, so the time has meaning only once OtherConcluded is true.
float OnlineBridge::otherTime() const {
    auto* network = NetworkManager::Instance();
    return network ? network->otherTime : 0.0f;
}

void OnlineBridge::StartNetworkRegatta(const shared::ChallengeData& challenge) {
    if (auto* network = NetworkManager::Instance()) network->StartNetworkRegatta(challenge);
}

void OnlineBridge::SendStartCountDown(int opponentUserId) {
    SendSystemMessage(static_cast<int>(msgType::startCountDown), opponentUserId, "");
}

// Hides the button as well as closing the chat, so the chat can't be reopened from it until
// something shows it again.
void OnlineBridge::closeChat() {
    if (auto* agent = ChatAgent::Instance()) agent->closeChat();
    HideChatButton();
}

void OnlineBridge::ResetOtherFlags() {
    if (auto* network = NetworkManager::Instance()) network->ResetOtherFlags();
}

void OnlineBridge::SetOfflineShip(engine::GameObject* ship) {
    if (auto* network = NetworkManager::Instance()) network->SetOfflineShip(ship);
}

void OnlineBridge::EnterMatchRoom() {
    if (auto* network = NetworkManager::Instance()) network->EnterMatchRoom();
}

void OnlineBridge::StartStreaming() {
    if (auto* network = NetworkManager::Instance()) network->StartStreaming();
}

void OnlineBridge::EndMatch() {
    if (auto* network = NetworkManager::Instance()) network->EndMatch();
}

}  // namespace online
