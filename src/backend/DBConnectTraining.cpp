// Training requests of DBConnect: a training is opened on the backend when the race starts
// (it brings the wind schema) and saved at the finish. A training concerns no other player.

#include <string>
#include <utility>

#include "backend/BackendAnswer.h"
#include "backend/DBConnect.h"
#include "platform/engine/io/Log.h"
#include "shared/CryptoHelper.h"
#include "shared/Globals.h"
#include "shared/RaceTimeText.h"

namespace backend {

void DBConnect::createTraining() {
    ShowWait();
    StartCoroutine(WaitForCreateTraining());
}

void DBConnect::saveTraining(int idTraining, float actualTime, std::string jsonPathPoints,
                             int winnerId) {
    const float rounded = shared::RoundRaceTime(actualTime);
    ShowWait();
    StartCoroutine(WaitForSaveTraining(idTraining, rounded, std::move(jsonPathPoints), winnerId));
}

engine::Routine DBConnect::WaitForCreateTraining() {
    auto request = Post(urlCreateTraining, {});
    const web::Response& response = co_await request;
    // This answer is logged before its result is looked at.
    if (!request.sessionEnded() && !response.body.empty()) engine::Debug::Log(response.body);
    auto answer = ReadAnswer<shared::RegattaResponse>(request, urlCreateTraining, BodyLog::Never);
    if (!answer) co_return;
    auto* g = globals();
    if (!g) co_return;
    g->currentTraining = answer.data();
    if (!SaveWindSchema(answer.data().wind_schema)) co_return;
    OnTrainingCreate.Raise();
}

engine::Routine DBConnect::WaitForSaveTraining(int idTraining, float actualTime,
                                               std::string jsonPathPoints, int winnerId) {
    auto request = Post(urlSaveTraining, {{"idRegatta", std::to_string(idTraining)},
                                          {"time", shared::RaceTimeText(actualTime)},
                                          {"path", shared::CryptoHelper::Encrypt(jsonPathPoints)},
                                          {"winner_id", std::to_string(winnerId)}});
    engine::Debug::Log("the winner is " + std::to_string(winnerId));
    co_await request;
    auto answer = ReadAnswer<shared::RegattaResponse>(request, urlSaveTraining);
    if (!answer) co_return;
    auto* g = globals();
    if (!g) co_return;
    const shared::RegattaData& training = answer.data();
    g->currentTraining = training;
    TakeUserRecord(training.user, answer.hasUser, urlSaveTraining);
    engine::Debug::Log("winner_id " + std::to_string(training.winner_id));
    engine::Debug::Log("challenged_time " + training.challenged_time);
    engine::Debug::Log("challenger_time " + training.challenger_time);
    // The outcome is the one this game decided and sent.
    OnTrainingEnded.Raise(winnerId != 0);
}

}  // namespace backend
