#include <gtest/gtest.h>

#include "RaceRig.h"
#include "platform/engine/media/Cloth.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/minimap/Minimap.h"
#include "race/ClothAddWind.h"
#include "race/DestroyParticleSystem.h"
#include "race/DrawPath.h"
#include "race/FillStartScreen.h"
#include "race/FinishMessage.h"
#include "race/RaceLink.h"
#include "race/RotateWind.h"
#include "race/TogglePauseRace.h"
#include "shared/Globals.h"
#include "shared/Lang.h"
#include "support/TestGame.h"

namespace {

using shared::Lang;

TEST(FinishText, RaceTimeRoundsHalfToEvenAndTimeOutShowsAlone) {
    support::TestGame t;
    const std::string congratulations = Lang::Translate(Lang::words::congratulations);
    const struct {
        float time;
        int limit;
        std::string text;
    } cases[] = {
        {59.5f, 300, congratulations + "01:00"},
        {60.5f, 300, congratulations + "01:00"},
        {125.5f, 300, congratulations + "02:06"},
        {61.49f, 300, congratulations + "01:01"},
        {300.0f, 300, Lang::Translate(Lang::words::timeout)},
        {299.6f, 300, congratulations + "05:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(race::FinishMessage::Compose(c.time, c.limit), c.text) << c.time;
    }
}

TEST(StartScreen, WindAndCourseLinesWhenShown) {
    support::TestGame t;
    racetest::RaceRig rig(t.game());
    rig.wind->currentWindPower = 17.0f;
    auto& panel = racetest::Panel(t.game(), "StartScreen");
    auto& fill = panel.AddComponent<race::FillStartScreen>();
    fill.windForceText = &racetest::TextObject(t.game(), "Wind");
    fill.regattaFieldText = &racetest::TextObject(t.game(), "Course");
    panel.SetActive(true);
    EXPECT_EQ(fill.windForceText->text, Lang::Translate(Lang::words::windStrength) + "17 " +
                                            Lang::Translate(Lang::words::knots));
    EXPECT_EQ(fill.regattaFieldText->text, Lang::Translate(Lang::words::raceCourse) + "6nm");
    rig.control->lcampo = 5.5f;
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_EQ(fill.regattaFieldText->text, Lang::Translate(Lang::words::raceCourse) + "5.5nm");
}

TEST(PauseToggle, LeavingTheAppAlwaysFindsTheRacePausedOnReturn) {
    support::TestGame t;
    racetest::RaceRig rig(t.game());
    auto& panel = t->CreateObject("PauseControls");
    auto& toggle = panel.AddComponent<engine::Toggle>();
    auto& back = racetest::Panel(t.game(), "Back");
    auto& pauser = panel.AddComponent<race::TogglePauseRace>();
    pauser.toggle = &toggle;
    pauser.back = &back;
    int raised = 0;
    toggle.onValueChanged.Add([&](bool on) {
        ++raised;
        pauser.TogglePause(on);
    });
    t.Step();

    // Before the start the toggle and the back button show, but the race does not pause.
    t->SetFocus(false);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(back.activeSelf());
    EXPECT_EQ(t->clock().timeScale(), 1.0f);
    EXPECT_EQ(raised, 0);

    toggle.SetIsOn(false);
    rig.StartRace(t.game());
    t.Step(5);
    t->SetPause(true);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(rig.control->pause);
    EXPECT_EQ(t->clock().timeScale(), 0.0f);
    toggle.SetIsOn(false);
    EXPECT_FALSE(back.activeSelf());
    EXPECT_EQ(t->clock().timeScale(), 1.0f);
}

TEST(PauseToggle, LeavingARegattaGivesThePauseControlToResumeIt) {
    racetest::FakeBackend backend;
    support::TestGame t;
    t->Service<race::RaceLinks>().backend = &backend;
    auto& globals = t->CreateObject("Globals").AddComponent<shared::Globals>();
    globals.isTraining = false;  // a deferred regatta: no pause control on screen
    racetest::RaceRig rig(t.game());
    auto& toggle = rig.control->pausePanel->AddComponent<engine::Toggle>();
    auto& back = t->CreateObject("Back", &rig.control->pausePanel->transform());
    back.SetActive(false);
    auto& pauser = t->CreateObject("PauseControl").AddComponent<race::TogglePauseRace>();
    pauser.toggle = &toggle;
    pauser.back = &back;
    toggle.onValueChanged.Add([&](bool on) { pauser.TogglePause(on); });
    rig.StartRace(t.game());
    t.Step(5);
    ASSERT_TRUE(rig.control->raceStarted);
    ASSERT_FALSE(rig.control->pausePanel->activeSelf());

    t->SetFocus(false);
    EXPECT_TRUE(rig.control->pause);
    EXPECT_TRUE(rig.control->pausePanel->activeSelf());
    EXPECT_TRUE(back.activeInHierarchy());
    toggle.SetIsOn(false);
    EXPECT_FALSE(rig.control->pause);
    EXPECT_EQ(t->clock().timeScale(), 1.0f);
    EXPECT_FALSE(rig.control->pausePanel->activeSelf());
}

TEST(WindArrow, TurnsAgainstTheWindAndWithTheMapWhateverTheHierarchy) {
    // The icon on the map itself, or on an overlay beside it; the map inside a turned panel.
    for (bool onTheMap : {true, false}) {
        support::TestGame t;
        racetest::RaceRig rig(t.game());
        auto& panel = t->CreateObject("Panel");
        panel.transform().SetLocalEulerAngles({0, 0, 20});
        auto& mapObject = t->CreateObject("Map", &panel.transform());
        auto& map = mapObject.AddComponent<minimap::Minimap>();
        map.rotateWithCenter = false;
        auto& icon =
            t->CreateObject("WindIcon", onTheMap ? &mapObject.transform() : &panel.transform());
        auto& arrow = icon.AddComponent<race::RotateWind>();
        arrow.map = &map;
        rig.wind->currentWindDirection = 30.0f;
        mapObject.transform().SetLocalEulerAngles({0, 0, 40});
        t.Step(2);
        EXPECT_FLOAT_EQ(arrow.angle, 150.0f);
        // On screen: the wind's angle plus the map's turn (20 + 40), counted once.
        EXPECT_NEAR(icon.transform().eulerAngles().z, 210.0f, 1e-3f) << onTheMap;
        EXPECT_NEAR(icon.transform().eulerAngles().x, 0.0f, 1e-3f) << onTheMap;
    }
}

TEST(Trail, MarkersDroppedBeyondTheDistanceWhileTheBoatIsSailed) {
    struct Case {
        float distance;
        int spares;  // markers made ahead; past them, markers are made as they are dropped
        int expected;
    };
    for (const Case& c : {Case{0.0f, 256, 31}, Case{10.0f, 256, 3}, Case{0.0f, 2, 31}}) {
        support::TestGame t;
        racetest::RaceRig rig(t.game());
        auto& parent = t->CreateObject("PlayerMarkers");
        parent.transform().SetEulerAngles({0, 90, 0});
        auto& trail = rig.boat->AddComponent<race::DrawPath>();
        trail.pathMarkerDistance = c.distance;
        trail.spareMarkers = c.spares;
        trail.playerMarkers = &parent.transform();
        t.Step(3);
        EXPECT_EQ(trail.markerCount(), 0);  // the boat is not sailed yet
        EXPECT_EQ(parent.transform().childCount(), 0);
        rig.ship->SetEnabled(true);
        rig.ship->acceleration = 0.0f;
        rig.ship->speed = 0.0f;
        t.Step(3);  // standing still: one marker only
        EXPECT_EQ(trail.markerCount(), 1);
        for (int i = 1; i <= 30; ++i) {
            rig.boat->transform().SetPosition({0, 0, 1.0f * static_cast<float>(i)});
            t.Step();
        }
        EXPECT_EQ(trail.markerCount(), c.expected) << c.distance << " " << c.spares;
        EXPECT_EQ(parent.transform().childCount(), trail.markerCount());
        // Every marker is shown where it was dropped, upright in the world.
        const auto& last = *trail.lastPathMarker;
        EXPECT_TRUE(last.activeInHierarchy());
        EXPECT_NEAR(last.transform().position().z, c.distance == 0.0f ? 30.0f : 22.0f, 1e-4f);
        EXPECT_NEAR(last.transform().eulerAngles().y, 0.0f, 1e-3f);
    }
}

TEST(Effects, SailClothIsBlownDownWind) {
    support::TestGame t;
    racetest::RaceRig rig(t.game());
    auto& sail = t->CreateObject("Sail");
    auto& cloth = sail.AddComponent<engine::Cloth>();
    auto& blow = sail.AddComponent<race::ClothAddWind>();
    blow.windMultiplier = 0.5f;
    rig.wind->currentWindDirection = 90.0f;  // from +x
    rig.wind->currentWindPower = 20.0f;
    t.Step(2);
    EXPECT_NEAR(cloth.externalAcceleration.x, -10.0f, 1e-4f);
    EXPECT_NEAR(cloth.externalAcceleration.z, 0.0f, 1e-4f);
}

TEST(Effects, OneShotParticleObjectGoesAfterTwoSecondsOfGameTime) {
    support::TestGame t({.frameDelta = 0.25f});
    auto& puff = t->CreateObject("Puff");
    puff.AddComponent<race::DestroyParticleSystem>();
    t.Step(4);
    t->clock().SetTimeScale(0.0f);
    t.Step(40);
    EXPECT_NE(t->Find("Puff"), nullptr);
    t->clock().SetTimeScale(1.0f);
    t.Step(5);
    EXPECT_EQ(t->Find("Puff"), nullptr);
}

}  // namespace
