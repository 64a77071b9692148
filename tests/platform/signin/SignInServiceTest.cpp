/*
 * Checks that the sign-in service builds the client type the settings ask for and drives it from
 * the game step. The settings are written before the service is fetched; one provider is fully
 * configured and the other is not, so both outcomes appear in one run. The local client then
 * carries a sign-in through to its callback.
 */
#include <gtest/gtest.h>

#include "platform/signin/DesktopSignInClient.h"
#include "platform/signin/LocalSignInClient.h"
#include "platform/signin/SignInService.h"
#include "support/TestGame.h"

namespace signin_test {
namespace {

TEST(SignInService, MakesEachKindsClientFromTheSettings) {
    support::TestGame tg;
    auto& s = tg->settings();
    s.Set("signin.google.provider", "desktop");
    s.Set("signin.google.client_id", "game-client");
    s.Set("signin.google.authorization_endpoint", "https://id.example/authorize");
    s.Set("signin.google.token_endpoint", "https://id.example/token");
    s.Set("signin.google.jwks_uri", "https://id.example/keys");
    s.Set("signin.google.issuer", "https://id.example");
    s.Set("signin.apple.provider", "desktop");  // incomplete: the local provider stands in
    s.Set("signin.apple.local_id", "apple-7");
    s.Set("signin.apple.local_email", "sea@example.com");

    auto& service = tg->Service<signin::SignInService>();
    // The cast yields null for any other client type, so the assertion below stops the test before
    // the pointer is used.
    auto* google =
        dynamic_cast<signin::DesktopSignInClient*>(&service.Client(signin::Provider::Google));
    ASSERT_NE(google, nullptr);
    EXPECT_EQ(google->clientId(), "game-client");
    EXPECT_EQ(&service.Client(signin::Provider::Google), google);  // one client for the run

    auto* apple =
        dynamic_cast<signin::LocalSignInClient*>(&service.Client(signin::Provider::Apple));
    ASSERT_NE(apple, nullptr);
    // Held until the test ends: an outcome whose asker is gone is not delivered but waits for
    // Resume.
    auto alive = std::make_shared<int>(0);
    signin::Profile got;
    signin::Asker asker;
    asker.alive = alive;
    asker.onSignIn = [&](bool ok, const std::string&, const signin::Profile& p) {
        if (ok) got = p;
    };
    apple->SignIn(true, asker);
    EXPECT_TRUE(got.id.empty());  // never inside the call that asked
    tg.Step();                    // the service polls its clients
    EXPECT_EQ(got.id, "apple-7");
    EXPECT_EQ(got.email.value_or(""), "sea@example.com");
}

}  // namespace
}  // namespace signin_test
