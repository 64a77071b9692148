/*
 * Follows one figure through its whole round: placed at the start, waiting, walking to the stop,
 * standing idle there, and walking back once the player touches it. The test steps the game with a
 * fixed frame of 0.05 seconds, since the expected positions and arrival times depend on it, and
 * reads the animator to see that the clips change along with the status.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/Game.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/media/Animator.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "race/MoveFlapper.h"
#include "support/TestGame.h"

using engine::Vec3;

TEST(MoveFlapper, WalksToTheStopAndBackWhenThePlayerComes) {
    support::TestGame t({.frameDelta = 0.05f});
    auto& from = t->CreateObject("From");
    from.transform().SetPosition({0, 0, 0});
    auto& to = t->CreateObject("To");
    to.transform().SetPosition({10, 0, 0});
    auto& figure = t->CreateObject("Figure");
    figure.transform().SetPosition({50, 0, 0});
    auto& animator = figure.AddComponent<engine::Animator>();
    figure.AddComponent<engine::Rigidbody>().isKinematic = true;
    figure.AddComponent<engine::SphereCollider>().isTrigger = true;
    auto& flapper = figure.AddComponent<race::MoveFlapper>();
    flapper.speed = 0.5f;
    flapper.start = &from;
    flapper.stop = &to;
    t.Step();
    EXPECT_EQ(figure.transform().position(), Vec3(0));  // stands at the start
    t.Step(5);
    // Standing at the start is not enough to set off: the figure waits until EnableFlapper is
    // called.
    EXPECT_EQ(flapper.status, race::MoveFlapper::Waiting);

    flapper.EnableFlapper();
    EXPECT_EQ(animator.currentState(), "walk");
    EXPECT_FLOAT_EQ(animator.lastTransition(), 0.3f);
    t.StepSeconds(1.0f);
    // Half of the path per second, less one frame's share of 0.5 * 0.05, gives 10 * 0.475 = 4.75
    // after the first second.
    EXPECT_NEAR(figure.transform().position().x, 10.0f * (0.5f - 0.025f), 0.05f);
    // Together with the second already walked this makes 2.2 seconds, just over the 2 that the
    // path needs at this speed.
    t.StepSeconds(1.2f);
    EXPECT_EQ(flapper.status, race::MoveFlapper::AtStop);
    EXPECT_EQ(animator.currentState(), "idle");

    // Only an object tagged "Player" sends it back.
    auto& other = t->CreateObject("Other");
    other.AddComponent<engine::SphereCollider>();
    other.transform().SetPosition(figure.transform().position());
    t.Step(3);
    EXPECT_EQ(flapper.status, race::MoveFlapper::AtStop);
    auto& player = t->CreateObject("Player");
    player.SetTag("Player");
    player.AddComponent<engine::SphereCollider>();
    player.transform().SetPosition(figure.transform().position());
    t.Step(3);
    EXPECT_EQ(flapper.status, race::MoveFlapper::WalkingBack);
    EXPECT_EQ(animator.history().back(), "back");
    t.StepSeconds(2.2f);
    EXPECT_EQ(flapper.status, race::MoveFlapper::Back);
    EXPECT_NEAR(figure.transform().position().x, 0.0f, 1e-3f);
}
