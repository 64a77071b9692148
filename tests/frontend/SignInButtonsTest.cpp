/*
 * Runs the login screen's two sign-in buttons against local sign-in clients and checks what
 * reaches the game's server, the toast, the login state and the log. A press goes from the button
 * through the sign-in service to the client, and an obtained identity then leads to one login
 * request on the provider's path. The client keeps its own cached sign-in apart from the game's
 * login, so logging out of the game and signing out at the provider have different effects on the
 * next press. The clients must be given to the service before the login screen opens, and an
 * identity must be set before a press that is to succeed.
 */
#include <gtest/gtest.h>

#include "frontend/AppleSignIn.h"
#include "frontend/GoogleSignIn.h"
#include "frontend/MenuTest.h"
#include "platform/signin/LocalSignInClient.h"
#include "platform/signin/SignInService.h"

namespace frontend_test {
namespace {

using signin::Provider;

signin::Profile Identity(const std::string& who) {
    signin::Profile p;
    p.id = "acct-" + who;
    p.email = who + "@example.com";
    p.name = who;
    p.givenName = who;
    return p;
}

class SignInButtons : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        for (Provider kind : {Provider::Google, Provider::Apple}) {
            // Without an identity the client's page ends as a cancelled sign-in; tests that need a
            // success call SetIdentity first.
            auto client = std::make_shared<signin::LocalSignInClient>(std::nullopt);
            // The same object is kept here and given to the service, so a test can set the
            // identity and count the pages of the client the button really uses.
            clients[kind == Provider::Google ? 0 : 1] = client;
            tg->Service<signin::SignInService>().Use(kind, client);
        }
        OpenLogin();
    }
    signin::LocalSignInClient& client(Provider kind) {
        return *clients[kind == Provider::Google ? 0 : 1];
    }
    static const char* Button(Provider kind) {
        return kind == Provider::Google ? "GoogleSignIn" : "AppleSignIn";
    }
    static const char* Path(Provider kind) {
        return kind == Provider::Google ? "/api/v1/user/login-google" : "/api/v1/user/login-apple";
    }
    // Index 0 is Google's client and index 1 Apple's; SetUp and client() must agree on this.
    std::shared_ptr<signin::LocalSignInClient> clients[2];
};

TEST_F(SignInButtons, ACancelledSignInLeavesTheScreenAsItWas) {
    for (Provider kind : {Provider::Google, Provider::Apple}) {
        SCOPED_TRACE(Button(kind));
        // The toast is compared with its earlier text and not with an empty one, as the second
        // provider runs on the same screen after the first.
        const std::string before = toast();
        Tap(Button(kind));
        EXPECT_FALSE(waitShown());
        Settle();
        EXPECT_EQ(client(kind).pagesShown(), 1);
        EXPECT_EQ(RequestsTo(Path(kind)), 0u);
        EXPECT_EQ(toast(), before);
        EXPECT_TRUE(Shown("LoginPanel"));
        EXPECT_FALSE(globals().logged);
    }
}

// Each provider goes through two rounds. The first shows the page once and logs in; db().logout()
// then ends the game's login but leaves the client's cached sign-in, so the second round logs in
// again while the page count stays at 1.
TEST_F(SignInButtons, ASignInLogsInOnceAndACachedOneNeedsNoPage) {
    for (Provider kind : {Provider::Google, Provider::Apple}) {
        SCOPED_TRACE(Button(kind));
        client(kind).SetIdentity(Identity(std::string("skipper-") + Button(kind)));
        server.ClearRequests();
        // The first provider finds the panel open from SetUp; the second comes after a login and a
        // logout and may have to open it.
        if (!Shown("LoginPanel")) OpenLogin();
        Tap(Button(kind));
        Tap(Button(kind));  // a second press while it runs
        Settle();
        EXPECT_EQ(RequestsTo(Path(kind)), 1u);
        EXPECT_TRUE(globals().logged);
        EXPECT_FALSE(Shown("LoginPanel"));
        EXPECT_EQ(globals().userData.user.email,
                  std::string("skipper-") + Button(kind) + "@example.com");

        db().logout();
        Settle();
        OpenLogin();
        // Clearing here makes the second round count its own login request only.
        server.ClearRequests();
        Tap(Button(kind));
        Tap(Button(kind));
        Settle();
        EXPECT_EQ(client(kind).pagesShown(), 1);  // answered from the cache, once
        EXPECT_EQ(RequestsTo(Path(kind)), 1u);
        EXPECT_TRUE(globals().logged);
        db().logout();
        Settle();
    }
}

TEST_F(SignInButtons, AfterSignOutTheNextSignInShowsThePageAgain) {
    client(Provider::Google).SetIdentity(Identity("reef"));
    auto& o = Object("GoogleSignIn");
    auto* button = o.GetComponent<frontend::GoogleSignIn>();
    auto& output = tg->CreateObject("Output").AddComponent<engine::Text>();
    button->Output = &output;
    Tap("GoogleSignIn");
    Settle();
    ASSERT_TRUE(globals().logged);
    EXPECT_EQ(client(Provider::Google).pagesShown(), 1);

    // Unlike db().logout() alone, SignOut also drops the client's cached sign-in, which is why the
    // page count goes to 2 below.
    button->SignOut();
    EXPECT_EQ(output.text, "Not signed in");
    db().logout();
    Settle();
    OpenLogin();
    Tap("GoogleSignIn");
    Settle();
    EXPECT_EQ(client(Provider::Google).pagesShown(), 2);
    EXPECT_TRUE(globals().logged);
}

TEST_F(SignInButtons, ASignInWhoseScreenWentAwayIsResumedByTheNextScreen) {
    client(Provider::Apple).SetIdentity(Identity("tide"));
    auto* button = Object("AppleSignIn").GetComponent<frontend::AppleSignIn>();
    button->SignIn();
    // No frame is stepped between SignIn and this load, so the button is gone by the time the
    // client answers.
    tg->LoadSceneNow(scenes::kHomeScene);  // the screen goes before the answer
    tg.Step(3);
    EXPECT_EQ(curl->inFlight(), 0u);
    EXPECT_FALSE(globals().logged);
    // The identity was obtained but no login request went out; it waits in the client's cache for
    // the next button.
    EXPECT_TRUE(client(Provider::Apple).hasCachedSignIn());

    OpenLogin();  // the new screen's button resumes it
    Settle();
    EXPECT_EQ(RequestsTo(Path(Provider::Apple)), 1u);
    EXPECT_TRUE(globals().logged);
    // The login came from the cache without a press: still the one page of the first screen.
    EXPECT_EQ(client(Provider::Apple).pagesShown(), 1);
}

TEST_F(SignInButtons, TheLogMirrorAddsEachMessageOnALineOfItsOwn) {
    auto* button = Object("GoogleSignIn").GetComponent<frontend::GoogleSignIn>();
    auto& log = tg->CreateObject("LogText").AddComponent<engine::Text>();
    log.text = "earlier";
    button->Log = &log;
    engine::Debug::Log("wind shift");
    // The line break follows the message and none goes before it, so the first message continues
    // the text already there.
    EXPECT_EQ(log.text, "earlierwind shift\n");
}

// A client whose token operations answer as configured.
struct TokenClient : signin::LocalSignInClient {
    TokenClient() : LocalSignInClient(std::nullopt, "client-123") {}
    bool haveTokens = true;
    bool valid = true;
    // The client id the last signature check was asked for; it stays empty if none was made.
    std::string checkedFor;
    void GetTokenResponse(signin::TokenHandler onToken) override {
        signin::TokenResponse r;
        r.idToken = "header.payload.signature";
        r.accessToken = "secret-access";
        // The response is a local, so the lambda holds a copy for the later call. The flag is read
        // through this when the call runs, not when it is queued.
        Later([=, this] { onToken(haveTokens, haveTokens ? "" : "no token", r); });
    }
    void ValidateSignature(const std::string&, const std::string& clientId,
                           signin::ValidateHandler onResult) override {
        checkedFor = clientId;
        Later([=, this] { onResult(valid, valid ? "" : "bad signature"); });
    }
};

// The expected texts show the two stages: a failed token request leaves its message alone, while
// the result of the signature check comes after a line break.
TEST_F(SignInButtons, TheTokenCheckReportsInOutputOnly) {
    struct Case {
        bool haveTokens;
        bool valid;
        const char* output;
    };
    const Case cases[] = {
        {false, true, "no token"},
        {true, true, "\nJWT signature validated"},
        {true, false, "\nbad signature"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        auto client = std::make_shared<TokenClient>();
        client->haveTokens = c.haveTokens;
        client->valid = c.valid;
        tg->Service<signin::SignInService>().Use(Provider::Google, client);
        auto& o = tg->CreateObject("TokenProbe");
        auto& button = o.AddComponent<frontend::GoogleSignIn>();
        auto& output = o.AddComponent<engine::Text>();
        button.Output = &output;
        tg.Step();
        // Drops what was logged while the button started, so the check below covers the token
        // request alone.
        logLines.clear();
        button.GetAccessToken();
        tg.Step(3);
        EXPECT_EQ(output.text, c.output);
        if (c.haveTokens) {
            EXPECT_EQ(client->checkedFor, "client-123");
        }
        for (const auto& line : logLines) {
            EXPECT_EQ(line.find("secret-access"), std::string::npos);
            // "payload" is the middle part of the ID token set by TokenClient, so this finds that
            // token in a log line as the check above finds the access token.
            EXPECT_EQ(line.find("payload"), std::string::npos);
        }
        // The probe is removed before the next case creates another object of the same name.
        tg->Destroy(o);
        tg.Step();
    }
}

}  // namespace
}  // namespace frontend_test
