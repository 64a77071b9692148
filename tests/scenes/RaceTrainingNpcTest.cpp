#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/core/Game.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/ui/Text.h"
#include "race/ArrowAngle.h"
#include "race/CreateNPCS.h"
#include "race/DeteriorationDisplay.h"
#include "race/PrecedenceCheck.h"
#include "race/RaceControlManager.h"
#include "race/ScriptedPilot.h"
#include "race/ShipControl.h"
#include "race/SmartSailingNPC.h"
#include "race/WindManager.h"
#include "scenes/RaceScene.h"
#include "support/TestGame.h"

namespace {

namespace fs = std::filesystem;
using race::SmartSailingNPC;

// The race scene of a training (no backend: the race runs on its own) with the scripted pilot.
struct Training {
    explicit Training(support::TestGame& game, bool withPilot = true) : t(game) {
        const fs::path cache = t.dataFolder() / race::WindManager::kSchemaFolder;
        fs::create_directories(cache);
        fs::copy_file(
            t->files().assetsPath() / race::WindManager::kSchemaFolder / "dove-shifty.json",
            cache / "dove-shifty.json");
        scenes::RegisterRaceScene(t->sceneManager());
        t->LoadSceneNow(scenes::kRaceScene);
        control = t->FindObjectOfType<race::RaceControlManager>();
        if (withPilot) t->CreateObject("Pilot").AddComponent<race::ScriptedPilot>();
        t.Step();  // the controller's set-up creates the computer-steered boats
        npcs = t->FindObjectsOfType<SmartSailingNPC>();
    }
    support::TestGame& t;
    race::RaceControlManager* control = nullptr;
    std::vector<SmartSailingNPC*> npcs;
};

TEST(RaceTraining, ComputerBoatsSailTheCourseReportTheirArrivalAndTheRaceFinishes) {
    support::TestGame t({.frameDelta = 1.0f / 30.0f, .seed = 3});
    Training run(t);
    auto& control = *run.control;
    ASSERT_EQ(static_cast<int>(run.npcs.size()), control.npcNumber);
    ASSERT_GT(control.npcNumber, 0);
    const auto* creator = control.GetComponent<race::CreateNPCS>();
    ASSERT_NE(creator, nullptr);
    for (auto* npc : run.npcs) {
        EXPECT_EQ(npc->gameObject().tag(), "NPC");
        // The course's marks in order, then the run-out past the finish.
        ASSERT_EQ(npc->waypoints.size(), control.elements.size() + 1);
        for (std::size_t i = 0; i < control.elements.size(); ++i) {
            EXPECT_EQ(npc->waypoints[i], &control.elements[i].element->transform());
        }
        // Faster than the player, so that they arrive first.
        npc->baseSpeed = 40.0f;
    }
    // Nobody is logged in: no equipment rows and no sunglasses arrow.
    auto* display = t->FindObjectOfType<race::DeteriorationDisplay>(true);
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(display->gameObject().activeSelf());
    auto* arrow = t->FindObjectOfType<race::ArrowAngle>();
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(arrow->objectArrow, nullptr);
    EXPECT_FALSE(arrow->objectArrow->activeSelf());

    std::vector<std::string> passed;
    const bool ended = t.StepUntil(
        [&] {
            while (static_cast<int>(passed.size()) < control.gatesPassed) {
                passed.push_back(control.elements[passed.size()].element->name());
            }
            return control.endMenu->activeSelf();
        },
        30 * (control.maxSeconds + 60));
    ASSERT_TRUE(ended);
    EXPECT_EQ(passed.size(), control.elements.size());
    EXPECT_FALSE(control.timedOut());
    EXPECT_EQ(control.npcArrived, control.npcNumber);  // each reported once
    for (auto* npc : t->FindObjectsOfType<SmartSailingNPC>()) {
        EXPECT_EQ(npc->state, SmartSailingNPC::SailingState::Arrivo) << npc->gameObject().name();
        EXPECT_LT(engine::Vector3::Distance(npc->transform().position(),
                                            npc->waypoints.back()->position()),
                  npc->arrivalDistance);
    }
    EXPECT_FALSE(control.shipControl->frozen());
}

TEST(RaceTraining, PlayerCuttingAcrossAComputerBoatServesItsPenaltyAndSailsOn) {
    support::TestGame t({.frameDelta = 0.25f, .seed = 4});
    Training run(t);
    auto& control = *run.control;
    ASSERT_TRUE(t.StepUntil([&] { return control.raceStarted; }, 100));
    t.StepSeconds(20.0f);
    auto* check = control.precedenceCheck;
    ASSERT_NE(check, nullptr);
    ASSERT_TRUE(check->enabled());
    ASSERT_FALSE(check->playerPenalty);

    // A computer boat on starboard tack right beside the player's boat, which is on port:
    // the player heads 90 degrees right of the wind, the boat 90 left. The boat is held still
    // (already serving a penalty of its own), so the player is the one judged.
    auto& ship = *control.shipControl;
    const float wind = t->FindObjectOfType<race::WindManager>()->currentWindDirection;
    ship.transform().SetRotation(engine::Quaternion::Euler(0.0f, wind + 90.0f, 0.0f));
    auto& boat = run.npcs[0]->gameObject();
    run.npcs[0]->ApplyPenalty(60.0f);
    boat.transform().SetPosition(ship.transform().position() + engine::Vec3(0.0f, 0.0f, 3.0f));
    boat.transform().SetRotation(engine::Quaternion::Euler(0.0f, wind - 90.0f, 0.0f));
    // Wind sides are refreshed each frame: judged within a frame or two.
    ASSERT_TRUE(t.StepUntil([&] { return check->playerPenalty; }, 3));
    EXPECT_TRUE(control.penaltyPanel->activeSelf());
    EXPECT_TRUE(ship.frozen());
    const float began = check->startPenaltyTime;
    const engine::Vec3 at = ship.transform().position();
    t.StepSeconds(4.5f);
    EXPECT_EQ(ship.transform().position(), at);
    EXPECT_EQ(control.penaltyText->text, "6");
    ASSERT_TRUE(t.StepUntil([&] { return !check->playerPenalty; }, 100));
    EXPECT_FLOAT_EQ(t->clock().time() - began, 9.5f);
    EXPECT_FALSE(control.penaltyPanel->activeSelf());
    EXPECT_FALSE(ship.frozen());
    t.StepSeconds(2.0f);
    EXPECT_NE(ship.transform().position(), at);  // sailing again
}

// A player who does nothing at the gun meets nobody: the computer boats start abreast, clear
// of the player's boat and of each other's way to the start gate, on every first side.
TEST(RaceTraining, NobodyIsPenalisedWhileThePlayerWaitsAtTheStart) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        support::TestGame t({.frameDelta = 1.0f / 30.0f, .seed = seed});
        Training run(t, false);
        auto& control = *run.control;
        control.Play();
        control.RestartFromHelp();
        control.Play();
        ASSERT_TRUE(t.StepUntil([&] { return control.raceStarted; }, 600));
        auto* check = control.precedenceCheck;
        ASSERT_NE(check, nullptr);
        bool penalised = false;
        t.StepUntil(
            [&] {
                penalised |= check->playerPenalty;
                for (auto* npc : run.npcs) penalised |= npc->penalized;
                return penalised;
            },
            30 * 40);
        EXPECT_FALSE(penalised);
    }
}

}  // namespace
