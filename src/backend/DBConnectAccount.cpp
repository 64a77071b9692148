// Account requests of DBConnect: the logins, registration, password recovery, account
// removal and the stored login. No form field, no Authorization header and no login or
// registration answer goes to the log: they carry the password or the access token.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/BackendAnswer.h"
#include "backend/DBConnect.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "race/EquipmentLink.h"
#include "shared/CryptoHelper.h"
#include "shared/Globals.h"
#include "shared/JsonFields.h"

namespace backend {

namespace {

// The msg of a body that is an envelope refusing the request (a numeric code other than 200).
std::optional<std::string> RefusalIn(const std::string& body) {
    auto parsed = shared::ParseJson(body);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    auto code = parsed->find("code");
    if (code == parsed->end() || !code->is_number()) return std::nullopt;
    int value = 0;
    shared::FromJson(*code, value);
    if (value == shared::kBackendSuccessCode) return std::nullopt;
    std::string msg;
    if (auto it = parsed->find("msg"); it != parsed->end()) shared::FromJson(*it, msg);
    return msg;
}

// The broker secret of an accepted login's data: a short text of printable ASCII, or empty.
std::string BrokerSecretOf(const std::string& body) {
    constexpr std::size_t kMaxSecret = 256;
    auto parsed = shared::ParseJson(body);
    if (!parsed || !parsed->is_object()) return {};
    auto data = parsed->find("data");
    if (data == parsed->end() || !data->is_object()) return {};
    auto secret = data->find("broker_secret");
    if (secret == data->end() || !secret->is_string()) return {};
    const auto& text = secret->get_ref<const std::string&>();
    if (text.size() > kMaxSecret) return {};
    for (unsigned char c : text) {
        if (c <= 0x20 || c >= 0x7F) return {};
    }
    return text;
}

}  // namespace

void DBConnect::login(std::string username, std::string password) {
    BeginLoginSession();
    ShowWait();
    StartCoroutine(WaitForLoginRequest(std::move(username), std::move(password)));
}

void DBConnect::loginWithGoogle(const GoogleProfile& profile) {
    BeginLoginSession();
    ShowWait();
    StartCoroutine(WaitForLoginWithGoogleRequest(profile));
}

void DBConnect::loginWithApple(const AppleProfile& profile) {
    BeginLoginSession();
    ShowWait();
    StartCoroutine(WaitForLoginWithAppleRequest(profile, std::nullopt, {}));
}

void DBConnect::loginWithApple(const AppleProfile& profile, std::string idToken,
                               std::string token) {
    BeginLoginSession();
    ShowWait();
    StartCoroutine(WaitForLoginWithAppleRequest(profile, std::move(idToken), std::move(token)));
}

void DBConnect::signup(std::string username, std::string email, std::string password) {
    ShowWait();
    StartCoroutine(
        WaitForSignupRequest(std::move(username), std::move(email), std::move(password)));
}

void DBConnect::passwordRecovery(std::string email) {
    ShowWait();
    StartCoroutine(WaitForPasswordRecovery(std::move(email)));
}

void DBConnect::RemoveAccount() {
    ShowWait();
    StartCoroutine(WaitForRemoveAccountRequest());
}

engine::Routine DBConnect::WaitForLoginRequest(std::string username, std::string password) {
    engine::Debug::Log(appVersion);
    engine::Debug::Log(platformName);
    auto request = Post(urllogin,
                        {{"email", std::move(username)},
                         {"password", password},
                         {"ver", appVersion},
                         {"os", platformName}},
                        Token::None);
    co_await HandleLoginAnswer(std::move(request), urllogin, std::move(password));
}

engine::Routine DBConnect::WaitForLoginWithGoogleRequest(GoogleProfile profile) {
    auto request = Post(urlLoginWithGoogle,
                        {{"email", profile.email},
                         {"name", profile.name},
                         {"sub", profile.id},
                         {"ver", appVersion},
                         {"os", platformName}},
                        Token::None);
    co_await HandleLoginAnswer(std::move(request), urlLoginWithGoogle, profile.id);
}

engine::Routine DBConnect::WaitForLoginWithAppleRequest(AppleProfile profile,
                                                        std::optional<std::string> idToken,
                                                        std::string token) {
    const bool tokenForm = idToken.has_value();
    if (tokenForm) {
        if (auto payload = DecodePayload(*idToken); payload && !payload->empty()) {
            auto read = shared::ReadJson<shared::PayloadData>(*payload);
            if (!read) {
                engine::Debug::LogError("Apple token payload unreadable: " + read.error());
            } else {
                // A payload that lacks a value keeps the profile's own.
                if (!read->sub.empty()) profile.id = read->sub;
                if (!read->email.empty()) profile.email = read->email;
            }
        }
    }

    auto build = [&]() -> BackendRequest {
        if (!profile.email) {
            engine::Debug::LogError("Apple login: the profile has no e-mail");
            return BackendRequest::NotSent("no e-mail");
        }
        if (!profile.id) {
            engine::Debug::LogError("Apple login: the profile has no account id");
            return BackendRequest::NotSent("no account id");
        }
        if (!tokenForm) {
            return Post(urlLoginWithApple,
                        {{"email", *profile.email},
                         {"name", profile.name.value_or("")},
                         {"id", *profile.id},
                         {"ver", appVersion},
                         {"os", platformName}},
                        Token::None);
        }
        return Post(urlLoginWithApple,
                    {{"email", *profile.email},
                     {"name", profile.firstName.value_or("")},
                     {"sub", *profile.id},
                     {"ver", appVersion},
                     {"os", platformName}},
                    Token::None, {{"Authorization", "Bearer " + token}});
    };
    co_await HandleLoginAnswer(build(), urlLoginWithApple, profile.id.value_or(""));
}

void DBConnect::BeginLoginSession() {
    // A new login ends the session of the one before: what that login still has in flight
    // (its challenge list, its points) must not act for the player who logs in now.
    ++session_;
}

engine::Routine DBConnect::HandleLoginAnswer(BackendRequest request, std::string path,
                                             std::string credential) {
    // A request that could not be built belongs to this session as well.
    if (!request.inSession()) request.JoinSession(&session_);
    co_await request;
    auto answer = ReadAnswer<shared::LoginResponse>(request, path, BodyLog::Never);
    if (answer.outcome == Outcome::Refused) {
        // A pause after too many failed attempts judges no credential: anyone's wrong guesses
        // must not log the player out, so the stored login stays for the next try.
        if (answer.envelope.code != shared::kBackendTooManyAttemptsCode) logout();
        co_return;
    }
    if (!answer) co_return;
    if (!answer.hasUser || answer.data().access_token.empty()) {
        // An accepted login without the user or the token cannot act for anyone: like a
        // network failure, it keeps the stored login for the next try.
        engine::Debug::LogError(path + ": login answer without a user record or a token");
        ShowNetworkError();
        co_return;
    }
    engine::Debug::Log("POST successful!");
    brokerSecret_ = BrokerSecretOf(request.response().body);
    StoreLogin(answer.data(), credential);
    OnLogin.Raise();
    race::EquipmentLink::Of(game()).OnLogin.Raise();
}

void DBConnect::StoreLogin(const shared::UserResponse& record, const std::string& credential) {
    if (auto* g = globals()) {
        g->userData = record;
        g->peerUserId = shared::Globals::GetPeerIdFrom(record.user.id);
    }
    auto& prefs = game().prefs();
    ProtectStoredLogin();
    prefs.SetString(kUserDataKey, shared::WriteJson(record));
    prefs.SetString(kPasswordKey, credential);
    prefs.Flush();  // the login on disk as soon as it is made, not at the frame's end
}

engine::Routine DBConnect::WaitForSignupRequest(std::string username, std::string email,
                                                std::string password) {
    auto request = Post(urlSignup,
                        {{"nickname", std::move(username)},
                         {"email", std::move(email)},
                         {"password", std::move(password)}},
                        Token::None);
    co_await request;
    auto answer = ReadAnswer<shared::LoginResponse>(request, urlSignup, BodyLog::Never);
    if (!answer) co_return;
    engine::Debug::Log("POST successful!");
    OnSignup.Raise();
}

engine::Routine DBConnect::WaitForPasswordRecovery(std::string email) {
    auto request = Post(urlPasswordRecovery, {{"email", std::move(email)}}, Token::None);
    co_await request;
    auto answer = ReadAnswer<shared::PasswordRecoveryResponse>(request, urlPasswordRecovery);
    if (!answer) co_return;
    ShowToast(answer.data().msg);
    OnPasswordRecoveryMailSent.Raise();
}

engine::Routine DBConnect::WaitForRemoveAccountRequest() {
    auto request = Delete(urlUnregister);
    const web::Response& response = co_await request;
    HideWaitIndicator();
    if (request.sessionEnded()) {
        LogDroppedAnswer(urlUnregister);
        co_return;
    }
    if (!response.succeeded()) {
        LogTransportFailure(urlUnregister, response);
        ShowNetworkError();
        co_return;
    }
    // The body is not needed, but an envelope that refuses the removal must not pass for one
    // that was done: the account would still exist while the player is logged out.
    if (auto refusal = RefusalIn(response.body)) {
        ShowToast(*refusal);
        co_return;
    }
    OnAccountRemoved.Raise();
    EndLogin(false);  // the removal has retired the account's broker user already
}

std::optional<std::string> DBConnect::DecodePayload(std::string_view jwt) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        auto dot = jwt.find('.', start);
        parts.push_back(jwt.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() != 3) {
        engine::Debug::LogError("Token JWT non valido");
        return std::nullopt;
    }
    std::string payload(parts[1]);
    for (char& c : payload) {
        if (c == '-') c = '+';
        if (c == '_') c = '/';
    }
    if (payload.size() % 4 == 2) payload += "==";
    if (payload.size() % 4 == 3) payload += "=";
    auto bytes = shared::CryptoHelper::FromBase64(payload);
    if (!bytes) {
        engine::Debug::LogError("Token JWT non valido");
        return std::nullopt;
    }
    return std::move(bytes).value();
}

}  // namespace backend
