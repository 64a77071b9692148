#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/engine/io/Settings.h"
#include "platform/signin/DesktopSignInClient.h"
#include "platform/signin/Pkce.h"
#include "platform/signin/TestKeys.h"
#include "platform/web/CurlTransport.h"
#include "platform/web/ScriptedTransport.h"
#include "platform/web/WebService.h"
#include "support/TestGame.h"

namespace signin_test {
namespace {

using nlohmann::json;

const TestKey& ProviderKey() {
    static const TestKey key("provider-1");
    return key;
}
const TestKey& ForgerKey() {
    static const TestKey key("provider-1");
    return key;
}

// Parameters of a URL's query, decoded.
httplib::Params QueryOf(const std::string& url) {
    httplib::Params params;
    const auto q = url.find('?');
    if (q != std::string::npos) httplib::detail::parse_query_text(url.substr(q + 1), params);
    return params;
}
std::string Get(const httplib::Params& p, const std::string& key) {
    auto it = p.find(key);
    return it == p.end() ? std::string() : it->second;
}

// A small authorization server on loopback: the authorization page answers at once with a
// redirect (or a refusal), the token endpoint checks the code, the redirect address and the
// PKCE verifier, and the key set is served.
class AuthServer {
  public:
    enum class Mode { Approve, Deny, WrongAudience, WrongNonce, ForgedSignature, RefuseToken };
    Mode mode = Mode::Approve;

    AuthServer() {
        server_.Get("/authorize", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            authorize = req.params;
            const std::string redirect = Get(req.params, "redirect_uri");
            const std::string state = httplib::detail::encode_query_param(Get(req.params, "state"));
            if (mode == Mode::Deny) {
                res.set_redirect(redirect + "?error=access_denied&state=" + state);
            } else {
                res.set_redirect(redirect + "?code=code-42&state=" + state);
            }
        });
        server_.Post("/token", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            token = req.params;
            const bool verifierOk = signin::Pkce::ChallengeOf(Get(req.params, "code_verifier")) ==
                                    Get(authorize, "code_challenge");
            if (mode == Mode::RefuseToken || !verifierOk || Get(req.params, "code") != "code-42" ||
                Get(req.params, "redirect_uri") != Get(authorize, "redirect_uri") ||
                Get(req.params, "grant_type") != "authorization_code") {
                res.status = 400;
                res.set_content(R"({"error":"invalid_grant"})", "application/json");
                return;
            }
            json claims = {{"iss", issuer()},
                           {"aud", mode == Mode::WrongAudience ? "someone-else" : "game-client"},
                           {"sub", "acct-7"},
                           {"email", "ada@example.com"},
                           {"name", "Ada"},
                           {"given_name", "Ada"},
                           {"iat", Now()},
                           {"exp", Now() + 600},
                           {"nonce", mode == Mode::WrongNonce ? "other" : Get(authorize, "nonce")}};
            const TestKey& key = mode == Mode::ForgedSignature ? ForgerKey() : ProviderKey();
            res.set_content(json{{"access_token", "access-secret-77"},
                                 {"token_type", "Bearer"},
                                 {"expires_in", 3600},
                                 {"id_token", key.Sign(claims)}}
                                .dump(),
                            "application/json");
        });
        server_.Get("/jwks", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(ProviderKey().Jwks(), "application/json");
        });
        server_.Post("/revoke", [this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard lock(mutex_);
            revoked = Get(req.params, "token");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~AuthServer() {
        server_.stop();
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string issuer() const { return base(); }

    signin::DesktopSignInConfig Config(float waitSeconds = 30.0f) const {
        signin::DesktopSignInConfig c;
        c.clientId = "game-client";
        c.authorizationEndpoint = base() + "/authorize";
        c.tokenEndpoint = base() + "/token";
        c.jwksUri = base() + "/jwks";
        c.revocationEndpoint = base() + "/revoke";
        c.issuers = {issuer()};
        c.waitSeconds = waitSeconds;
        return c;
    }
    template <class F>
    auto Locked(F&& f) {
        std::lock_guard lock(mutex_);
        return f();
    }

    httplib::Params authorize, token;
    std::string revoked;

  private:
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    int port_ = 0;
};

// The player's browser: follows the authorization page's redirect to the game's listener on
// a thread of its own (the game keeps stepping frames meanwhile).
class Browser {
  public:
    bool act = true;          // false: the player never finishes
    bool forgeFirst = false;  // another program hits the redirect first
    std::vector<std::string> opened;

    bool Open(const std::string& url) {
        opened.push_back(url);
        if (!act) return true;
        threads_.emplace_back([this, url] { Follow(url); });
        return true;
    }
    ~Browser() {
        for (auto& t : threads_) t.join();
    }

  private:
    static std::pair<std::string, std::string> HostAndPath(const std::string& url) {
        const auto start = url.find("//") + 2;
        const auto slash = url.find('/', start);
        return {url.substr(0, slash), url.substr(slash)};
    }
    void Follow(const std::string& url) {
        auto [host, path] = HostAndPath(url);
        httplib::Client auth(host);
        auto page = auth.Get(path);
        if (!page || !page->has_header("Location")) return;
        auto [gameHost, gamePath] = HostAndPath(page->get_header_value("Location"));
        httplib::Client game(gameHost);
        game.set_read_timeout(10, 0);
        if (forgeFirst) game.Get("/callback?code=stolen&state=guess");
        game.Get(gamePath);
    }
    std::vector<std::thread> threads_;
};

class DesktopSignIn : public ::testing::Test {
  protected:
    void SetUp() override {
        curl = std::make_shared<web::CurlTransport>();
        tg->Service<web::WebService>().Use(curl);
        sink = tg->log().logMessageReceived.Connect(
            [this](engine::LogLevel, const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        tg->Service<web::WebService>().Use(std::make_shared<web::ScriptedTransport>());
    }
    std::unique_ptr<signin::DesktopSignInClient> Client(float waitSeconds = 30.0f) {
        return std::make_unique<signin::DesktopSignInClient>(
            tg.game(), server.Config(waitSeconds),
            [this](const std::string& url) { return browser.Open(url); });
    }
    struct Outcome {
        bool done = false;
        bool success = false;
        std::string error;
        signin::Profile profile;
    };
    signin::Asker AskerFor(Outcome& out) {
        signin::Asker a;
        a.alive = alive;
        a.onSignIn = [&out](bool ok, const std::string& error, const signin::Profile& p) {
            out = {true, ok, error, p};
        };
        return a;
    }
    // Polls the client once per frame until done holds (a guard against a hung test only).
    template <class P>
    bool Run(signin::SignInClient& client, P&& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int i = 0; !done() && (i < 3000 || std::chrono::steady_clock::now() < deadline); ++i) {
            tg.Step();
            client.Poll();
            if (curl->inFlight() > 0) {
                curl->WaitForActivity(5);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        return done();
    }

    AuthServer server;
    Browser browser;
    support::TestGame tg;
    std::shared_ptr<web::CurlTransport> curl;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    std::vector<std::string> logLines;
    engine::Event<void(engine::LogLevel, const std::string&)>::Connection sink;
};

TEST_F(DesktopSignIn, SignsInThroughTheBrowserWithPkceAndAVerifiedIdentityToken) {
    auto client = Client();
    Outcome out;
    client->SignIn(true, AskerFor(out));
    ASSERT_TRUE(Run(*client, [&] { return out.done; }));
    ASSERT_TRUE(out.success) << out.error;
    EXPECT_EQ(out.profile.id, "acct-7");
    EXPECT_EQ(out.profile.email.value_or(""), "ada@example.com");
    EXPECT_EQ(out.profile.name.value_or(""), "Ada");

    server.Locked([&] {
        EXPECT_EQ(Get(server.authorize, "code_challenge_method"), "S256");
        EXPECT_EQ(Get(server.authorize, "response_type"), "code");
        EXPECT_EQ(Get(server.authorize, "client_id"), "game-client");
        EXPECT_EQ(Get(server.authorize, "redirect_uri").rfind("http://127.0.0.1:", 0), 0u);
        EXPECT_FALSE(Get(server.authorize, "nonce").empty());
        EXPECT_EQ(Get(server.token, "code_verifier").size(), 43u);
        return 0;
    });

    // The tokens are kept; the identity token checks out against the provider's keys.
    bool gotTokens = false;
    signin::TokenResponse tokens;
    client->GetTokenResponse([&](bool ok, const std::string&, const signin::TokenResponse& r) {
        gotTokens = ok;
        tokens = r;
    });
    ASSERT_TRUE(Run(*client, [&] { return gotTokens; }));
    EXPECT_EQ(tokens.accessToken, "access-secret-77");
    std::optional<bool> valid;
    client->ValidateSignature(tokens.idToken, "game-client",
                              [&](bool ok, const std::string&) { valid = ok; });
    ASSERT_TRUE(Run(*client, [&] { return valid.has_value(); }));
    EXPECT_TRUE(*valid);
    valid.reset();
    client->ValidateSignature(tokens.idToken, "another-client",
                              [&](bool ok, const std::string&) { valid = ok; });
    ASSERT_TRUE(Run(*client, [&] { return valid.has_value(); }));
    EXPECT_FALSE(*valid);

    // Cached: no second browser page; signed out: the page again, and the token revoked.
    Outcome again;
    client->SignIn(true, AskerFor(again));
    ASSERT_TRUE(Run(*client, [&] { return again.done; }));
    EXPECT_TRUE(again.success);
    EXPECT_EQ(browser.opened.size(), 1u);
    client->SignOut(true);
    ASSERT_TRUE(
        Run(*client, [&] { return server.Locked([&] { return !server.revoked.empty(); }); }));
    EXPECT_EQ(server.Locked([&] { return server.revoked; }), "access-secret-77");
    Outcome third;
    client->SignIn(true, AskerFor(third));
    ASSERT_TRUE(Run(*client, [&] { return third.done; }));
    EXPECT_EQ(browser.opened.size(), 2u);

    for (const auto& line : logLines) {
        EXPECT_EQ(line.find("access-secret-77"), std::string::npos) << line;
        EXPECT_EQ(line.find(tokens.idToken.substr(0, 20)), std::string::npos) << line;
        EXPECT_EQ(line.find("code-42"), std::string::npos) << line;
    }
}

TEST_F(DesktopSignIn, ASignInThatDoesNotCheckOutGivesNoProfile) {
    struct Case {
        AuthServer::Mode mode;
        const char* error;
    };
    const Case cases[] = {
        {AuthServer::Mode::Deny, "sign-in cancelled"},
        {AuthServer::Mode::RefuseToken, "token exchange refused (HTTP 400)"},
        {AuthServer::Mode::WrongAudience, "identity token for another client"},
        {AuthServer::Mode::WrongNonce, "identity token for another sign-in"},
        {AuthServer::Mode::ForgedSignature, "identity token signature invalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        server.mode = c.mode;
        auto client = Client();
        Outcome out;
        client->SignIn(true, AskerFor(out));
        ASSERT_TRUE(Run(*client, [&] { return out.done; }));
        EXPECT_FALSE(out.success);
        EXPECT_EQ(out.error, c.error);
        EXPECT_TRUE(out.profile.id.empty());
        EXPECT_FALSE(client->hasCachedSignIn());
    }
}

TEST_F(DesktopSignIn, AForeignRedirectIsIgnoredAndTheRealOneStillCounts) {
    browser.forgeFirst = true;
    auto client = Client();
    Outcome out;
    client->SignIn(true, AskerFor(out));
    ASSERT_TRUE(Run(*client, [&] { return out.done; }));
    EXPECT_TRUE(out.success) << out.error;
    EXPECT_EQ(server.Locked([&] { return Get(server.token, "code"); }), "code-42");
}

TEST_F(DesktopSignIn, APageLostByThePlayerOpensAgainForTheSameSignIn) {
    browser.act = false;  // the player closes the first page
    auto client = Client();
    Outcome out;
    client->SignIn(true, AskerFor(out));
    ASSERT_TRUE(Run(*client, [&] { return browser.opened.size() == 1; }));
    browser.act = true;
    client->SignIn(true, AskerFor(out));
    ASSERT_TRUE(Run(*client, [&] { return out.done; }));
    EXPECT_TRUE(out.success) << out.error;
    ASSERT_EQ(browser.opened.size(), 2u);
    EXPECT_EQ(browser.opened[0], browser.opened[1]);  // one request, one state, one verifier
}

TEST_F(DesktopSignIn, APlayerWhoNeverFinishesInTheBrowserTimesOut) {
    browser.act = false;
    auto client = Client(0.3f);
    Outcome out;
    client->SignIn(true, AskerFor(out));
    ASSERT_TRUE(Run(*client, [&] { return out.done; }));
    EXPECT_FALSE(out.success);
    EXPECT_EQ(out.error, "sign-in timed out");
    // The listener is gone: its port no longer answers.
    auto redirect = Get(QueryOf(browser.opened.at(0)), "redirect_uri");
    httplib::Client late(redirect.substr(0, redirect.find('/', 7)));
    late.set_connection_timeout(1, 0);
    EXPECT_FALSE(late.Get("/callback?code=x"));
}

TEST(DesktopSignInSettings, OnlyCompleteSettingsWithSafeEndpointsMakeAClient) {
    struct Case {
        const char* key;
        const char* value;
        bool usable;
    };
    const Case cases[] = {
        {nullptr, nullptr, true},
        {"client_id", "", false},
        {"issuer", "", false},
        {"token_endpoint", "http://id.example/token", false},
        {"jwks_uri", "ftp://id.example/keys", false},
        {"authorization_endpoint", "http://127.0.0.1:9/authorize", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key ? c.key : "complete");
        engine::Settings s;
        s.Set("signin.google.client_id", "game-client");
        s.Set("signin.google.authorization_endpoint", "https://id.example/authorize");
        s.Set("signin.google.token_endpoint", "https://id.example/token");
        s.Set("signin.google.jwks_uri", "https://id.example/keys");
        s.Set("signin.google.issuer", "id.example https://id.example");
        if (c.key) s.Set(std::string("signin.google.") + c.key, c.value);
        auto config = signin::DesktopSignInClient::ConfigFrom(s, "google");
        EXPECT_EQ(config.has_value(), c.usable);
        if (config && !c.key) {
            EXPECT_EQ(config->issuers.size(), 2u);
        }
    }
}

}  // namespace
}  // namespace signin_test
