#pragma once

#include <string>
#include <vector>

#include "frontend/RequestInFlight.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/math/Color.h"
#include "shared/GameRecords.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace frontend {

// One row of the challenges list: the opponent, the state, a dot per regatta, the unread
// badge and the online mark; from it the player starts the next regatta on the player's turn,
// declines the challenge or opens the conversation. In every regatta the challenged player
// races first and the challenger second.
class ChallengeItem : public engine::Component {
  public:
    static constexpr const char* kRaceScene = "Dove 2025";
    static constexpr float kHighlightSeconds = 0.2f;

    // Template settings.
    engine::Text* nickTxt = nullptr;
    engine::Text* statusTxt = nullptr;
    engine::Text* pointsTxt = nullptr;
    engine::Text* unreadMessages = nullptr;
    engine::GameObject* startButton = nullptr;
    engine::GameObject* wait = nullptr;
    engine::GameObject* trash = nullptr;
    engine::GameObject* isOnlineFlag = nullptr;
    engine::GameObject* background = nullptr;
    std::vector<engine::GameObject*> regattasStatus;

    shared::ChallengeData challengeData;
    int numberOfMatches = 0;
    bool isChallenged = false;
    int opponentId = 0;
    std::string opponentPeerId;

    void Start() override;
    void OnDestroy() override;

    void AssignValues(const shared::ChallengeData& data);
    void SetOnline(bool isOnline);
    // The online mark only, without moving the row (while the list is built).
    void ShowOnlineMark(bool isOnline);
    void StartRegatta();
    void DeclineRegatta();
    void Chat();
    void SetObjectState(bool state);

    bool decided() const { return challengeData.winner_id != 0; }
    // Whose turn by the challenge's regattas (see the class comment).
    static bool PlayersTurn(const shared::ChallengeData& data, bool isChallenged);

    void OnExistingChallengFired(int id);
    void OnChallengeDecline(int challengeId);

  private:
    engine::Routine Highlight();
    void SetBackground(const engine::Color& colour);
    engine::Event<void(int)>::Connection existing_;
    engine::Event<void(int)>::Connection declined_;
    // The row's accept or decline in flight.
    RequestInFlight request_;
};

}  // namespace frontend
