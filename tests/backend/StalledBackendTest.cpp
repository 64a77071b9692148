// A backend that accepts the connection and never answers: the request ends as a network
// failure once the stall limit has passed, and the game goes on.

#include <gtest/gtest.h>

#include <chrono>

#include "backend/BackendFixture.h"
#include "platform/web/SilentSocket.h"

namespace {

class StalledBackendTest : public backend_test::BackendTest {
  protected:
    void SetUp() override {
        site = "http://127.0.0.1:" + std::to_string(silent.port());
        curl = std::make_shared<web::CurlTransport>();
        stallLimit = std::chrono::seconds(1);
        BackendTest::SetUp();
    }
    void TearDown() override {
        tg->Service<web::WebService>().Use(std::make_shared<web::ScriptedTransport>());
        curl.reset();
        BackendTest::TearDown();
    }
    web_test::SilentSocket silent;
};

}  // namespace

TEST_F(StalledBackendTest, RequestToASilentBackendEndsAsANetworkError) {
    tg.Step();
    SetLoggedIn();
    int received = 0;
    db().OnChallengesReceived.Add([&](const auto&) { ++received; });
    db().challengesList();
    EXPECT_TRUE(waitShown());
    Settle();  // returns only once the transfer has ended

    EXPECT_EQ(toast(), "network error");
    EXPECT_FALSE(waitShown());
    EXPECT_EQ(received, 0);
    EXPECT_TRUE(globals().logged);  // a network failure logs nobody out
}
