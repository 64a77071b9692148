#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/signin/JwtVerifier.h"
#include "platform/signin/LoopbackListener.h"
#include "platform/signin/Pkce.h"
#include "platform/signin/SignInClientBase.h"
#include "platform/web/RequestHandle.h"

namespace engine {
class Game;
class Settings;
}  // namespace engine

namespace signin {

// The provider's endpoints and the game's registration with it.
struct DesktopSignInConfig {
    std::string clientId;
    std::string clientSecret;  // only for providers that want one from a native app
    std::string authorizationEndpoint;
    std::string tokenEndpoint;
    std::string jwksUri;
    std::vector<std::string> issuers;
    std::string revocationEndpoint;  // optional
    std::string scope = "openid email profile";
    float waitSeconds = 300.0f;  // how long the player has to finish in the browser
};

// The sign-in of a native app on a desktop (RFC 8252 with PKCE, RFC 7636): the system
// browser opens the provider's authorization page, which redirects to a loopback listener of
// the game; the code is exchanged at the token endpoint with the verifier; the identity token
// is checked against the provider's keys (signature, issuer, audience, expiry and the nonce of
// this request) before its claims become the profile. No token or payload is ever logged.
class DesktopSignInClient : public SignInClientBase {
  public:
    using OpenBrowser = std::function<bool(const std::string& url)>;
    // How long the code exchange and the key fetch may take together.
    static constexpr std::chrono::seconds kServerLimit{30};

    // openBrowser: the system's URL opener unless given.
    DesktopSignInClient(engine::Game& game, DesktopSignInConfig config,
                        OpenBrowser openBrowser = {});

    // The settings under "signin.<kind>."; nothing when a required one is missing or an
    // endpoint is neither https nor loopback.
    static std::optional<DesktopSignInConfig> ConfigFrom(const engine::Settings& settings,
                                                         const std::string& kind);
    // An https address, or http to the loopback interface.
    static bool IsAcceptableEndpoint(const std::string& url);

    void ValidateSignature(const std::string& idToken, const std::string& clientId,
                           ValidateHandler onResult) override;
    void Poll() override;

  protected:
    void StartSignIn() override;
    void Advance() override;
    void Revoke(const TokenResponse& tokens) override;
    // The same authorization page again (the same request), while the player has not answered.
    void SignInAgain() override;

  private:
    enum class Step { Idle, Browser, Exchange, Keys };
    struct Check {
        std::string idToken;
        std::string clientId;
        ValidateHandler onResult;
    };
    void Fail(const std::string& why);
    void OnRedirect(const std::string& query);
    void OnTokens();
    void VerifyAndFinish();
    // Asks for the provider's keys unless a request is under way.
    void FetchKeys();
    bool KeysNeededFor(const std::string& idToken) const;
    void RunChecks();
    TokenExpectations Expectations(const std::string& audience) const;

    engine::Game& game_;
    DesktopSignInConfig config_;
    OpenBrowser openBrowser_;
    LoopbackListener listener_;
    Pkce pkce_;
    std::string redirectUri_;
    std::string authorizationUrl_;
    Step step_ = Step::Idle;
    std::chrono::steady_clock::time_point deadline_;
    web::RequestHandle tokenRequest_;
    web::RequestHandle keysRequest_;
    web::RequestHandle revokeRequest_;
    TokenResponse tokens_;
    JwtVerifier verifier_;
    bool keysFetchedForUnknownKid_ = false;
    std::optional<std::string> startFailure_;
    std::vector<Check> checks_;
};

}  // namespace signin
