#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/BackendRequest.h"
#include "backend/SignInProfiles.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/core/Singleton.h"
#include "platform/web/Request.h"
#include "shared/GameRecords.h"
#include "shared/SceneNames.h"
#include "shared/UserRecords.h"

namespace shared {
class Globals;
}

namespace backend {

class OnlineLink;
class RaceBackendBridge;

// The client of the game's HTTP backend: one scene-surviving component that holds the
// endpoint paths, performs every request, keeps the login across runs and publishes each
// result as an event. Every request method returns at once; the answer comes on a later frame
// through its WaitFor... routine, which turns it into shared state, an event or a toast.
// Requests go through the game's web service (web::WebService), whose transport tests replace.
class DBConnect : public engine::Singleton<DBConnect> {
  public:
    // Preference keys of the stored login, both kept in the protected store.
    static constexpr const char* kUserDataKey = "userdata";
    static constexpr const char* kPasswordKey = "password";
    static constexpr const char* kHomeScene = shared::kHomeScene;

    // Endpoint paths below the backend base address (Globals::site).
    std::string urllogin = "/api/v1/user/login";
    std::string urlSignup = "/api/v1/user/register";
    std::string urlPasswordRecovery = "/api/v1/user/recoverypassword";
    std::string urlUsersList = "/api/v1/game/getrank";
    std::string urlCreateChallenge = "/api/v1/challenge/create";
    std::string urlGetChallenge = "/api/v1/challenge/getchallenge";
    std::string urlCreateRegatta = "/api/v1/challenge/regatta/create";
    std::string urlStartRegatta = "/api/v1/challenge/regatta/start";
    std::string urlSaveRegatta = "/api/v1/challenge/regatta/save";
    std::string urlChallengeList = "/api/v1/challenge/getlist";
    std::string urlAcceptChallenge = "/api/v1/challenge/accept";
    std::string urlTournamentsList = "/api/v1/tournament/getlist";
    std::string urlTournamentsChallengeList = "/api/v1/tournament/getlistchallenge";
    std::string urlEnroll = "/api/v1/tournament/signup";
    std::string urlTournamentRank = "/api/v1/tournament/getrank";
    std::string urlCreateTournamentChallenge = "/api/v1/tournament/openchallenge";
    std::string urlBuy = "/api/v1/shop/purchaseservice";
    std::string urlAddPoints = "/api/v1/user/addpoint";
    std::string urlShopListService = "/api/v1/shop/listservice";
    std::string urlUnregister = "/api/v1/user/unregister";
    std::string urlCreateTraining = "/api/v1/training/create";
    std::string urlSaveTraining = "/api/v1/training/save";
    std::string urlDeclineChallenge = "/api/v1/challenge/decline";
    std::string urlLoginWithGoogle = "/api/v1/user/login-google";
    std::string urlLoginWithApple = "/api/v1/user/login-apple";
    std::string urlLogout = "/api/v1/user/logout";

    // Sent as "ver" and "os" with every login.
    std::string appVersion = "1.0";
    std::string platformName = DefaultPlatformName();

    // Handler types, one per kind of event.
    using ShopEvent = void();
    using LanguageSelected = void();
    using LoggedIn = void();
    using LoggedOut = void();
    using SignUp = void();
    using PasswRecovery = void();
    using UsersReceived = void(const std::vector<shared::UserData>& users);
    using ChallengesReceived = void(const std::vector<shared::ChallengeData>& users);
    using TournamentChallengesReceived = void(const std::vector<shared::ChallengeData>& challenges);
    using RegattaStarted = void();
    using RegattaEnded = void();
    using TrainingEnded = void(bool won);
    using ChallengeEnded = void();
    using ExistingChallengFired = void(int id);
    using TournamentsReceived = void(const std::vector<shared::TournamentData>& tournaments);
    using Enroll = void(const shared::TournamentData& tournamentId);
    using ShopListServicesReady = void();
    using UserUpdate = void();
    using NewUserOnTournament = void(int tournamentId);
    using AccountRemoved = void();
    using TrainingCreate = void();
    using ChallengeDecline = void(int challengeId);

    engine::Event<ShopEvent> OnCarbonSailBought;
    engine::Event<ShopEvent> OnNewSailBought;
    engine::Event<ShopEvent> OnLightHullBought;
    engine::Event<ShopEvent> OnCleanHullBought;
    engine::Event<ShopEvent> OnGlassesBought;
    engine::Event<LanguageSelected> OnLanguageSelected;
    engine::Event<LoggedIn> OnLogin;
    engine::Event<LoggedOut> OnLogout;
    engine::Event<SignUp> OnSignup;
    engine::Event<PasswRecovery> OnPasswordRecoveryMailSent;
    engine::Event<UsersReceived> OnUsersReceived;
    engine::Event<UsersReceived> OnRankReceived;
    engine::Event<ChallengesReceived> OnChallengesReceived;
    engine::Event<TournamentChallengesReceived> OnTournamentChallengesReceived;
    engine::Event<RegattaStarted> OnRegattaStarted;
    engine::Event<RegattaEnded> OnRegattaEnded;
    engine::Event<TrainingEnded> OnTrainingEnded;
    engine::Event<ChallengeEnded> OnChallengeEnded;
    engine::Event<ExistingChallengFired> OnExistingChallengFired;
    engine::Event<TournamentsReceived> OnTournamentsReceived;
    engine::Event<Enroll> OnEnroll;
    engine::Event<ShopListServicesReady> OnShopListServicesReady;
    engine::Event<UserUpdate> OnUserUpdate;
    engine::Event<NewUserOnTournament> OnNewUserOnTournament;
    engine::Event<AccountRemoved> OnAccountRemoved;
    engine::Event<TrainingCreate> OnTrainingCreate;
    engine::Event<ChallengeDecline> OnChallengeDecline;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Account requests.
    void login(std::string username, std::string password);
    void loginWithGoogle(const GoogleProfile& profile);
    void loginWithApple(const AppleProfile& profile);
    void loginWithApple(const AppleProfile& profile, std::string idToken, std::string token);
    void signup(std::string username, std::string email, std::string password);
    void passwordRecovery(std::string email);
    void RemoveAccount();
    // The secret of the player's own user on the chat and real-time broker, from the last
    // login's answer ("broker_secret" of its data); empty when none came or after logout.
    // Held in memory only: never stored or logged; the next start's login brings a new one.
    const std::string& brokerSecret() const { return brokerSecret_; }

    // Challenge, regatta and points requests the client's own handlers need.
    void challengesList();
    void createRegatta(int idChallenge);
    void addPoints(int points);
    // The same, and done hears whether the backend credited the points (code 200).
    void addPoints(int points, std::function<void(bool credited)> done);

    // Challenge, regatta and training requests. The saves take the recorded track as plain
    // JSON and send it encrypted; their time goes out rounded to two decimals.
    void createChallenge(int idChallenged);
    void acceptChallenge(int idChallenge);
    void declineChallenge(int challengeId);
    void getChallenge(int idChallenge);
    void startRegatta(int idRegatta, int isSimoultaneous);
    void saveRegatta(int idRegatta, float time, std::string path);
    void createTraining();
    void saveTraining(int idTraining, float actualTime, std::string jsonPathPoints, int winnerId);

    // Ranking and tournament requests.
    void usersList();
    void tournamentRank(int tournamentId);
    void tournamentsList();
    void tournamentsChallengesList(int tournamentId);
    void enroll(shared::TournamentData tournament, std::string accessCode);
    void createTournamentChallenge(int idChallenged);
    // Shop requests (the points: addPoints).
    void shopListService();
    void purchaseService(shared::ShoppableData shoppable);
    // The same, and done hears whether the backend made the purchase (code 200).
    void purchaseService(shared::ShoppableData shoppable, std::function<void(bool bought)> done);

    // Ends the login: deletes every stored preference, disconnects chat and real-time,
    // empties the login record and loads "Home".
    void logout();

    void RaiseOnLanguageSelected();
    void InvokeNewUserOnTournament(int tounamentId);
    void InvokeChallengeDeclined(int challengeId);

    // The payload of a three-part signed token as text, or nothing when the token is not
    // well formed (or its payload is not Base64).
    static std::optional<std::string> DecodePayload(std::string_view jwt);
    // Writes a wind schema to WindSchemas/<schema_name>.json in the persistent data folder.
    // A schema without a usable name is skipped (logged); false when the file could not be
    // written.
    static bool SaveWindSchema(const shared::WindSchema& schema);

    // The running platform's name as the game reports it.
    static std::string DefaultPlatformName();

  private:
    enum class Token { None, Stored };
    std::string brokerSecret_;

    // Request routines.
    engine::Routine WaitForLoginRequest(std::string username, std::string password);
    engine::Routine WaitForLoginWithGoogleRequest(GoogleProfile profile);
    engine::Routine WaitForLoginWithAppleRequest(AppleProfile profile,
                                                 std::optional<std::string> idToken,
                                                 std::string token);
    engine::Routine WaitForSignupRequest(std::string username, std::string email,
                                         std::string password);
    engine::Routine WaitForPasswordRecovery(std::string email);
    // Ends the login here; tellBackend: tell the backend too (a removed account needs not).
    void EndLogin(bool tellBackend);
    engine::Routine WaitForLogoutNotice();
    engine::Routine WaitForRemoveAccountRequest();
    engine::Routine WaitForChallengesList();
    engine::Routine WaitForCreateRegatta(int idChallenge);
    engine::Routine WaitForAddPoints(int points, std::function<void(bool)> done);

    // Challenge, regatta and training routines.
    engine::Routine WaitForCreateChallenge(int idChallenged);
    engine::Routine WaitForAcceptChallenge(int idChallenge);
    engine::Routine WaitForDeclineChallenge(int challengeId);
    engine::Routine WaitForGetChallenge(int idChallenge);
    engine::Routine WaitForStartRegatta(int idRegatta, int isSimoultaneous);
    engine::Routine WaitForSaveRegatta(int idRegatta, float time, std::string path);
    engine::Routine WaitForCreateTraining();
    engine::Routine WaitForSaveTraining(int idTraining, float actualTime,
                                        std::string jsonPathPoints, int winnerId);

    // Ranking, tournament and shop routines.
    engine::Routine WaitForUsersList();
    engine::Routine WaitForTournamentRank(int tournamentId);
    engine::Routine WaitForTournamentsList();
    engine::Routine WaitForTournamentsChallengesList(int tournamentId);
    engine::Routine WaitForEnroll(shared::TournamentData tournament, std::string accessCode);
    engine::Routine WaitForCreateTournamentChallenge(int idChallenged);
    engine::Routine WaitForShopListService();
    engine::Routine WaitForPurchaseService(shared::ShoppableData shoppable,
                                           std::function<void(bool)> done);

    // The answer of every login kind; credential is what the automatic login will send.
    void BeginLoginSession();
    engine::Routine HandleLoginAnswer(BackendRequest request, std::string path,
                                      std::string credential);
    void StoreLogin(const shared::UserResponse& record, const std::string& credential);
    // Replaces the player's user record by the one an answer brought, unless the answer had
    // none (present false) or it is another player's; false when the record was kept.
    bool TakeUserRecord(const shared::UserInfo& record, bool present, std::string_view path);

    // Sending: the address is the base address, the path and (GET) the query.
    BackendRequest Get(const std::string& path, std::string_view query = {});
    BackendRequest Post(const std::string& path, web::Fields form, Token token = Token::Stored,
                        web::Headers headers = {});
    BackendRequest Delete(const std::string& path);
    std::string Address(const std::string& path, std::string_view query = {}) const;
    BackendRequest Send(web::Request request, Token token);

    void ShowWait();
    shared::Globals* globals() const;
    OnlineLink& online() const;
    void ProtectStoredLogin();
    void AddOwnHandlers();

    // The client's own handlers.
    void logged();
    void RegattaEnd();
    void onCarbonSailBought();
    void onLightHullBought();
    void onGlassesBought();
    void LanguageSelect();
    void OnLogoutConsole();
    void onRegattaStarted();
    void ChallengeEnd();
    void onTrainingEnded(bool won);
    void onChallengesReceived(const std::vector<shared::ChallengeData>& challenges);
    void onExistingChallengeFired(int id);
    void onTournamentsReceived(const std::vector<shared::TournamentData>& tournaments);
    void onRankReceived(const std::vector<shared::UserData>& users);
    void onEnroll(const shared::TournamentData& tournament);
    void onCleanHullBought();
    void onNewSailBought();
    void onShopListServicesReady();
    void onTrainingCreate();
    void onChallengeDecline(int challengeId);

    // The login session: every logout and every new login ends one. Each request takes the number
    // when it starts, and an answer of an ended session acts for nobody.
    std::uint64_t session_ = 0;
    // Removed with the client.
    std::vector<std::function<void()>> ownHandlerRemovals_;
    // The race's link to this client, registered on the game from the start.
    std::shared_ptr<RaceBackendBridge> raceLink_;
};

}  // namespace backend
