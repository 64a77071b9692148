/*
 * Checks when engine coroutines run in relation to frames, scaled time and the life of the
 * component that started them. Runner's coroutines append a word to steps at the points they
 * reach, so a test starts one with StartCoroutine, steps the game and looks at the list. The code
 * before the first wait has already run when StartCoroutine returns; everything after it needs a
 * step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Game.h"
#include "support/TestGame.h"

using namespace engine;

namespace {

class Runner : public Component {
  public:
    std::vector<std::string> steps;

    Routine WaitThreeSeconds() {
        steps.push_back("begin@" + std::to_string(game().clock().frameCount()));
        co_await WaitForSeconds(3.0f);
        steps.push_back("after3s");
    }
    Routine Child() {
        steps.push_back("child");
        co_await NextFrame();
        steps.push_back("child done");
    }
    Routine Parent() {
        steps.push_back("parent");
        co_await Child();
        steps.push_back("parent done");
    }
    // Has no end of its own, so it goes on until it is stopped or its owner is destroyed.
    Routine Forever() {
        for (;;) {
            steps.push_back("tick");
            co_await NextFrame();
        }
    }
};

TEST(Routine, RunsToFirstWaitAtOnceAndWaitsScaledSecondsAcrossAPause) {
    support::TestGame t({.frameDelta = 0.25f});
    auto& r = t->CreateObject("r").AddComponent<Runner>();
    r.StartCoroutine(r.WaitThreeSeconds());
    EXPECT_EQ(r.steps, (std::vector<std::string>{"begin@0"}));
    t.Step(8);  // 2 s
    t->clock().SetTimeScale(0);
    t.Step(100);  // paused: scaled time stands still
    EXPECT_EQ(r.steps.size(), 1u);
    t->clock().SetTimeScale(1);
    // The paused frames add nothing to the wait: 8 + 3 running frames of 0.25 s make 2.75 s, and
    // the twelfth reaches 3 s.
    t.Step(3);  // 2.75 s
    EXPECT_EQ(r.steps.size(), 1u);
    t.Step(1);  // 3 s
    EXPECT_EQ(r.steps.back(), "after3s");
}

TEST(Routine, AwaitedRoutineResumesItsParent) {
    support::TestGame t;
    auto& r = t->CreateObject("r").AddComponent<Runner>();
    r.StartCoroutine(r.Parent());
    EXPECT_EQ(r.steps, (std::vector<std::string>{"parent", "child"}));
    t.Step();
    // One frame finishes both: the end of Child resumes Parent within the same frame, not in the
    // next one.
    EXPECT_EQ(r.steps, (std::vector<std::string>{"parent", "child", "child done", "parent done"}));
    EXPECT_EQ(t->routines().count(), 0u);
}

TEST(Routine, DiesWithItsOwnerAndCanBeStopped) {
    support::TestGame t;
    auto& o = t->CreateObject("r");
    auto& r = o.AddComponent<Runner>();
    auto id = r.StartCoroutine(r.Forever());
    t.Step(2);
    // One tick at the start and one for each of the two frames.
    EXPECT_EQ(r.steps.size(), 3u);
    r.StopCoroutine(id);
    t.Step(2);
    EXPECT_EQ(r.steps.size(), 3u);

    r.StartCoroutine(r.Forever());
    t->Destroy(o);
    t.Step(3);
    // Asks the game and not r, whose owner has been destroyed.
    EXPECT_EQ(t->routines().count(), 0u);
}

TEST(Routine, WaitUntilAndEndOfFrame) {
    support::TestGame t;
    auto& r = t->CreateObject("r").AddComponent<Runner>();
    bool flag = false;
    int resumedAt = -1;
    // The lambda is kept in a named variable because a coroutine reaches its captures through the
    // closure object, which must still exist at each resume.
    auto wait = [&]() -> Routine {
        co_await WaitUntil([&] { return flag; });
        resumedAt = t->clock().frameCount();
        co_await WaitForEndOfFrame();
        r.steps.push_back("end of frame");
    };
    r.StartCoroutine(wait());
    t.Step(3);
    EXPECT_EQ(resumedAt, -1);
    flag = true;
    t.Step();
    // The flag was false in frames 1 to 3; the check made in frame 4 is the first to see it set.
    EXPECT_EQ(resumedAt, 4);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"end of frame"}));
}

}  // namespace
