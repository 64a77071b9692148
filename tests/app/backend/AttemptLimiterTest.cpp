// The count of failed guesses behind the stand-in's lock-outs, on a stepped clock.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "AttemptLimiter.h"

namespace {

using standin::AttemptLimiter;
using std::chrono::seconds;

}  // namespace

TEST(AttemptLimiter, LocksAfterTheFailuresOfAWindowUntilItEnds) {
    AttemptLimiter limiter(3, seconds(60));
    const auto start = AttemptLimiter::Clock::time_point{} + seconds(1000);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(limiter.Locked("ann", start + seconds(i)));
        limiter.Failed("ann", start + seconds(i));
    }
    EXPECT_TRUE(limiter.Locked("ann", start + seconds(3)));
    EXPECT_FALSE(limiter.Locked("bob", start + seconds(3)));
    EXPECT_TRUE(limiter.Locked("ann", start + seconds(59)));
    // The window runs from the first failure: a minute later the key starts anew.
    EXPECT_FALSE(limiter.Locked("ann", start + seconds(60)));
    limiter.Failed("ann", start + seconds(61));
    EXPECT_FALSE(limiter.Locked("ann", start + seconds(61)));

    // A success forgets the failures.
    limiter.Failed("bob", start);
    limiter.Failed("bob", start);
    limiter.Succeeded("bob");
    limiter.Failed("bob", start);
    EXPECT_FALSE(limiter.Locked("bob", start));
}

TEST(AttemptLimiter, HoldsABoundedNumberOfKeys) {
    AttemptLimiter limiter(1, seconds(60), 4);
    const auto start = AttemptLimiter::Clock::time_point{} + seconds(1000);
    for (int i = 0; i < 10; ++i) limiter.Failed("key" + std::to_string(i), start);
    // The first four are counted; the others, beyond the bound, go uncounted.
    EXPECT_TRUE(limiter.Locked("key3", start));
    EXPECT_FALSE(limiter.Locked("key4", start));
    // Once their window is over, the old keys make room for new ones.
    limiter.Failed("late", start + seconds(60));
    EXPECT_TRUE(limiter.Locked("late", start + seconds(60)));
}
