#include <gtest/gtest.h>

#include <memory>

#include "platform/signin/LocalSignInClient.h"

namespace signin_test {
namespace {

signin::Profile Sailor() {
    signin::Profile p;
    p.id = "acct-1";
    p.email = "sailor@example.com";
    return p;
}

// Counts the outcomes one asker receives.
struct Counter {
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    int successes = 0;
    int failures = 0;
    signin::Asker asker() {
        signin::Asker a;
        a.alive = alive;
        a.onSignIn = [this](bool ok, const std::string&, const signin::Profile&) {
            (ok ? successes : failures)++;
        };
        return a;
    }
};

TEST(LocalSignInClient, EachSignInAnswersOnceAndOnlyOnALaterPoll) {
    signin::LocalSignInClient client(Sailor());
    Counter first;
    client.SignIn(true, first.asker());
    client.SignIn(true, first.asker());  // asked again while the page is open
    EXPECT_EQ(first.successes, 0);
    client.Poll();
    EXPECT_EQ(first.successes, 1);
    EXPECT_EQ(client.pagesShown(), 1);

    // From the cache, however often it is asked before the next poll.
    Counter cached;
    client.SignIn(true, cached.asker());
    client.SignIn(true, cached.asker());
    EXPECT_EQ(cached.successes, 0);
    client.Poll();
    client.Poll();
    EXPECT_EQ(cached.successes, 1);
    EXPECT_EQ(client.pagesShown(), 1);

    // Not from the cache when it is not allowed, nor after a sign-out.
    Counter fresh;
    client.SignIn(false, fresh.asker());
    client.Poll();
    client.SignOut(true);
    client.SignIn(true, fresh.asker());
    client.Poll();
    EXPECT_EQ(fresh.successes, 2);
    EXPECT_EQ(client.pagesShown(), 3);
}

TEST(LocalSignInClient, AnOutcomeWhoseAskerWentAwayWaitsForResume) {
    signin::LocalSignInClient client(Sailor());
    EXPECT_FALSE(client.Resume(Counter().asker()));  // nothing to resume

    auto gone = std::make_unique<Counter>();
    client.SignIn(true, gone->asker());
    gone.reset();
    client.Poll();

    Counter next;
    EXPECT_TRUE(client.Resume(next.asker()));
    client.Poll();
    EXPECT_EQ(next.successes, 1);
    EXPECT_FALSE(client.Resume(next.asker()));  // handed over once

    // A cancelled page whose asker is gone leaves nothing to resume.
    client.SignOut(false);
    client.SetIdentity(std::nullopt);
    auto cancelled = std::make_unique<Counter>();
    client.SignIn(true, cancelled->asker());
    cancelled.reset();
    client.Poll();
    EXPECT_FALSE(client.Resume(next.asker()));
    EXPECT_EQ(next.failures, 0);
}

}  // namespace
}  // namespace signin_test
