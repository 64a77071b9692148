// Ranking and tournament requests of DBConnect, and the system messages they send to the
// tournament's players.

#include <string>
#include <utility>
#include <vector>

#include "backend/BackendAnswer.h"
#include "backend/DBConnect.h"
#include "backend/OnlineLink.h"
#include "backend/ResponseDiagnostics.h"
#include "platform/engine/io/Log.h"
#include "shared/Globals.h"
#include "shared/Lang.h"

namespace backend {

namespace {

constexpr int kExistingChallengeCode = 410;

using Lang = shared::Lang;
using Msg = SystemMessageType;

}  // namespace

void DBConnect::usersList() {
    ShowWait();
    StartCoroutine(WaitForUsersList());
}

void DBConnect::tournamentRank(int tournamentId) {
    ShowWait();
    StartCoroutine(WaitForTournamentRank(tournamentId));
}

void DBConnect::tournamentsList() {
    ShowWait();
    StartCoroutine(WaitForTournamentsList());
}

void DBConnect::tournamentsChallengesList(int tournamentId) {
    ShowWait();
    StartCoroutine(WaitForTournamentsChallengesList(tournamentId));
}

void DBConnect::enroll(shared::TournamentData tournament, std::string accessCode) {
    ShowWait();
    StartCoroutine(WaitForEnroll(std::move(tournament), std::move(accessCode)));
}

void DBConnect::createTournamentChallenge(int idChallenged) {
    ShowWait();
    StartCoroutine(WaitForCreateTournamentChallenge(idChallenged));
}

engine::Routine DBConnect::WaitForUsersList() {
    auto request = Get(urlUsersList, "?frompos=0&topos=0");
    co_await request;
    auto answer = ReadAnswer<shared::UsersListResponse>(request, urlUsersList);
    if (!answer) co_return;
    OnUsersReceived.Raise(answer.data());
}

engine::Routine DBConnect::WaitForTournamentRank(int tournamentId) {
    const std::string query = "?frompos=0&topos=0&idtournament=" + std::to_string(tournamentId);
    engine::Debug::Log(Address(urlTournamentRank, query));
    auto request = Get(urlTournamentRank, query);
    co_await request;
    auto answer = ReadAnswer<shared::UsersListResponse>(request, urlTournamentRank);
    if (!answer) co_return;
    // A fresh enrolment is announced once, to every listed player, oneself included; a failed
    // ranking leaves the flag for the next one.
    if (auto* g = globals(); g && g->newEnroll) {
        g->newEnroll = false;
        const std::string text = std::to_string(tournamentId);
        for (const auto& row : answer.data()) {
            online().SendSystemMessage(Msg::joinedTournament, row.id, text);
        }
    }
    OnRankReceived.Raise(answer.data());
}

engine::Routine DBConnect::WaitForTournamentsList() {
    auto request = Get(urlTournamentsList, "?type=all");
    co_await request;
    auto answer = ReadAnswer<shared::TournamentsListResponse>(request, urlTournamentsList);
    if (!answer) co_return;
    OnTournamentsReceived.Raise(answer.data());
}

engine::Routine DBConnect::WaitForTournamentsChallengesList(int tournamentId) {
    const std::string query = "?type=&idTournament=" + std::to_string(tournamentId);
    engine::Debug::Log(Address(urlTournamentsChallengeList, query));
    auto request = Get(urlTournamentsChallengeList, query);
    co_await request;
    auto answer = ReadAnswer<shared::ChallengeListResponse>(request, urlTournamentsChallengeList);
    if (!answer) co_return;
    OnTournamentChallengesReceived.Raise(answer.data());
}

engine::Routine DBConnect::WaitForEnroll(shared::TournamentData tournament,
                                         std::string accessCode) {
    // The access code is a secret of the tournament: it goes to the backend only.
    auto request = Post(urlEnroll, {{"idTournaments", std::to_string(tournament.id)},
                                    {"codeAccess", std::move(accessCode)}});
    const web::Response& response = co_await request;
    auto answer = ReadAnswer<shared::EnrollResponse>(request, urlEnroll, BodyLog::Never);
    if (!answer) co_return;
    LogSuccessfulPost(response);
    if (!answer.data().status) {
        ShowToast(answer.envelope.msg);
        co_return;
    }
    auto* g = globals();
    if (!g) co_return;
    TakeUserRecord(answer.data().user, answer.hasUser, urlEnroll);
    // The tournament this request entered, even when the screens have moved on meanwhile and
    // the pending enrolment names another one or none.
    OnEnroll.Raise(tournament);
}

engine::Routine DBConnect::WaitForCreateTournamentChallenge(int idChallenged) {
    auto* g = globals();
    const int tournamentId = g ? g->currentTournament.id : 0;
    engine::Debug::Log(Address(urlCreateTournamentChallenge) + "idChallenged" +
                       std::to_string(idChallenged) + "idTournament" +
                       std::to_string(tournamentId));
    auto request =
        Post(urlCreateTournamentChallenge, {{"idChallenged", std::to_string(idChallenged)},
                                            {"idTournament", std::to_string(tournamentId)}});
    co_await request;
    auto answer = ReadAnswer<shared::ChallengeResponse>(request, urlCreateTournamentChallenge);
    if (answer.outcome == Outcome::Refused && answer.envelope.code == kExistingChallengeCode) {
        OnExistingChallengFired.Raise(idChallenged);
        co_return;
    }
    if (!answer) co_return;
    ShowToast(Lang::Translate(Lang::words::challengeSent));
    g = globals();
    const std::string ownName = g ? g->userData.user.name : std::string();
    // The receiver reads the tournament after the bar: the one the challenge was opened in.
    online().SendSystemMessage(Msg::tournamentChallengeRequest, idChallenged,
                               Lang::Translate(Lang::words::newChallengeFrom) + ownName + "|" +
                                   std::to_string(tournamentId));
    // The lobby open now is the one to refresh.
    tournamentsChallengesList(g ? g->currentTournament.id : tournamentId);
}

}  // namespace backend
