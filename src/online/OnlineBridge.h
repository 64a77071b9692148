#pragma once

#include <string>

#include "backend/OnlineLink.h"
#include "race/RaceLink.h"

namespace engine {
class Game;
class GameObject;
}  // namespace engine

namespace online {

// What the backend client and the race ask of the online layer, answered by the chat agent
// and the real-time connection of the game. One per game (game.Service<OnlineBridge>()),
// registered with both links while it lives; the agents create it when they awake.
class OnlineBridge : public backend::OnlineLink, public race::RaceOnlineLink {
  public:
    explicit OnlineBridge(engine::Game& game);
    ~OnlineBridge() override;
    OnlineBridge(const OnlineBridge&) = delete;
    OnlineBridge& operator=(const OnlineBridge&) = delete;

    // backend::OnlineLink: chat.
    void DisconnectChat() override;
    void HideChatButton() override;
    void SendSystemMessage(int type, int receiverId, const std::string& text) override;
    void ReceiveStatusUpdatesFor(const std::string& peerId) override;
    // backend::OnlineLink: real time.
    void DisconnectRealtime() override;
    void SetRealtimeOfflineMode(bool offline) override;
    bool IsFriendOnline(const std::string& peerId) const override;
    bool InSimoultaneousMatch() const override;
    bool OtherRetired() const override;
    bool OtherConcluded() const override;
    void StartNetworkRegatta(const shared::ChallengeData& challenge) override;

    // race::RaceOnlineLink.
    bool inSimoultaneousMatch() const override { return InSimoultaneousMatch(); }
    bool otherRetired() const override { return OtherRetired(); }
    bool otherConcluded() const override { return OtherConcluded(); }
    float otherTime() const override;
    void SendStartCountDown(int opponentUserId) override;
    void closeChat() override;
    void ResetOtherFlags() override;
    void SetOfflineShip(engine::GameObject* ship) override;
    void EnterMatchRoom() override;
    void StartStreaming() override;
    void EndMatch() override;

  private:
    engine::Game& game_;
};

}  // namespace online
