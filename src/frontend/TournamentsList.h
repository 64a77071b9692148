#pragma once

#include <vector>

#include "frontend/RequestInFlight.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/Game.h"
#include "shared/GameRecords.h"

namespace frontend {

// The tournaments screen: one row per listed tournament, the confirmation and the
// insufficient-credits panels of a paid enrolment, and the way into a tournament's lobby.
class TournamentsList : public engine::Component {
  public:
    static constexpr const char* kLobbyScene = "Challenges";

    // Scene settings. item builds a row (an object with a TournamentItem).
    engine::Prefab item;
    engine::GameObject* scrollListMembers = nullptr;
    engine::GameObject* confirmPurchasePanel = nullptr;
    engine::GameObject* insufficientCreditsPanel = nullptr;
    engine::GameObject* quizNeededPanel = nullptr;
    engine::GameObject* noTournamentsYet = nullptr;

    void Start() override;
    void OnDestroy() override;

    void OnTournamentsReceived(const std::vector<shared::TournamentData>& tournaments);
    void OnLogin();
    void OnLogout();
    void ResetCurrentTournament();
    void EnrollOnDB();
    void OnEnroll(const shared::TournamentData& tournament);
    void EnterQuizPage();
    void BuyPoints();

  private:
    RequestInFlight enrolment_;
    std::vector<engine::Event<void()>::Connection> plain_;
    engine::Event<void(const std::vector<shared::TournamentData>&)>::Connection received_;
    engine::Event<void(const shared::TournamentData&)>::Connection enrolled_;
};

}  // namespace frontend
