#pragma once

#include <string>

#include "frontend/RequestInFlight.h"
#include "platform/engine/core/Component.h"
#include "shared/GameRecords.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
class UIRect;
}  // namespace engine

namespace frontend {

// One row of the tournaments list: name, description, dates, cost or winner, the enrol button
// with its access-code input while sign-up is open, the enter button once enrolled.
class TournamentItem : public engine::Component {
  public:
    shared::TournamentData tournamentData;
    // Template settings.
    engine::Text* tName = nullptr;
    engine::Text* description = nullptr;
    engine::Text* winner = nullptr;
    engine::GameObject* winnerLabel = nullptr;
    engine::Text* dates = nullptr;
    engine::Text* cost = nullptr;
    engine::Button* enrollButton = nullptr;
    engine::UIRect* rect = nullptr;
    engine::InputField* accessCode = nullptr;
    engine::GameObject* enterButton = nullptr;

    void Start() override;
    void AssignValues(const shared::TournamentData& data);
    void Enroll();
    void SetEnrollingTournamentData();
    void EnrollOnDB();
    void ChangeEnrollButton();
    void OpenTournament();
    void GetChallenges();

    // "dd/MM/yyyy" of a backend date text; empty when it has no date.
    static std::string FormatDate(const std::string& dateTime);
    // Sign-up is open on the last day of sign-up (local date) and before it.
    static bool SignUpOpen(const std::string& dateEndSigning, bool registered);

  private:
    RequestInFlight enrolment_;
};

}  // namespace frontend
