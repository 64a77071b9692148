// Challenge and regatta requests of DBConnect, the system messages they send to the other
// player, and the wind-schema file they write.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "backend/BackendAnswer.h"
#include "backend/DBConnect.h"
#include "backend/OnlineLink.h"
#include "backend/ResponseDiagnostics.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/io/Files.h"
#include "platform/engine/io/Log.h"
#include "shared/CryptoHelper.h"
#include "shared/Globals.h"
#include "shared/JsonFields.h"
#include "shared/Lang.h"
#include "shared/RaceTimeText.h"
#include "shared/SceneNames.h"

namespace backend {

namespace {

using shared::kRaceScene;
constexpr int kExistingChallengeCode = 410;

using Lang = shared::Lang;
using Msg = SystemMessageType;

std::string Word(Lang::words word) {
    return Lang::Translate(word);
}

// The answer's headers for the log, with the values of those that can carry a session or a
// credential left out.
std::string HeadersText(const web::Headers& headers) {
    std::string text;
    for (const auto& h : headers) {
        if (!text.empty()) text += "; ";
        text += h.name + ": " + HeaderValueForLog(h);
    }
    return text;
}

// The schema name comes from the backend and becomes a file name: it must name a file inside
// the folder, not a path that leaves it.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

void DBConnect::challengesList() {
    ShowWait();
    StartCoroutine(WaitForChallengesList());
}

void DBConnect::createRegatta(int idChallenge) {
    ShowWait();
    StartCoroutine(WaitForCreateRegatta(idChallenge));
}

void DBConnect::createChallenge(int idChallenged) {
    ShowWait();
    StartCoroutine(WaitForCreateChallenge(idChallenged));
}

void DBConnect::acceptChallenge(int idChallenge) {
    ShowWait();
    StartCoroutine(WaitForAcceptChallenge(idChallenge));
}

void DBConnect::declineChallenge(int challengeId) {
    ShowWait();
    StartCoroutine(WaitForDeclineChallenge(challengeId));
}

void DBConnect::getChallenge(int idChallenge) {
    ShowWait();
    StartCoroutine(WaitForGetChallenge(idChallenge));
}

void DBConnect::startRegatta(int idRegatta, int isSimoultaneous) {
    // Called from the race scene after the countdown: no wait indicator.
    StartCoroutine(WaitForStartRegatta(idRegatta, isSimoultaneous));
}

void DBConnect::saveRegatta(int idRegatta, float time, std::string path) {
    const float rounded = shared::RoundRaceTime(time);
    ShowWait();
    StartCoroutine(WaitForSaveRegatta(idRegatta, rounded, std::move(path)));
}

engine::Routine DBConnect::WaitForChallengesList() {
    auto request = Get(urlChallengeList, "?type=all");
    co_await request;
    auto answer = ReadAnswer<shared::ChallengeListResponse>(request, urlChallengeList);
    if (!answer) co_return;
    // A diagnostic, not an error; the nicknames are other players' text.
    for (const auto& challenge : answer.data()) {
        engine::Debug::Log(TextForLog(challenge.challenged_nick) +
                           TextForLog(challenge.challenger_nick) +
                           std::to_string(challenge.regattas.size()));
    }
    OnChallengesReceived.Raise(answer.data());
}

engine::Routine DBConnect::WaitForCreateRegatta(int idChallenge) {
    auto request = Post(urlCreateRegatta, {{"idChallenge", std::to_string(idChallenge)}});
    const web::Response& response = co_await request;
    // This answer is logged before its result is looked at.
    if (!request.sessionEnded() && !response.body.empty()) engine::Debug::Log(response.body);
    auto answer = ReadAnswer<shared::RegattaResponse>(request, urlCreateRegatta, BodyLog::Never);
    if (!answer) co_return;
    auto* g = globals();
    if (!g) co_return;
    if (g->endingRegatta) {
        // Created ahead at the end of a regatta: nothing to start now.
        g->endingRegatta = false;
        co_return;
    }
    g->currentRegatta = answer.data();
    if (!SaveWindSchema(answer.data().wind_schema)) co_return;
    const auto challenge = g->currentChallenge.value_or(shared::ChallengeData{});
    if (online().IsFriendOnline(g->GetOpponentPeerId())) {
        engine::Debug::Log("starting realtime regatta 1");
        online().StartNetworkRegatta(challenge);
    } else {
        engine::Debug::Log("starting deferred regatta 1");
        game().sceneManager().LoadScene(kRaceScene);
    }
}

engine::Routine DBConnect::WaitForCreateChallenge(int idChallenged) {
    auto request = Post(urlCreateChallenge, {{"idChallenged", std::to_string(idChallenged)}});
    co_await request;
    auto answer = ReadAnswer<shared::ChallengeResponse>(request, urlCreateChallenge);
    if (answer.outcome == Outcome::Refused && answer.envelope.code == kExistingChallengeCode) {
        OnExistingChallengFired.Raise(idChallenged);
        co_return;
    }
    if (!answer) co_return;
    ShowToast(Word(Lang::words::challengeSent));
    auto* g = globals();
    const std::string ownName = g ? g->userData.user.name : std::string();
    online().SendSystemMessage(Msg::challengeRequest, idChallenged,
                               Word(Lang::words::newChallengeFrom) + ownName);
    challengesList();
}

engine::Routine DBConnect::WaitForAcceptChallenge(int idChallenge) {
    auto request = Post(urlAcceptChallenge, {{"idChallenge", std::to_string(idChallenge)}});
    co_await request;
    auto answer = ReadAnswer<shared::ChallengeResponse>(request, urlAcceptChallenge);
    if (!answer) co_return;
    auto* g = globals();
    if (!g) co_return;
    const shared::ChallengeData& challenge = answer.data();
    g->currentChallenge = challenge;
    g->isChallenged = challenge.challenged_id == g->userData.user.id;
    online().ReceiveStatusUpdatesFor(g->GetOpponentPeerId());
    online().SendSystemMessage(Msg::challengeAccept, challenge.challenger_id,
                               g->userData.user.name + Word(Lang::words::acceptedChallenge));
    g->endingRegatta = false;
    createRegatta(challenge.id);
}

engine::Routine DBConnect::WaitForDeclineChallenge(int challengeId) {
    auto request = Post(urlDeclineChallenge, {{"idChallenge", std::to_string(challengeId)}});
    const web::Response& response = co_await request;
    auto answer = ReadAnswer<shared::DeclineChallengeResponse>(request, urlDeclineChallenge);
    if (!answer) co_return;
    engine::Debug::Log(HeadersText(response.headers));
    OnChallengeDecline.Raise(challengeId);
}

engine::Routine DBConnect::WaitForGetChallenge(int idChallenge) {
    auto request = Get(urlGetChallenge, "?idChallenge=" + std::to_string(idChallenge));
    co_await request;
    auto answer = ReadAnswer<shared::ChallengeListResponse>(request, urlGetChallenge);
    if (!answer) co_return;
    if (answer.data().empty()) {
        // Nothing to read the result from: no message and no event.
        engine::Debug::LogError("getchallenge: the answer holds no challenge " +
                                std::to_string(idChallenge));
        co_return;
    }
    auto* g = globals();
    if (!g) co_return;
    const shared::ChallengeData challenge = answer.data().front();
    g->SetChallengeResult(challenge);
    const int ownId = g->userData.user.id;
    const int receiver =
        ownId == challenge.challenger_id ? challenge.challenged_id : challenge.challenger_id;
    engine::Debug::Log("challenge winner_id " + std::to_string(challenge.winner_id));
    for (const auto& regatta : challenge.regattas) {
        engine::Debug::Log("regatta " + std::to_string(regatta.id) + " challenger_time " +
                           regatta.challenger_time + " challenged_time " + regatta.challenged_time +
                           " winner_id " + std::to_string(regatta.winner_id));
    }
    const std::string ownName = g->userData.user.name;
    if (challenge.winner_id != 0) {
        if (challenge.winner_id == ownId) {
            online().SendSystemMessage(Msg::challengeLost, receiver,
                                       ownName + Word(Lang::words::wonChallenge));
        } else {
            online().SendSystemMessage(Msg::challengeWon, receiver,
                                       ownName + Word(Lang::words::lostChallenge));
        }
        OnChallengeEnded.Raise();
        co_return;
    }
    if (g->currentRegatta) {
        if (g->currentRegatta->winner_id == ownId) {
            online().SendSystemMessage(Msg::regattaLost, receiver,
                                       ownName + Word(Lang::words::wonRegatta));
        } else {
            online().SendSystemMessage(Msg::regattaWon, receiver,
                                       ownName + Word(Lang::words::lostRegatta));
        }
    }
    OnRegattaEnded.Raise();
}

engine::Routine DBConnect::WaitForStartRegatta(int idRegatta, int isSimoultaneous) {
    auto request = Post(urlStartRegatta, {{"idRegatta", std::to_string(idRegatta)},
                                          {"isSimoultaneous", std::to_string(isSimoultaneous)}});
    co_await request;
    auto answer = ReadAnswer<shared::RegattaResponse>(request, urlStartRegatta);
    if (!answer) co_return;
    if (auto* g = globals()) g->currentRegatta = answer.data();
    OnRegattaStarted.Raise();
}

engine::Routine DBConnect::WaitForSaveRegatta(int idRegatta, float time, std::string path) {
    auto* g = globals();
    // The challenge this regatta belongs to, as it stands when the result goes out: leaving the
    // race scene before the answer clears the current one, and the lobby may pick another,
    // but the result message and the read-back belong to this one.
    const shared::ChallengeData challenge =
        g && g->currentChallenge ? *g->currentChallenge : shared::ChallengeData{};
    const bool isChallenged = g && g->isChallenged;
    const int ownId = g ? g->userData.user.id : 0;
    const int opponentId = isChallenged ? challenge.challenger_id : challenge.challenged_id;

    // A real-time racer claims the regatta while the opponent has not finished, or has left.
    const auto& link = online();
    const int claim =
        link.InSimoultaneousMatch() && (link.OtherRetired() || !link.OtherConcluded()) ? ownId : 0;
    auto request = Post(urlSaveRegatta, {{"idRegatta", std::to_string(idRegatta)},
                                         {"time", shared::RaceTimeText(time)},
                                         {"path", shared::CryptoHelper::Encrypt(path)},
                                         {"winner_id", std::to_string(claim)}});
    engine::Debug::Log("the winner is " + std::to_string(claim));
    co_await request;
    auto answer = ReadAnswer<shared::RegattaResponse>(request, urlSaveRegatta);
    if (!answer) co_return;
    g = globals();
    if (!g) co_return;
    const shared::RegattaData& regatta = answer.data();
    g->currentRegatta = regatta;
    TakeUserRecord(regatta.user, answer.hasUser, urlSaveRegatta);
    engine::Debug::Log("winner_id " + std::to_string(regatta.winner_id));
    engine::Debug::Log("challenged_time " + regatta.challenged_time);
    engine::Debug::Log("challenger_time " + regatta.challenger_time);

    const bool realTime = online().InSimoultaneousMatch();
    if (realTime) {
        // The opponent learns this finish also when the backend left the regatta open: its
        // game then saves its own time, even a time-out, and the times decide, where it
        // would otherwise cancel a race that one boat has finished.
        const std::string& ownTime =
            isChallenged ? regatta.challenged_time : regatta.challenger_time;
        online().SendSystemMessage(Msg::otherConcluded, opponentId, ownTime);
    }
    if (regatta.winner_id != 0) {
        getChallenge(challenge.id);
    } else if (!realTime) {
        // Only the first racer's save has no winner; the challenger races second.
        online().SendSystemMessage(Msg::challengeYourTurn, challenge.challenger_id,
                                   g->userData.user.name + Word(Lang::words::concludedYourTurnNow));
    }
}

namespace {
// The race is not entered without its wind: the player learns why nothing happens.
const char* kWindNotSaved() {
    return Lang::InForce("The race cannot start: its wind cannot be saved on this device",
                         "La regata non può partire: impossibile salvare il vento sul dispositivo");
}
}  // namespace

bool DBConnect::SaveWindSchema(const shared::WindSchema& schema) {
    if (!IsPlainFileName(schema.schema_name)) {
        engine::Debug::LogError("schema_name non valido, impossibile salvare il file.");
        return true;
    }
    auto* game = engine::Game::CurrentOrNull();
    if (!game) {
        engine::Debug::LogError("SaveWindSchema: no game");
        return false;
    }
    const auto folder = game->files().persistentDataPath() / "WindSchemas";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        engine::Debug::LogError("SaveWindSchema: cannot create " + folder.string() + ": " +
                                ec.message());
        ShowToast(kWindNotSaved());
        return false;
    }
    const auto file = folder / (schema.schema_name + ".json");
    if (!engine::Files::WriteText(file, shared::WriteJson(schema, 4))) {
        engine::Debug::LogError("SaveWindSchema: cannot write " + file.string());
        ShowToast(kWindNotSaved());
        return false;
    }
    engine::Debug::Log("WindSchema salvato in: " + file.string());
    return true;
}

}  // namespace backend
