/*
 * Checks how the wind shifts during a race, how its schedule is read from cached JSON, and when
 * something outside drives it. The schedule tests write a schema into a test game's data folder,
 * build a rig around a wind component, start the race and step fixed frames, comparing the wind
 * with values worked out by hand. The schema has to be in the folder before the rig is started,
 * because the wind finds it there by itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "CaseName.h"
#include "RaceRig.h"
#include "platform/engine/io/Files.h"
#include "platform/engine/media/Animator.h"
#include "race/WindManager.h"
#include "shared/Globals.h"
#include "shared/WindSchema.h"
#include "support/TestGame.h"

namespace {

namespace fs = std::filesystem;
using race::WindManager;
using racetest::LogLines;

// One scheduled shift: hold for interval seconds, then move by strength and angle over transition
// seconds. Both amounts are relative, so {0, 4, 40, 4} takes a wind of 12 at 0 degrees to 16 at 40
// degrees.
struct Change {
    int interval;
    float strength;
    float angle;
    float transition;
};

shared::WindSchema Schema(const std::string& name, const std::vector<Change>& changes) {
    shared::WindSchema s;
    s.schema_name = name;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const Change& c = changes[i];
        s.change_points.push_back(
            {static_cast<int>(i + 1), {c.interval, c.strength, c.angle, c.transition}});
    }
    return s;
}

fs::path CacheFolder(support::TestGame& t) {
    return t.dataFolder() / WindManager::kSchemaFolder;
}

// Creates the folder itself and accepts one that exists, so a test can cache several files in a
// row. ASSERT_TRUE returns from this helper alone: after a failed write the calling test is marked
// failed but keeps running.
void Cache(support::TestGame& t, const std::string& file, const std::string& text) {
    fs::create_directories(CacheFolder(t));
    ASSERT_TRUE(engine::Files::WriteText(CacheFolder(t) / file, text));
}

void Cache(support::TestGame& t, const shared::WindSchema& s) {
    Cache(t, s.schema_name + ".json", shared::WriteJson(s, 4));
}

// A wind at a known start, stepped in exact quarter seconds.
struct WindRig {
    // The build scope lasts to the end of the constructor, so the start direction and the animator
    // are set before it closes. StartValues shows why: the current direction already equals
    // startWindDirection when the scope ends, with no frame stepped.
    explicit WindRig(support::TestGame& t, float direction, float strength) {
        engine::Game::BuildScope build(t.game());
        auto& o = t->CreateObject("Wind");
        wind = &o.AddComponent<WindManager>();
        wind->startWindDirection = direction;
        animator = &o.AddComponent<engine::Animator>();
        wind->mapAnimator = animator;
        strengthAtStart = strength;
    }
    // Overwrites the strength after the first frame, because the wind picks a start strength of
    // its own that differs from run to run. Doing it before StartRace gives the changes a known
    // base. The frames a test counts begin after this call.
    void Go(support::TestGame& t) {
        t.Step();
        wind->currentWindPower = strengthAtStart;
        wind->StartRace();
    }
    WindManager* wind;
    engine::Animator* animator;
    float strengthAtStart;
};

// A quarter is exact in binary floating point, so summed frame times carry no rounding and 4
// frames make exactly 1 s. The tests rely on this to name the very frame in which a hold or a
// change ends.
constexpr float kQuarter = 0.25f;

// The shift of 20 degrees over 4 s moves 5 degrees a second. From 170 it reads 180 after 2 s and
// 185 after 3 s, and the value is wrapped once the change is done: 190 becomes -170. Blending
// between wrapped ends would send the wind the long way round.
TEST(WindSchedule, DirectionRunsThroughHalfTurnUnwrappedAndWrapsAtTheEnd) {
    support::TestGame t({.frameDelta = kQuarter});
    Cache(t, Schema("shift", {{1, 0.0f, 20.0f, 4.0f}}));
    WindRig rig(t, 170.0f, 15.0f);
    LogLines log(t.game());
    rig.Go(t);

    t.Step(4);  // one second: the change starts, and nothing else in that frame
    ASSERT_TRUE(rig.wind->isTransitioning);
    EXPECT_EQ(rig.animator->currentState(), "mapblink");
    EXPECT_FLOAT_EQ(rig.wind->currentWindDirection, 170.0f);
    t.Step(8);  // half way
    EXPECT_FLOAT_EQ(rig.wind->currentWindDirection, 180.0f);
    t.Step(4);
    EXPECT_FLOAT_EQ(rig.wind->currentWindDirection, 185.0f);
    t.Step(4);
    EXPECT_FALSE(rig.wind->isTransitioning);
    EXPECT_FLOAT_EQ(rig.wind->currentWindDirection, -170.0f);
    EXPECT_EQ(rig.animator->currentState(), "mapnormal");
    EXPECT_EQ(log.Count("Fine dello schema vento."), 1);
    t.Step(40);  // the last values hold
    EXPECT_FLOAT_EQ(rig.wind->currentWindDirection, -170.0f);
    EXPECT_FLOAT_EQ(rig.wind->currentWindPower, 15.0f);
}

// Half of the change adds 2 of 4 strength and 20 of 40 degrees. Frames still run while the time
// scale is 0, but must add nothing; one more second then gives three quarters, 15 and 30. A change
// timed without the time scale would have finished during the pause.
TEST(WindSchedule, PauseInTheMiddleOfAChangeHoldsItsFraction) {
    support::TestGame t({.frameDelta = kQuarter});
    Cache(t, Schema("gust", {{0, 4.0f, 40.0f, 4.0f}}));
    WindRig rig(t, 0.0f, 12.0f);
    rig.Go(t);
    t.Step(1 + 8);  // starts in the first frame, then half of its 4 s
    EXPECT_FLOAT_EQ(rig.wind->currentWindPower, 14.0f);
    EXPECT_FLOAT_EQ(rig.wind->currentWindDirection, 20.0f);

    t->clock().SetTimeScale(0.0f);
    t.Step(100);
    EXPECT_FLOAT_EQ(rig.wind->currentWindPower, 14.0f);
    EXPECT_FLOAT_EQ(rig.wind->currentWindDirection, 20.0f);
    EXPECT_TRUE(rig.wind->isTransitioning);

    t->clock().SetTimeScale(1.0f);
    t.Step(4);
    EXPECT_FLOAT_EQ(rig.wind->currentWindPower, 15.0f);
    EXPECT_FLOAT_EQ(rig.wind->currentWindDirection, 30.0f);
}

// Each case: a schema played from a start wind; the wind after the given frames.
struct ScheduleCase {
    const char* what;
    std::vector<Change> changes;
    float startStrength;
    // Counted after StartRace, a quarter second each. The first frame already starts a change
    // whose interval is 0, so a change of 1 s is over after 1 + 4 frames.
    int frames;
    bool transitioning;
    float strength;
    float direction;
};

// GoogleTest finds this overload through the argument's namespace and prints the text in place of
// the object's raw bytes.
void PrintTo(const ScheduleCase& c, std::ostream* os) {
    *os << c.what;
}

class ScheduleTable : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(ScheduleTable, WindAfterFrames) {
    const ScheduleCase& c = GetParam();
    support::TestGame t({.frameDelta = kQuarter});
    // This is the one file in the folder, so the random pick has a single choice and the case is
    // repeatable.
    Cache(t, Schema("case", c.changes));
    WindRig rig(t, 10.0f, c.startStrength);
    rig.Go(t);
    t.Step(c.frames);
    EXPECT_EQ(rig.wind->isTransitioning, c.transitioning) << c.what;
    EXPECT_FLOAT_EQ(rig.wind->currentWindPower, c.strength) << c.what;
    EXPECT_FLOAT_EQ(rig.wind->currentWindDirection, c.direction) << c.what;
}

// One frame into a 2 s change is 0.25 / 2 = 1/8 of it, so +2 and +8 give 12.25 and 11. A hold of 3
// s needs 12 frames, so 11 leave it waiting. Strength ends within 10 to 25: 20 + 8 gives 25 and 12
// - 8 gives 10. A shift of 200 from 10 aims at 210, which is -150, and goes 160 degrees the other
// way, so half way is 10 - 80 = -70.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScheduleTable,
    ::testing::Values(ScheduleCase{"interval 0 starts in the first frame",
                                   {{0, 2.0f, 8.0f, 2.0f}},
                                   12.0f,
                                   1,
                                   true,
                                   12.0f,
                                   10.0f},
                      ScheduleCase{"interval 0, one frame into the change",
                                   {{0, 2.0f, 8.0f, 2.0f}},
                                   12.0f,
                                   2,
                                   true,
                                   12.25f,
                                   11.0f},
                      ScheduleCase{"the hold lasts interval seconds",
                                   {{3, 2.0f, 8.0f, 2.0f}},
                                   12.0f,
                                   11,
                                   false,
                                   12.0f,
                                   10.0f},
                      ScheduleCase{"transition 0 ends in the next frame",
                                   {{0, 3.0f, -30.0f, 0.0f}},
                                   12.0f,
                                   2,
                                   false,
                                   15.0f,
                                   -20.0f},
                      ScheduleCase{"+8 from 20 stops at the upper bound",
                                   {{0, 8.0f, 0.0f, 1.0f}},
                                   20.0f,
                                   10,
                                   false,
                                   25.0f,
                                   10.0f},
                      ScheduleCase{"-8 from 12 stops at the lower bound",
                                   {{0, -8.0f, 0.0f, 1.0f}},
                                   12.0f,
                                   10,
                                   false,
                                   10.0f,
                                   10.0f},
                      ScheduleCase{"the next hold counts from the end of the change",
                                   {{0, 2.0f, 10.0f, 1.0f}, {1, 2.0f, 10.0f, 1.0f}},
                                   12.0f,
                                   1 + 4 + 4,
                                   true,
                                   14.0f,
                                   20.0f},
                      ScheduleCase{"a negative shift turns the short way",
                                   {{0, 0.0f, -40.0f, 4.0f}},
                                   12.0f,
                                   1 + 8,
                                   true,
                                   12.0f,
                                   -10.0f},
                      ScheduleCase{"a shift of more than half a turn turns the short way",
                                   {{0, 0.0f, 200.0f, 4.0f}},
                                   12.0f,
                                   1 + 8,
                                   true,
                                   12.0f,
                                   -70.0f},
                      ScheduleCase{"two changes played in order",
                                   {{0, 2.0f, 10.0f, 1.0f}, {1, -1.0f, -30.0f, 1.0f}},
                                   12.0f,
                                   1 + 4 + 4 + 1 + 4,
                                   false,
                                   13.0f,
                                   -10.0f}),
    racetest::NameByWhat());

// No frame is stepped, so the end of the build scope must be enough to set the start wind. The
// strength varies between components, so 200 are made and their values cut to whole numbers: the
// sorted set has to run from 10 to 24 with no gap, which makes 15 entries.
TEST(WindSchedule, StartValues) {
    support::TestGame t;
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        WindManager* w = nullptr;
        {
            engine::Game::BuildScope build(t.game());
            w = &t->CreateObject("Wind").AddComponent<WindManager>();
            w->startWindDirection = 33.0f;
        }
        EXPECT_FLOAT_EQ(w->currentWindDirection, 33.0f);
        seen.insert(static_cast<int>(w->currentWindPower));
    }
    EXPECT_EQ(*seen.begin(), 10);
    EXPECT_EQ(*seen.rbegin(), 24);
    EXPECT_EQ(seen.size(), 15u);
}

// The loader's failures: what it logs and what the race then sails in.
struct LoaderCase {
    const char* what;
    // Matters for the empty-folder case; where a case has files, Cache creates the folder anyway.
    bool makeFolder;
    std::vector<std::pair<std::string, std::string>> files;
    engine::LogLevel level;
    std::string line;
};

void PrintTo(const LoaderCase& c, std::ostream* os) {
    *os << c.what;
}

class LoaderTable : public ::testing::TestWithParam<LoaderCase> {};

TEST_P(LoaderTable, GivesNoSchemaAndTheRaceHoldsTheStartWind) {
    const LoaderCase& c = GetParam();
    support::TestGame t({.frameDelta = kQuarter});
    if (c.makeFolder) fs::create_directories(CacheFolder(t));
    for (auto& [name, text] : c.files) Cache(t, name, text);
    LogLines log(t.game());
    EXPECT_FALSE(WindManager::LoadRandomSchema().has_value()) << c.what;
    EXPECT_TRUE(log.Has(c.level, c.line)) << c.what;

    WindRig rig(t, 45.0f, 17.0f);
    rig.Go(t);
    t.Step(400);
    // Accepts either no schema or one without change points, since both leave the race nothing to
    // play.
    EXPECT_FALSE(rig.wind->loadedSchema && !rig.wind->loadedSchema->change_points.empty());
    EXPECT_FLOAT_EQ(rig.wind->currentWindDirection, 45.0f);
    EXPECT_FLOAT_EQ(rig.wind->currentWindPower, 17.0f);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "No wind schema available"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderTable,
    ::testing::Values(LoaderCase{"missing folder",
                                 false,
                                 {},
                                 engine::LogLevel::Warning,
                                 "La cartella WindSchemas non esiste."},
                      LoaderCase{"empty folder",
                                 true,
                                 {},
                                 engine::LogLevel::Warning,
                                 "Nessun file JSON trovato nella cartella WindSchemas."},
                      LoaderCase{"only a .txt file",
                                 true,
                                 {{"gusty.txt", R"({"schema_name":"gusty"})"}},
                                 engine::LogLevel::Warning,
                                 "Nessun file JSON trovato nella cartella WindSchemas."},
                      LoaderCase{"unparsable file",
                                 true,
                                 {{"broken.json", "{\"schema_name\": "}},
                                 engine::LogLevel::Error,
                                 "Errore durante il caricamento del file "}),
    racetest::NameByWhat());

// The pick is random, so it is repeated: with equal odds, 40 draws miss one of the two files with
// a chance of 2 in 2^40.
TEST(WindSchemaLoader, ReadsACachedFileAndPicksEachOfTwo) {
    support::TestGame t;
    Cache(t, Schema("north", {{5, 1.0f, 10.0f, 2.0f}}));
    Cache(t, Schema("south", {{7, -1.0f, -10.0f, 2.0f}}));
    LogLines log(t.game());
    std::set<std::string> picked;
    for (int i = 0; i < 40; ++i) {
        auto s = WindManager::LoadRandomSchema();
        ASSERT_TRUE(s.has_value());
        ASSERT_EQ(s->change_points.size(), 1u);
        picked.insert(s->schema_name);
    }
    EXPECT_EQ(picked, (std::set<std::string>{"north", "south"}));
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Caricato schema: "));
}

// Both ends of the range are kept, so 180 and -180 stay as they are, and 540 and -540 come back to
// 180 and -180. Values past an end move by whole turns: 190 - 360 = -170 and 725 - 720 = 5.
TEST(WindSchedule, NormalizeAngle) {
    const std::pair<float, float> cases[] = {{180, 180}, {-180, -180}, {190, -170}, {-190, 170},
                                             {540, 180}, {-540, -180}, {725, 5},    {0, 0}};
    for (auto [in, out] : cases) EXPECT_FLOAT_EQ(WindManager::normalizeAngle(in), out) << in;
}

// Whether the wind is driven from outside: by a replayed ghost, or by the remote boat of a
// real-time match for the player who is not the challenged one.
struct ControlCase {
    const char* what;
    bool regatta;
    const char* ghostTrack;
    bool realTime;
    bool challenged;
    bool controlled;
};

void PrintTo(const ControlCase& c, std::ostream* os) {
    *os << c.what;
}

class WindControl : public ::testing::TestWithParam<ControlCase> {};

// The rig is built last and stepped once without StartRace, so isControlled must be settled by the
// first frame, from the globals and the online link already in place.
TEST_P(WindControl, FollowsTheRaceMode) {
    const ControlCase& c = GetParam();
    support::TestGame t;
    racetest::FakeOnline online;
    online.match = c.realTime;
    t->Service<race::RaceLinks>().online = &online;
    auto& globals = t->CreateObject("Globals").AddComponent<shared::Globals>();
    globals.isChallenged = c.challenged;
    if (c.regatta) {
        globals.currentRegatta.emplace();
        globals.currentRegatta->id = 31;
        globals.currentRegatta->challenged_path = c.ghostTrack;
    } else {
        // Cleared on purpose, because a new Globals can already hold a regatta; other tests write
        // to currentRegatta without creating one.
        globals.currentRegatta.reset();
    }
    WindRig rig(t, 0.0f, 12.0f);
    t.Step();
    EXPECT_EQ(rig.wind->isControlled, c.controlled);
}

// The three real-time rows show that the wind is controlled for the challenger, but not for the
// challenged player or without a regatta. Without real time, the row with a recorded track is the
// controlled one.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindControl,
    ::testing::Values(
        ControlCase{"a training", false, "", false, false, false},
        ControlCase{"a first racer alone", true, "", false, true, false},
        ControlCase{"a second racer against the ghost", true, "track", false, false, true},
        ControlCase{"real time for the challenger", true, "", true, false, true},
        ControlCase{"real time for the challenged player", true, "", true, true, false},
        ControlCase{"real time outside a regatta", false, "", true, false, false}),
    racetest::NameByWhat());

}  // namespace
