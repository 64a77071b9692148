// The template's pause-screen way home, its level music, the drop under the pointer, the
// floating fish and the prototype menu of the immediate-mode interface.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/BackToMenu.h"
#include "frontend/GameStatus.h"
#include "frontend/MenuCompleto.h"
#include "frontend/MusicOnLevel.h"
#include "frontend/StartMusicScript.h"
#include "frontend/dropBloodPosition.h"
#include "frontend/fishMove.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/io/Input.h"
#include "platform/engine/media/AudioMixer.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/media/Screen.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/ImmediateGui.h"
#include "support/TestGame.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// An 800 × 600 screen seen by a main camera at the origin with a right-angled view: a press
// at the centre lands on (0, 0) five units ahead, and 60 pixels right is one unit right.
class BackToMenuTest : public ::testing::Test {
  protected:
    // Puts the button at the origin and the other collider two units to its right, then steps once
    // so that the components have started before a test changes the time scale.
    BackToMenuTest() {
        auto& screen = t->Service<engine::Screen>();
        screen.width = 800;
        screen.height = 600;
        auto& cam = t->CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        // With 90 degrees the view reaches five units up at a depth of five. Those are the upper
        // 300 pixels, hence 60 pixels for a unit.
        cam.AddComponent<engine::Camera>().fieldOfView = 90;
        // The home scene is empty but for the count, so menuLoads tells whether a press really
        // went home.
        t->sceneManager().Register("StartScreen", [this](engine::Game&) { ++menuLoads; });
        auto& statusObject = t->CreateObject("GameStatusObj");
        status = &statusObject.AddComponent<frontend::GameStatus>();
        // Differs from the usual scale of 1, so a test can see that going home restores this value
        // and not just 1.
        status->defaultTimeScale = 0.8f;
        status->wait = &t->CreateObject("Wait");
        status->wait->SetActive(false);
        auto& button = t->CreateObject("big-button-submarine");
        button.AddComponent<engine::BoxCollider2D>();
        auto& decor = t->CreateObject("decor");
        decor.transform().SetPosition(Vec3(2, 0, 0));
        decor.AddComponent<engine::CircleCollider2D>();
        auto& menu = t->CreateObject("BackToMenu");
        sprite = &menu.AddComponent<engine::SpriteRenderer>();
        menu.AddComponent<frontend::BackToMenu>();
        t.Step();
    }
    void Press(Vec2 screenPoint) {
        t->Service<engine::EventSystem>().Tap(screenPoint);
        t.Step();
    }
    static constexpr Vec2 kOnButton{400, 300};
    // The other collider stands at x = 2, which is 2 × 60 = 120 pixels right of the centre: 400 +
    // 120 = 520.
    static constexpr Vec2 kOnDecor{520, 300};

    support::TestGame t;
    frontend::GameStatus* status = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    int menuLoads = 0;
};

TEST_F(BackToMenuTest, WhileTheGameRunsOnlyItsSpriteStaysInvisible) {
    // Even 0.0002 counts as running, while the tests below treat 0.0001 and 0 as paused; the limit
    // lies between them.
    for (float scale : {1.0f, 0.0002f}) {
        SCOPED_TRACE(scale);
        t->clock().SetTimeScale(scale);
        // Setting the sprite to opaque first proves that the component clears it in this frame;
        // otherwise the second case could pass on what the first left.
        sprite->color = engine::Color::White();
        Press(kOnButton);
        EXPECT_EQ(sprite->color.a, 0.0f);
        EXPECT_EQ(menuLoads, 0);
        EXPECT_FALSE(status->wait->activeSelf());
        EXPECT_EQ(t->clock().timeScale(), scale);
    }
}

TEST_F(BackToMenuTest, WhilePausedAPressOnTheSubmarineButtonGoesHome) {
    t->clock().SetTimeScale(0.0001f);
    t.Step();
    EXPECT_EQ(sprite->color, engine::Color::White());

    // Elsewhere, or on another object's collider: nothing.
    Press({100, 100});
    // This press hits a collider, so the button is told apart by its object and not by whether
    // something was hit.
    Press(kOnDecor);
    EXPECT_EQ(menuLoads, 0);
    EXPECT_EQ(t->clock().timeScale(), 0.0001f);

    // At zero no game time passes, yet the frame still runs and takes the press.
    t->clock().SetTimeScale(0);
    Press(kOnButton);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(t->sceneManager().activeSceneName(), "StartScreen");
    // The pause must be lifted on the way out, or the home scene would stand still.
    EXPECT_FLOAT_EQ(t->clock().timeScale(), 0.8f);
}

TEST_F(BackToMenuTest, TheWaitShowsWithThePressThatGoesHome) {
    t->clock().SetTimeScale(0);
    t->Service<engine::EventSystem>().Tap(kOnButton);
    // The scene changes at the frame's end: look at the wait in that frame's Update.
    bool waitShown = false;
    // Reads the wait from inside the frame, because status belongs to the scene that is replaced
    // by the time Step returns. LateUpdate comes after the Update of each component, whatever the
    // order of creation.
    struct Probe : engine::Component {
        std::function<void()> f;
        void LateUpdate() override { f(); }
    };
    // The function is set before the next frame, as calling an empty one would throw.
    t->CreateObject("probe").AddComponent<Probe>().f = [&] {
        waitShown = status->wait->activeSelf();
    };
    t.Step();
    EXPECT_TRUE(waitShown);
    EXPECT_EQ(menuLoads, 1);
}

// The level music with its twelve sources, its clips and a one-level mixer whose snapshots
// each set a level of their own.
class MusicTest : public ::testing::Test {
  protected:
    // Frames of 0.05 seconds make half of the shortest fade, 0.1 seconds, exactly one frame. The
    // scenes are registered in order, so their build indices follow their numbers.
    MusicTest() : t({.frameDelta = 0.05f}) {
        for (int i = 0; i < 6; ++i)
            t->sceneManager().Register("L" + std::to_string(i), [](engine::Game&) {});
    }
    // Builds a full music object in the current scene. Each call also makes a new mixer, which
    // starts at level 0 with no target, so tests can tell a mixer that was left alone.
    frontend::MusicOnLevel& Music() {
        auto& o = t->CreateObject("Music");
        auto& m = o.AddComponent<frontend::MusicOnLevel>();
        // The pointers to members let one loop create and assign a source for each field listed in
        // kSources.
        for (auto member : kSources) {
            auto& s = t->CreateObject("source", &o.transform()).AddComponent<engine::AudioSource>();
            s.Stop();  // played on its creation
            m.*member = &s;
        }
        m.baseClipOdd = "odd";
        m.baseClipEven = "even";
        m.baseClipOdd2 = "odd2";
        m.baseClipEven2 = "even2";
        m.bossClip = "boss";
        // The mixer has one parameter, so each snapshot carries one value. The values differ, and
        // a level read back names the snapshot it came from.
        mixer = std::make_shared<engine::AudioMixer>(t.game(), std::vector<std::string>{"level"});
        auto snap = [&](const char* name, float level) {
            return std::make_shared<engine::AudioMixerSnapshot>(mixer, name,
                                                                std::vector<float>{level});
        };
        m.baseSnap = snap("base", 10);
        m.dazzleSnap = snap("dazzle", 20);
        m.owlSnap = snap("owl", 30);
        m.bossSnap = snap("boss", 40);
        m.muted = snap("muted", -80);
        return m;
    }
    using Source = engine::AudioSource* frontend::MusicOnLevel::*;
    // Serves both to fill the fields and to go through the sources when checking which ones play;
    // a source missing here would be neither set nor checked.
    static constexpr Source kSources[] = {
        &frontend::MusicOnLevel::baseSteam,      &frontend::MusicOnLevel::speedSteam,
        &frontend::MusicOnLevel::owlSteam,       &frontend::MusicOnLevel::bossSteam,
        &frontend::MusicOnLevel::dazzleSteam,    &frontend::MusicOnLevel::dieSound,
        &frontend::MusicOnLevel::menuSound,      &frontend::MusicOnLevel::AlarmSound,
        &frontend::MusicOnLevel::BossAlarmSound, &frontend::MusicOnLevel::owlFly,
        &frontend::MusicOnLevel::winSound,       &frontend::MusicOnLevel::missionCompleteSound};

    support::TestGame t;
    std::shared_ptr<engine::AudioMixer> mixer;
};

TEST_F(MusicTest, TheBaseTrackFollowsTheLevelsBuildIndex) {
    // The clip names are not the parity of the index: 1 plays "even" and 2 plays "odd". Nor is it
    // a plain cycle of four, as 5 plays "odd2" where 1 plays "even".
    const char* expected[] = {"even2", "even", "odd", "odd2", "even2", "odd2"};
    for (int index = 0; index < 6; ++index) {
        SCOPED_TRACE(index);
        // The scene must be current before Music() runs, since the track is chosen from its build
        // index when the component starts.
        t->LoadSceneNow("L" + std::to_string(index));
        auto& m = Music();
        t.Step();
        EXPECT_EQ(m.baseSteam->clip, expected[index]);
        EXPECT_EQ(m.bossSteam->clip, "boss");
    }
}

TEST_F(MusicTest, OperationsPlayTheirSourcesAndMoveTheMixer) {
    using M = frontend::MusicOnLevel;
    struct Case {
        const char* name;
        // A std::function can hold a pointer to a member function as well as a lambda, so
        // operations with and without an argument fit one table.
        std::function<void(M&)> op;
        // The full list of sources that play after the call; the others must be silent, so an
        // entry left out fails as much as one too many.
        std::vector<Source> plays;
        const char* snapshot;  // nullptr: the mixer stays
        // The length of the fade to the snapshot; 0 means the level is reached within the call
        // itself.
        float seconds;
        float level;
    };
    const std::vector<Case> cases = {
        {"startTracks",
         &M::startTracks,
         {&M::baseSteam, &M::owlSteam, &M::bossSteam},
         nullptr,
         0.0f,
         0.0f},
        {"playMinimal", &M::playMinimal, {}, "base", 0.0f, 10},
        {"playDazzle", &M::playDazzle, {&M::dazzleSteam}, "muted", 0.1f, -80},
        {"playOwl", &M::playOwl, {&M::owlFly}, "owl", 0.5f, 30},
        {"playBoss", &M::playBoss, {}, "boss", 0.1f, 40},
        {"playWin", &M::playWin, {&M::winSound}, "muted", 0.0f, -80},
        {"playMissionComplete",
         &M::playMissionComplete,
         {&M::missionCompleteSound},
         "muted",
         0.0f,
         -80},
        {"playSpeedSteam(false)",
         [](M& m) { m.playSpeedSteam(false); },
         {&M::speedSteam},
         "muted",
         0.1f,
         -80},
        {"playDieMusic", &M::playDieMusic, {&M::dieSound}, "muted", 0.0f, -80},
        {"playAlarm", &M::playAlarm, {&M::AlarmSound}, nullptr, 0.0f, 0.0f},
        {"playBossAlarm", &M::playBossAlarm, {&M::BossAlarmSound}, nullptr, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading the scene again drops the previous case's sources, so none of them can still be
        // playing.
        t->LoadSceneNow("L1");
        auto& m = Music();
        t.Step();
        c.op(m);
        // Checked before another frame runs: the operation itself has to start the sources.
        for (Source s : kSources) {
            const bool expected = std::find(c.plays.begin(), c.plays.end(), s) != c.plays.end();
            EXPECT_EQ((m.*s)->isPlaying(), expected);
        }
        // A new mixer has no target, so an empty name shows that the operation did not touch it.
        if (!c.snapshot) {
            EXPECT_TRUE(mixer->targetName().empty());
            continue;
        }
        EXPECT_EQ(mixer->targetName(), c.snapshot);
        // No frame has been stepped since the call, so an immediate change must already show.
        if (c.seconds == 0.0f) {
            EXPECT_EQ(mixer->GetFloat("level"), c.level);
            continue;
        }
        // The fade is linear: for playOwl the first 0.25 seconds are five frames and bring the
        // level to 15, the next five bring it to 30.
        t.StepSeconds(c.seconds / 2);  // halfway from 0
        EXPECT_NEAR(mixer->GetFloat("level"), c.level / 2, 1e-3f);
        t.StepSeconds(c.seconds / 2);
        // Compared exactly, as the fade has to end on the snapshot's value and not merely close to
        // it.
        EXPECT_EQ(mixer->GetFloat("level"), c.level);
    }
}

TEST_F(MusicTest, TracksKeepInStepAndTheMenuMusicStops) {
    auto& m = Music();
    t.Step();
    m.startTracks();
    // Lets the three tracks run for 0.2 seconds, so their positions have moved before they are set
    // to one value.
    t.Step(4);
    m.syncMusic(44100);
    for (auto* s : {m.baseSteam, m.owlSteam, m.bossSteam}) EXPECT_EQ(s->timeSamples(), 44100);
    // This source was not started by startTracks, and the sync leaves it where it was.
    EXPECT_EQ(m.speedSteam->timeSamples(), 0);
    m.baseSteam->SetTimeSamples(123);
    // The position reported for the music is that of the base track: only that one was moved to
    // 123.
    EXPECT_EQ(m.TimeSamples(), 123);

    m.stopMenuSound();  // no player: nothing
    // Stepping here shows that the call without a player also leaves nothing behind that fails in
    // the next frame.
    t.Step();
    auto& player = t->CreateObject("MenuMusic");
    player.AddComponent<frontend::StartMusicScript>();
    t.Step();
    m.stopMenuSound();
    t.Step();
    // The player is looked up after a frame, by when its removal has taken effect.
    EXPECT_EQ(t->Find("MenuMusic"), nullptr);
}

TEST(DropBloodPosition, FollowsThePointerInFrontOfItsCamera) {
    support::TestGame t;
    auto& screen = t->Service<engine::Screen>();
    screen.width = 800;
    screen.height = 600;
    auto& cam = t->CreateObject("cam");
    cam.transform().SetPosition(Vec3(0, 0, -10));
    cam.AddComponent<engine::Camera>().fieldOfView = 90;
    // The holder puts one object between the camera and the drop, so the camera has to be searched
    // for further up than the direct parent.
    auto& holder = t->CreateObject("holder", &cam.transform());
    auto& drop = t->CreateObject("drop", &holder.transform());
    drop.AddComponent<frontend::dropBloodPosition>().dist = 3;
    auto& stray = t->CreateObject("stray");  // no camera above it
    // Away from the origin, so that staying in place differs from being reset to zero.
    stray.transform().SetPosition(Vec3(7, 7, 7));
    stray.AddComponent<frontend::dropBloodPosition>();

    // x = 400 is the middle of the 800 pixels, so only the height should change.
    t->Service<engine::Input>().mousePosition = Vec2(400, 450);
    t.Step();
    const Vec3 p = drop.transform().position();
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.y, 1.5f, 1e-4f);  // 150 pixels up of 300 to the top, at depth 3
    // The camera stands at z = -10 and the drop three units in front of it: -10 + 3 = -7.
    EXPECT_NEAR(p.z, -7, 1e-4f);
    EXPECT_EQ(stray.transform().position(), Vec3(7, 7, 7));
}

TEST(FishMove, RisesWhileBelowTheWatersTopAndLogsItsHeight) {
    support::TestGame t({.frameDelta = 0.02f});
    // With the fixed step as long as the frame, each frame holds one physics step, and the push
    // per frame can be worked out exactly.
    t->clock().SetFixedDeltaTime(0.02f);
    std::vector<std::string> lines;
    auto sink = t->log().logMessageReceived.Connect(
        [&lines](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    auto& water = t->CreateObject("Sea");
    water.SetTag("water");
    // The drawn surface lies below the object's origin: its top is at -4.
    auto& sea = water.AddComponent<engine::MeshRenderer>();
    sea.localSize = Vec3(100, 2, 100);
    // The centre at -5 and half the height of 2 put the top at -5 + 1 = -4. Taking the object's
    // own position, 0, as the surface would let the fish rise four units too far.
    sea.localCenter = Vec3(0, -5, 0);
    auto& fish = t->CreateObject("fish");
    fish.transform().SetPosition(Vec3(0, -6, 0));
    auto& body = fish.AddComponent<engine::Rigidbody>();
    fish.AddComponent<frontend::fishMove>();

    t.Step();
    // The height is logged before the fish has moved, so the first line is its starting height.
    EXPECT_EQ(lines, std::vector<std::string>{"-6"});
    t.Step();
    // Speed gained in one step is force times time divided by mass. After the second frame the
    // body has exactly one such push, with nothing else pulling on it.
    const float push = frontend::fishMove::kLift * 0.02f;  // per fixed step, mass 1
    EXPECT_FLOAT_EQ(body.velocity.y, push);
    // The limit of 100 frames makes the test fail, and not hang, if the fish does not reach the
    // top.
    ASSERT_TRUE(t.StepUntil([&] { return fish.transform().position().y >= -4.0f; }, 100));
    const float speed = body.velocity.y;
    t.Step(3);
    // Three frames above the surface leave the speed as it was: the fish drifts on, neither pushed
    // nor slowed.
    EXPECT_FLOAT_EQ(body.velocity.y, speed);  // above the top: no more force
    // One line for each frame, including those above the water.
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(t->clock().frameCount()));
}

// The prototype menu on an odd-sized screen, so the window's corner shows its integer halves.
class MenuTest : public ::testing::Test {
  protected:
    // The source must not start by itself, since the tests count its sounds. One frame is run
    // because the menu's items exist only once it has been drawn.
    MenuTest() {
        auto& screen = t->Service<engine::Screen>();
        screen.width = 801;
        screen.height = 601;
        auto& o = t->CreateObject("Menu");
        source = &o.AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        menu = &o.AddComponent<frontend::MenuCompleto>();
        menu->suono = "click";
        t.Step();
    }
    // Taps an interface point (top left, y down).
    void Tap(float x, float y) {
        // The interface counts y down from the top and the event system up from the bottom: on
        // this screen of 601 pixels, 290 becomes 311.
        t->Service<engine::EventSystem>().Tap(Vec2(x, 601 - y));
        t.Step();
    }
    // Gives the items in the order they were drawn, which the tests compare as well as the texts.
    std::vector<std::string> Labels() {
        std::vector<std::string> out;
        for (const auto& item : t->Service<engine::ImmediateGui>().items())
            out.push_back(item.label);
        return out;
    }

    support::TestGame t;
    engine::AudioSource* source = nullptr;
    frontend::MenuCompleto* menu = nullptr;
};

TEST_F(MenuTest, TheMainMenuButtonsClickAndHideIt) {
    EXPECT_EQ(Labels(),
              (std::vector<std::string>{"SinglePlayer", "MultiPlayer", "Opzioni", "Exit"}));
    const auto items = t->Service<engine::ImmediateGui>().items();
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i].rect.x, 100.0f);
        // The tops are 200, 280, 360 and 440. Buttons 70 high leave a gap of 10 between them, so a
        // tap point must fall inside one button's range.
        EXPECT_EQ(items[i].rect.y, 200.0f + 80.0f * static_cast<float>(i));
        EXPECT_EQ(items[i].rect.width, 200.0f);
        EXPECT_EQ(items[i].rect.height, 70.0f);
    }
    // The height of 300 lies within the second button, 280 to 350, so only x = 50, left of the
    // column's edge at 100, makes this a miss.
    Tap(50, 300);  // beside the column: nothing
    EXPECT_TRUE(menu->mainMenuShown());
    EXPECT_EQ(source->oneShotCount(), 0);

    Tap(200, 290);  // "MultiPlayer"
    // The menu's state changes in the frame of the tap; its items are gone from the list in the
    // frame after, hence the extra step before the labels are checked.
    EXPECT_FALSE(menu->mainMenuShown());
    EXPECT_FALSE(menu->optionsShown());
    EXPECT_EQ(source->oneShotCount(), 1);
    EXPECT_EQ(source->lastOneShot(), "click");
    t.Step();
    EXPECT_TRUE(Labels().empty());
}

TEST_F(MenuTest, TheOptionsWindowOpensCentredAndClosesBackToTheMenu) {
    std::vector<std::string> lines;
    auto sink = t->log().logMessageReceived.Connect(
        [&lines](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    // 395 falls in the third button, which reaches from 360 to 430.
    Tap(200, 395);  // "Opzioni"
    EXPECT_TRUE(menu->optionsShown());
    EXPECT_FALSE(menu->mainMenuShown());
    t.Step();
    // The window is an item too: its title comes first and its four buttons follow.
    EXPECT_EQ(Labels(),
              (std::vector<std::string>{"Opzioni", "Video", "Audio", "Comandi", "Chiudi"}));
    const auto& window = t->Service<engine::ImmediateGui>().items()[0];
    EXPECT_EQ(window.id, 0);
    // The halves are whole numbers: with fractions 801 / 2 would be 400.5 and the corner 150.5.
    EXPECT_EQ(window.rect.x, 150.0f);  // 801 / 2 = 400, less 250
    // Subtracting 125 and not half the height of 150 sets the window above the middle: it spans
    // 175 to 325, and its centre is at 250 against the screen's 300.
    EXPECT_EQ(window.rect.y, 175.0f);  // 601 / 2 = 300, less 125
    EXPECT_EQ(window.rect.width, 500.0f);
    EXPECT_EQ(window.rect.height, 150.0f);

    // Finds the tap point from the drawn item, so the test does not repeat the layout. An unknown
    // label is reported as a failure by name; the point returned after that only completes the
    // call.
    auto centre = [&](const char* label) {
        for (const auto& item : t->Service<engine::ImmediateGui>().items())
            if (item.label == label) return item.rect.center();
        ADD_FAILURE() << label;
        return Vec2(0);
    };
    // The three points are taken from one frame, while the window is open; once it closes its
    // buttons are no longer in the list.
    const Vec2 video = centre("Video"), audio = centre("Audio"), chiudi = centre("Chiudi");
    Tap(video.x, video.y);
    // The button's own log line proves that the tap hit it, since neither "Video" nor "Audio"
    // closes the window or plays the click.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Tasto Video Premuto"), 1);
    Tap(audio.x, audio.y);
    EXPECT_TRUE(menu->optionsShown());
    EXPECT_EQ(source->oneShotCount(), 1);  // only the "Opzioni" click so far

    Tap(chiudi.x, chiudi.y);
    EXPECT_FALSE(menu->optionsShown());
    EXPECT_TRUE(menu->mainMenuShown());
    // Closing plays the second click, after the one that opened the window.
    EXPECT_EQ(source->oneShotCount(), 2);
    t.Step();
    // The four buttons of the main menu are back in the frame after the close.
    EXPECT_EQ(Labels().size(), 4u);
}

}  // namespace
