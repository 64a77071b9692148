/*
 * Runs the backend client's life cycle, the sending of its requests and the end of a login.
 * Start() logs in again from the stored preferences or logs out, then adds the client's own event
 * handlers and the race link. Get(), Post() and Delete() go through Send(), which adds the stored
 * token where asked and ties the request to session_. EndLogin() raises that number, so
 * ReadAnswer() drops the answers to earlier requests. The handlers at the end react to the
 * client's own events by updating Globals, sending follow-up requests or just logging.
 */
#include "backend/DBConnect.h"

#include <utility>

#include "backend/OnlineLink.h"
#include "backend/RaceBackendBridge.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "platform/web/WebService.h"
#include "race/EquipmentLink.h"
#include "shared/Globals.h"
#include "shared/JsonFields.h"
#include "shared/MessageManager.h"

namespace backend {

namespace {

// Adds handler to event and keeps the way to remove it.
template <class Sig, class F>
void AddOwn(engine::Event<Sig>& event, F&& handler, std::vector<std::function<void()>>& removals) {
    auto id = event.Add(std::forward<F>(handler));
    // The removal keeps a reference to the event, so it must run while the event exists. The
    // events added here are members of the client, and OnDestroy() runs the removals.
    removals.push_back([&event, id] { event.Remove(id); });
}

}  // namespace

std::string DBConnect::DefaultPlatformName() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "IPhonePlayer";
#elif defined(_WIN32)
    return "WindowsPlayer";
#else
    return "LinuxPlayer";
#endif
}

void DBConnect::Awake() {
    // A component that does not get the instance stops here and leaves the shop link as it is.
    if (!ClaimInstance()) return;
    // The equipment display asks for the shop list through its link.
    race::EquipmentLink::Of(game()).shopListService = [this] { shopListService(); };
    ProtectStoredLogin();
    if (!globals()) engine::Debug::LogError("DBConnect: no Globals in the game");
}

void DBConnect::Start() {
    auto& prefs = game().prefs();
    ProtectStoredLogin();
    if (prefs.HasKey(kUserDataKey)) {
        auto stored = shared::ReadJson<shared::UserResponse>(prefs.GetString(kUserDataKey));
        if (stored) {
            // The stored token is not used again: the email from the record and the stored
            // password start a new login.
            login(stored->user.email, prefs.GetString(kPasswordKey));
        } else {
            // A damaged record cannot log in; treat it as no stored login.
            engine::Debug::LogError("stored login unreadable: " + stored.error());
            logout();
        }
    } else {
        // Runs before AddOwnHandlers(), so the client's own OnLogout handler does not hear this
        // first logout. It still clears the preferences and loads the home scene.
        logout();
    }
    engine::Debug::Log(platformName + " " + appVersion);
    AddOwnHandlers();
    // After the own handlers, so the race hears the backend events after the client.
    raceLink_ = std::make_shared<RaceBackendBridge>(*this);
}

void DBConnect::OnDestroy() {
    // Undoes Start() in reverse order: the race link, made last, goes before the handlers.
    raceLink_.reset();
    for (auto& remove : ownHandlerRemovals_) remove();
    ownHandlerRemovals_.clear();
    // Only the component that claimed the instance set this callback in Awake(). Another one being
    // destroyed must not clear it, while leaving it set here would keep a pointer to a dead
    // client.
    if (isInstance()) {
        if (auto* equipment = game().FindService<race::EquipmentLink>()) {
            equipment->shopListService = nullptr;
        }
    }
    Singleton<DBConnect>::OnDestroy();
}

void DBConnect::AddOwnHandlers() {
    auto& r = ownHandlerRemovals_;
    AddOwn(
        OnLanguageSelected, [this] { LanguageSelect(); }, r);
    AddOwn(
        OnLogin, [this] { logged(); }, r);
    AddOwn(
        OnLogout, [this] { OnLogoutConsole(); }, r);
    AddOwn(
        OnRegattaStarted, [this] { onRegattaStarted(); }, r);
    AddOwn(
        OnChallengeEnded, [this] { ChallengeEnd(); }, r);
    AddOwn(
        OnRegattaEnded, [this] { RegattaEnd(); }, r);
    AddOwn(
        OnTrainingEnded, [this](bool won) { onTrainingEnded(won); }, r);
    AddOwn(
        OnChallengesReceived, [this](const auto& list) { onChallengesReceived(list); }, r);
    AddOwn(
        OnExistingChallengFired, [this](int id) { onExistingChallengeFired(id); }, r);
    AddOwn(
        OnTournamentsReceived, [this](const auto& list) { onTournamentsReceived(list); }, r);
    AddOwn(
        OnRankReceived, [this](const auto& list) { onRankReceived(list); }, r);
    AddOwn(
        OnEnroll, [this](const auto& tournament) { onEnroll(tournament); }, r);
    AddOwn(
        OnCarbonSailBought, [this] { onCarbonSailBought(); }, r);
    AddOwn(
        OnLightHullBought, [this] { onLightHullBought(); }, r);
    AddOwn(
        OnGlassesBought, [this] { onGlassesBought(); }, r);
    AddOwn(
        OnCleanHullBought, [this] { onCleanHullBought(); }, r);
    AddOwn(
        OnNewSailBought, [this] { onNewSailBought(); }, r);
    AddOwn(
        OnShopListServicesReady, [this] { onShopListServicesReady(); }, r);
    AddOwn(
        OnTrainingCreate, [this] { onTrainingCreate(); }, r);
    AddOwn(
        OnChallengeDecline, [this](int id) { onChallengeDecline(id); }, r);
}

// Null when the game has no Globals, so callers test it before use.
shared::Globals* DBConnect::globals() const {
    return shared::Globals::Instance();
}

OnlineLink& DBConnect::online() const {
    return OnlineLink::Of(game());
}

void DBConnect::ProtectStoredLogin() {
    auto& prefs = game().prefs();
    prefs.MarkProtected(kUserDataKey);
    prefs.MarkProtected(kPasswordKey);
}

void DBConnect::ShowWait() {
    if (auto* messages = shared::MessageManager::Instance()) messages->showWait();
}

// Sending -----------------------------------------------------------------------------------

BackendRequest DBConnect::Get(const std::string& path, std::string_view query) {
    return Send(web::Request::Get(Address(path, query)), Token::Stored);
}

BackendRequest DBConnect::Post(const std::string& path, web::Fields form, Token token,
                               web::Headers headers) {
    return Send(web::Request::Post(Address(path), std::move(form), std::move(headers)), token);
}

BackendRequest DBConnect::Delete(const std::string& path) {
    return Send(web::Request::Delete(Address(path)), Token::Stored);
}

std::string DBConnect::Address(const std::string& path, std::string_view query) const {
    auto* g = globals();
    // Without Globals this is a bare path, but Send() then refuses the request, so it does not go
    // out.
    return (g ? g->site : std::string()) + path + std::string(query);
}

BackendRequest DBConnect::Send(web::Request request, Token token) {
    auto* g = globals();
    if (!g) {
        // Joined to the session like a real request, so if a logout comes before its failure is
        // read, the failure is dropped instead of shown as a network error.
        auto notSent = BackendRequest::NotSent("no backend address");
        notSent.JoinSession(&session_);
        return notSent;
    }
    if (token == Token::Stored) {
        // Read now, so a login that lands meanwhile does not change a request already built.
        request.headers.push_back(
            {"Authorization", g->userData.token_type + " " + g->userData.access_token});
    }
    BackendRequest sent(game().Service<web::WebService>().Send(std::move(request)));
    // Keeps a pointer to session_ and its present value. A request started at 4 counts as ended
    // once EndLogin() has made it 5.
    sent.JoinSession(&session_);
    return sent;
}

bool DBConnect::TakeUserRecord(const shared::UserInfo& record, bool present,
                               std::string_view path) {
    auto* g = globals();
    if (!g) return false;
    const int ownId = g->userData.user.id;
    // An own id of 0 means no player yet, so any readable record is taken. With own id 7, a record
    // with id 9 is refused and the old one stays.
    if (!present || (ownId != 0 && record.id != ownId)) {
        engine::Debug::LogError(std::string(path) +
                                (present ? ": the answer's user record is another player's"
                                         : ": the answer has no readable user record") +
                                "; the player's record is kept");
        return false;
    }
    g->userData.user = record;
    return true;
}

// Logout and the raisers --------------------------------------------------------------------

void DBConnect::logout() {
    EndLogin(true);
}

void DBConnect::EndLogin(bool tellBackend) {
    // The backend retires this login's broker user, so its secret opens nothing any more;
    // the logout itself waits for no answer.
    if (auto* g = globals(); tellBackend && g && !g->userData.access_token.empty()) {
        // Started before userData is emptied below, because Send() takes the token for this
        // request from there. With an empty token, as after an earlier logout, no notice is sent.
        StartCoroutine(WaitForLogoutNotice());
    }
    // Answers still on their way belong to the login that ends here.
    ++session_;
    brokerSecret_.clear();
    // On disk at once: a logout that a crash undid would log the player in again next start.
    auto& prefs = game().prefs();
    prefs.DeleteAll();
    prefs.Flush();
    auto& link = online();
    link.DisconnectChat();
    link.DisconnectRealtime();
    auto* g = globals();
    if (g) g->friendsIds.clear();
    link.HideChatButton();
    if (g) {
        g->logged = false;
        g->userData = shared::UserResponse{};
    }
    // Raised after the record is emptied, so listeners find logged false and no user data. The
    // home scene is asked for last, after both events.
    OnLogout.Raise();
    race::EquipmentLink::Of(game()).OnLogout.Raise();
    game().sceneManager().LoadScene(kHomeScene);
}

engine::Routine DBConnect::WaitForLogoutNotice() {
    auto request = Post(urlLogout, {});
    const web::Response& response = co_await request;
    // Reads the response directly instead of through ReadAnswer(): the session that sent it is
    // ending, and a failure here is only logged, not shown to the player.
    if (!response.succeeded()) {
        engine::Debug::LogWarning(
            urlLogout + ": the backend did not confirm the logout (" +
            (response.transportFailed() ? response.error : std::to_string(response.status)) + ")");
    }
}

void DBConnect::RaiseOnLanguageSelected() {
    OnLanguageSelected.Raise();
}

void DBConnect::InvokeNewUserOnTournament(int tounamentId) {
    OnNewUserOnTournament.Raise(tounamentId);
}

// Only raises the event; the request to the backend is declineChallenge().
void DBConnect::InvokeChallengeDeclined(int challengeId) {
    OnChallengeDecline.Raise(challengeId);
}

// The client's own handlers -----------------------------------------------------------------

void DBConnect::logged() {
    if (auto* g = globals()) g->logged = true;
    online().SetRealtimeOfflineMode(false);
    challengesList();
}

void DBConnect::RegattaEnd() {
    auto* g = globals();
    if (!g) return;
    g->endingRegatta = true;
    // A missing regatta counts as winner 0, the same as no winner.
    const int winnerId = g->currentRegatta ? g->currentRegatta->winner_id : 0;
    const bool otherConcluded = online().OtherConcluded();
    // A next regatta is created only when there is a winner and the other side has not concluded.
    // Winner 7 with otherConcluded false creates one; winner 0, or 7 with true, does not.
    if (winnerId != 0 && !otherConcluded) {
        engine::Debug::Log("creating regatta: winnerId =" + std::to_string(winnerId) +
                           " otherConcluded =" + (otherConcluded ? "true" : "false"));
        createRegatta(g->currentChallenge ? g->currentChallenge->id : 0);
    }
    engine::Debug::Log("RegattaEnd");
    // Sent whether or not a regatta was created above; only a missing Globals skips it.
    addPoints(0);
}

void DBConnect::onCarbonSailBought() {
    // Marks the item on the local record at once. A later TakeUserRecord() that accepts an answer
    // replaces the whole record, so the flag then comes from the backend.
    if (auto* g = globals()) g->userData.user.carbonsails = true;
    engine::Debug::Log("onCarbonSailBought");
}

void DBConnect::onLightHullBought() {
    if (auto* g = globals()) g->userData.user.lighthull = true;
    engine::Debug::Log("onLightHullBought");
}

void DBConnect::onGlassesBought() {
    engine::Debug::Log("onGlassesBought");
    if (auto* g = globals()) g->userData.user.sunglasses = true;
}

void DBConnect::LanguageSelect() {}

// This handler and those below it only write to the log and change no game state.
void DBConnect::OnLogoutConsole() {
    engine::Debug::Log("loggedOut");
}

void DBConnect::onRegattaStarted() {
    engine::Debug::Log("regatta started");
}

void DBConnect::ChallengeEnd() {
    engine::Debug::Log("ChallengeEnd");
}

void DBConnect::onTrainingEnded(bool won) {
    engine::Debug::Log(won ? "winner " : "looser");
}

void DBConnect::onChallengesReceived(const std::vector<shared::ChallengeData>&) {
    engine::Debug::Log("challenges received");
}

void DBConnect::onExistingChallengeFired(int) {
    engine::Debug::Log("onExistingChallengeFired");
}

void DBConnect::onTournamentsReceived(const std::vector<shared::TournamentData>&) {
    engine::Debug::Log("onTournamentsReceived");
}

void DBConnect::onRankReceived(const std::vector<shared::UserData>&) {
    engine::Debug::Log("onRankReceived");
}

void DBConnect::onEnroll(const shared::TournamentData& tournament) {
    engine::Debug::Log("enrolled on tournament " + tournament.tournaments_name);
}

void DBConnect::onCleanHullBought() {
    engine::Debug::Log("onCleanHullBought");
}

void DBConnect::onNewSailBought() {
    engine::Debug::Log("onNewSailBought");
}

void DBConnect::onShopListServicesReady() {
    engine::Debug::Log("onShopListServicesReady");
}

void DBConnect::onTrainingCreate() {
    engine::Debug::Log("onTrainingCreate");
}

// Reached through InvokeChallengeDeclined() as well, which raises the same event.
void DBConnect::onChallengeDecline(int challengeId) {
    engine::Debug::Log("challengeDeclined " + std::to_string(challengeId));
}

}  // namespace backend
