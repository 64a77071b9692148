#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RaceRig.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/media/Cloth.h"
#include "platform/engine/media/Material.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/physics/BoxCollider.h"
#include "race/GhostBoat.h"
#include "race/HandleTransparency.h"
#include "race/PathData.h"
#include "race/PathMarkerProps.h"
#include "race/PrecedenceCheck.h"
#include "race/ShipWindInfo.h"
#include "race/SpumeManager.h"
#include "race/TraceOpponentPath.h"
#include "shared/CryptoHelper.h"
#include "shared/Globals.h"
#include "support/TestGame.h"

namespace {

using engine::Quaternion;
using engine::Vec3;
using race::PathPointData;

constexpr const char* kKeyPhrase = "ghost test phrase";

// A sample heading `yaw` at (x, z).
PathPointData Sample(int t, int x, int z, float yaw, int boom, int wind, int power10) {
    return PathPointData::Pack(static_cast<float>(t), {float(x), 0.0f, float(z)},
                               Quaternion::Euler(0.0f, yaw, 0.0f), float(boom), float(wind),
                               float(power10) / 10.0f);
}

std::string Encrypted(const std::vector<PathPointData>& samples) {
    return shared::CryptoHelper::Encrypt(race::PathData{samples}.ToJson(), kKeyPhrase).value();
}

// The second racer of a deferred regatta in the hand-built race scene, with the ghost replay
// and a ghost that can be judged: frames of a quarter second keep replay times exact.
struct GhostRace {
    GhostRace() : t(support::TestGame::Options{.frameDelta = 0.25f}), lines(t.game()) {
        t->settings().Set(shared::CryptoHelper::keyPhraseSetting, kKeyPhrase);
        t->Service<race::RaceLinks>().backend = &backend;
        globals = &t->CreateObject("Globals").AddComponent<shared::Globals>();
        globals->isTraining = false;
        globals->isChallenged = false;
        globals->currentRegatta->id = 31;
        rig = std::make_unique<racetest::RaceRig>(t.game(), 4, 300);
        engine::Game::BuildScope build(t.game());
        replay = &t->CreateObject("OpponentPath").AddComponent<race::TraceOpponentPath>();
        replay->markerTemplate = [](engine::GameObject&) {};
        replay->ghostTemplate = [this](engine::GameObject& ghost) {
            auto& g = ghost.game();
            auto& hull = g.CreateObject("BoatRotation", &ghost.transform());
            hull.AddComponent<engine::MeshRenderer>().SetSharedMaterial(hullMaterial);
            auto& boom = g.CreateObject("Asse", &hull.transform());
            boom.AddComponent<engine::Cloth>();
            g.CreateObject("GhostCollider", &ghost.transform()).AddComponent<engine::BoxCollider>();
            g.CreateObject("Spume", &ghost.transform()).AddComponent<race::SpumeManager>();
            ghost.AddComponent<race::ShipWindInfo>();
            ghost.AddComponent<race::HandleTransparency>().transparentMaterial = glass;
        };
    }

    // The backend's answer to the start of the regatta, which carries the first racer's track.
    void Start(const std::string& challengedPath) {
        globals->currentRegatta->challenged_path = challengedPath;
        t.Step();
        backend.OnRegattaStarted.Raise();
        started = t->clock().time();
    }
    // Steps to time e since the start (a multiple of the frame).
    void StepTo(float e) {
        while (t->clock().time() - started < e - 0.125f) t.Step();
    }
    void Step() { t.Step(); }
    float Elapsed() { return t->clock().time() - started; }
    engine::GameObject* ghost() const { return replay->opponentShip; }
    float GhostYaw() const { return ghost()->transform().eulerAngles().y; }
    float HullYaw() const { return ghost()->transform().Find("BoatRotation")->eulerAngles().y; }
    float BoomYaw() const {
        return ghost()->transform().Find("BoatRotation/Asse")->localEulerAngles().y;
    }

    support::TestGame t;
    racetest::LogLines lines;
    racetest::FakeBackend backend;
    shared::Globals* globals = nullptr;
    std::unique_ptr<racetest::RaceRig> rig;
    race::TraceOpponentPath* replay = nullptr;
    float started = 0.0f;
    std::shared_ptr<engine::Material> hullMaterial = std::make_shared<engine::Material>("hull");
    std::shared_ptr<engine::Material> glass = std::make_shared<engine::Material>("glass");
};

void ExpectAt(const GhostRace& r, float x, float z, const std::string& when) {
    const Vec3 p = r.ghost()->transform().position();
    EXPECT_NEAR(p.x, x, 1e-4f) << when;
    EXPECT_NEAR(p.z, z, 1e-4f) << when;
}

// Samples of seconds 0, 1, 2 and 4: the ghost runs from each sample to the next over the time
// between them, in the first racer's wind, and rests on the last one.
TEST(GhostReplay, FollowsTheTrackSecondBySecondInTheFirstRacersWind) {
    GhostRace r;
    const std::vector<PathPointData> track = {
        Sample(0, 0, 0, 0, 180, 0, 100), Sample(1, 10, 0, 90, 200, 20, 120),
        Sample(2, 10, 10, 180, 160, 350, 140), Sample(4, 0, 10, 270, 180, -10, 100)};
    r.Start(Encrypted(track));
    ASSERT_TRUE(r.replay->loaded());
    ASSERT_NE(r.ghost(), nullptr);
    EXPECT_EQ(r.rig->control->opponentNetworkShip, r.ghost());
    EXPECT_TRUE(r.rig->control->raceStarted);  // the same event starts the race
    ASSERT_EQ(r.replay->markers.size(), 4u);
    for (auto* m : r.replay->markers) {
        EXPECT_FALSE(m->activeSelf());
        EXPECT_EQ(&m->transform().parent()->gameObject(), &r.replay->gameObject());
    }
    EXPECT_EQ(r.replay->markers[3]->GetComponent<race::PathMarkerProps>()->pathPointData.t, 4);
    auto* sail = r.ghost()->GetComponentInChildren<engine::Cloth>(true);
    EXPECT_FALSE(sail->enabled());

    r.StepTo(0.5f);  // halfway from the first sample to the second
    EXPECT_TRUE(r.replay->markers[0]->activeSelf());
    EXPECT_FALSE(r.replay->markers[1]->activeSelf());
    ExpectAt(r, 5, 0, "e 0.5");
    EXPECT_NEAR(r.HullYaw(), 45.0f, 0.1f);
    EXPECT_NEAR(r.GhostYaw(), 45.0f, 0.1f);  // the boat object turns with the hull
    EXPECT_NEAR(r.BoomYaw(), 190.0f, 0.1f);
    EXPECT_FLOAT_EQ(r.rig->wind->currentWindDirection, 10.0f);
    EXPECT_FLOAT_EQ(r.rig->wind->currentWindPower, 11.0f);
    EXPECT_FLOAT_EQ(r.ghost()->GetComponentInChildren<race::SpumeManager>()->speed, 10.0f);
    EXPECT_FALSE(sail->enabled());

    r.StepTo(1.25f);
    ExpectAt(r, 10, 2.5f, "e 1.25");
    // From 20 the shortest turn to 350 is -30, and the direction is not wrapped on the way.
    EXPECT_FLOAT_EQ(r.rig->wind->currentWindDirection, 12.5f);
    EXPECT_TRUE(sail->enabled());

    r.StepTo(2.75f);  // no sample of second 3: the run from second 2 to 4 takes two seconds
    ExpectAt(r, 6.25f, 10, "e 2.75");
    r.StepTo(3.25f);
    ExpectAt(r, 3.75f, 10, "e 3.25");
    EXPECT_FALSE(r.replay->markers[3]->activeSelf());
    // 350 and -10 are the same direction: no turn between them.
    EXPECT_FLOAT_EQ(r.rig->wind->currentWindDirection, 350.0f);

    r.StepTo(4.25f);
    ExpectAt(r, 0, 10, "e 4.25");
    EXPECT_TRUE(r.replay->markers[3]->activeSelf());
    EXPECT_NEAR(r.HullYaw(), 270.0f, 0.1f);
    r.rig->wind->currentWindDirection = 77.0f;  // the replay no longer writes the wind
    r.StepTo(6.0f);
    ExpectAt(r, 0, 10, "resting");
    EXPECT_FLOAT_EQ(r.rig->wind->currentWindDirection, 77.0f);
}

// A boat at a steady 10 units a second in a steadily veering, freshening wind, recorded with
// seconds 3, 6 and 7 missing: every frame, whole seconds included, the ghost and its wind are
// where the first racer was.
TEST(GhostReplay, NeverJumpsBackAtAWholeSecondNorAcrossASkippedOne) {
    GhostRace r;
    std::vector<PathPointData> track;
    for (int t : {0, 1, 2, 4, 5, 8}) track.push_back(Sample(t, 10 * t, 0, 90, 180, 5 * t, 100 + t));
    r.Start(Encrypted(track));
    ASSERT_NE(r.ghost(), nullptr);
    r.Step();
    for (float e = r.Elapsed(); e <= 8.0f; r.Step(), e = r.Elapsed()) {
        ExpectAt(r, 10.0f * e, 0, "e " + std::to_string(e));
        EXPECT_NEAR(r.rig->wind->currentWindDirection, 5.0f * e, 1e-4f) << e;
        EXPECT_NEAR(r.rig->wind->currentWindPower, 10.0f + 0.1f * e, 1e-4f) << e;
    }
}

// Reads the wind in the middle of the frame, after the schedule and before the replay.
class WindReader : public engine::Component {
  public:
    race::WindManager* wind = nullptr;
    std::vector<float> directions;
    void Update() override { directions.push_back(wind->currentWindDirection); }
};

// While the ghost replays the first racer's wind, the schedule (here in the middle of a long
// change) no longer writes it: what a component reads between the two is the value the replay
// left in the previous frame. When the replay rests at the end, the schedule writes again.
TEST(GhostReplay, TheReplayIsTheOnlyWriterOfTheWindWhileItFollows) {
    GhostRace r;
    shared::WindSchema schema;
    schema.schema_name = "turning";
    schema.change_points.push_back({1, {0, 5.0f, 90.0f, 60.0f}});
    r.globals->logged = true;
    r.globals->currentRegatta->wind_schema = schema;
    r.rig->wind->SetExecutionOrder(-2);
    auto& reader = r.t->CreateObject("Reader").AddComponent<WindReader>();
    reader.wind = r.rig->wind;
    reader.SetExecutionOrder(-1);  // the replay runs at 0, after it

    r.Start(Encrypted({Sample(0, 0, 0, 0, 180, 10, 100), Sample(1, 10, 0, 0, 180, 20, 100),
                       Sample(2, 20, 0, 0, 180, 30, 100), Sample(3, 30, 0, 0, 180, 40, 100)}));
    std::vector<float> leftByTheFrame;
    for (int frame = 0; frame < 12; ++frame) {  // three seconds of replay
        r.t.Step();
        leftByTheFrame.push_back(r.rig->wind->currentWindDirection);
    }
    ASSERT_TRUE(r.replay->following());
    ASSERT_TRUE(r.rig->wind->isTransitioning);
    for (std::size_t i = 1; i < leftByTheFrame.size(); ++i) {
        EXPECT_FLOAT_EQ(reader.directions[reader.directions.size() - leftByTheFrame.size() + i],
                        leftByTheFrame[i - 1])
            << "frame " << i;
    }
    // The recorded wind ran from 10 to 40; the schedule's change would be near 5 by now.
    EXPECT_GE(r.rig->wind->currentWindDirection, 10.0f);
    EXPECT_LE(r.rig->wind->currentWindDirection, 40.0f);

    r.StepTo(5.0f);  // every marker reached: the schedule takes the wind back
    const float rested = r.rig->wind->currentWindDirection;
    r.t.Step();
    EXPECT_NE(r.rig->wind->currentWindDirection, rested);
    EXPECT_TRUE(r.rig->wind->isTransitioning);
}

// A marker every few samples: the ghost runs from marker to marker (here at a steady 10
// units a second) and rests on the last one, whether or not the track ends on a marker.
TEST(GhostReplay, AMarkerEveryFewSamplesStillFollowsTheTrackToItsLastMarker) {
    struct Case {
        int interval;
        int samples;
    };
    for (const Case c : {Case{2, 7}, Case{3, 8}, Case{3, 9}, Case{5, 3}, Case{4, 1}}) {
        SCOPED_TRACE("a marker every " + std::to_string(c.interval) + " of " +
                     std::to_string(c.samples) + " samples");
        GhostRace r;
        r.replay->pointsInterval = c.interval;
        std::vector<PathPointData> track;
        for (int t = 0; t < c.samples; ++t) track.push_back(Sample(t, 10 * t, 0, 90, 180, 0, 100));
        r.Start(Encrypted(track));
        ASSERT_NE(r.ghost(), nullptr);
        const int markers = (c.samples + c.interval - 1) / c.interval;
        ASSERT_EQ(r.replay->markers.size(), static_cast<std::size_t>(markers));
        for (int i = 0; i < markers; ++i) {
            EXPECT_EQ(r.replay->markers[static_cast<std::size_t>(i)]
                          ->GetComponent<race::PathMarkerProps>()
                          ->pathPointData.t,
                      i * c.interval);
        }
        const float last = static_cast<float>((markers - 1) * c.interval);
        r.Step();
        for (float e = r.Elapsed(); e <= last + 3.0f; r.Step(), e = r.Elapsed()) {
            ExpectAt(r, 10.0f * std::min(e, last), 0, "e " + std::to_string(e));
            if (e < last) {
                EXPECT_FLOAT_EQ(r.ghost()->GetComponentInChildren<race::SpumeManager>()->speed,
                                10.0f);
            }
        }
        for (auto* m : r.replay->markers) EXPECT_TRUE(m->activeSelf());
    }
}

TEST(GhostReplay, ATrackOfOneSampleHoldsTheGhostOnIt) {
    GhostRace r;
    r.Start(Encrypted({Sample(0, -40, 25, 30, 180, 0, 100)}));
    ASSERT_NE(r.ghost(), nullptr);
    ExpectAt(r, -40, 25, "created");
    r.StepTo(3.0f);
    ExpectAt(r, -40, 25, "later");
    EXPECT_NEAR(r.GhostYaw(), 30.0f, 0.1f);
}

// Whatever is wrong with the first racer's track, there is no ghost, the log says why, and the
// race goes on.
TEST(GhostReplay, ATrackThatDoesNotReadGivesNoGhostAndTheRaceGoesOn) {
    const std::string json = race::PathData{{Sample(0, 0, 0, 0, 0, 0, 100)}}.ToJson();
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"not Base64", "not base64 at all!"},
        {"another key phrase", shared::CryptoHelper::Encrypt(json, "another phrase").value()},
        {"not JSON", shared::CryptoHelper::Encrypt("pathPoints: none", kKeyPhrase).value()},
        {"a JSON list", shared::CryptoHelper::Encrypt("[1,2,3]", kKeyPhrase).value()},
        {"no samples", shared::CryptoHelper::Encrypt(R"({"pathPoints":[]})", kKeyPhrase).value()},
    };
    for (const Case& c : cases) {
        GhostRace r;
        r.Start(c.path);
        r.StepTo(2.0f);
        EXPECT_FALSE(r.replay->loaded()) << c.what;
        EXPECT_EQ(r.ghost(), nullptr) << c.what;
        EXPECT_EQ(r.t->FindObjectOfType<race::GhostBoat>(true), nullptr) << c.what;
        EXPECT_TRUE(r.replay->markers.empty()) << c.what;
        EXPECT_EQ(r.rig->control->opponentNetworkShip, nullptr) << c.what;
        EXPECT_TRUE(r.lines.Has(engine::LogLevel::Warning, "TraceOpponentPath: ")) << c.what;
        EXPECT_TRUE(r.rig->control->raceStarted) << c.what;
        EXPECT_GT(r.rig->control->actualTime, 1.5f) << c.what;
    }
}

TEST(GhostReplay, NoTrackNoGhostAndNoWarning) {
    GhostRace r;
    r.Start("");
    r.StepTo(1.0f);
    EXPECT_EQ(r.ghost(), nullptr);
    EXPECT_FALSE(r.lines.Has(engine::LogLevel::Warning, "TraceOpponentPath: "));
}

TEST(GhostReplay, DestroyedGhostIsForgottenByTheReplayAndTheRaceController) {
    GhostRace r;
    r.Start(Encrypted({Sample(0, 0, 0, 0, 180, 0, 100), Sample(1, 10, 0, 0, 180, 40, 100),
                       Sample(2, 20, 0, 0, 180, 80, 100)}));
    r.StepTo(0.5f);
    ASSERT_NE(r.ghost(), nullptr);
    r.t->Destroy(*r.ghost());
    r.t.Step();
    EXPECT_EQ(r.replay->opponentShip, nullptr);
    EXPECT_EQ(r.rig->control->opponentNetworkShip, nullptr);
    r.StepTo(1.5f);  // the track and its wind play on
    EXPECT_FLOAT_EQ(r.rig->wind->currentWindDirection, 60.0f);
}

// A real-time match has no ghost: the race controller turns the replay off.
TEST(GhostReplay, RealTimeMatchDisablesTheReplay) {
    racetest::FakeOnline online;
    online.match = true;
    GhostRace r;
    r.t->Service<race::RaceLinks>().online = &online;
    r.Start(Encrypted({Sample(0, 0, 0, 0, 180, 0, 100)}));
    EXPECT_FALSE(r.replay->enabled());
    EXPECT_FALSE(r.replay->loaded());
    EXPECT_EQ(r.ghost(), nullptr);
}

// The ghost on the same tack abeam of the player across the wind is the windward boat: it is
// penalised, turning see-through with its colliders off until the countdown ends 9.5 s on.
TEST(GhostReplay, PenalisedGhostTurnsSeeThroughForTheCountdown) {
    GhostRace r;
    auto& checkObject = r.t->CreateObject("PrecedenceCheck");
    auto& check = checkObject.AddComponent<race::PrecedenceCheck>();
    check.SetEnabled(false);  // the race controller enables it for the regatta
    check.raceControlManager = r.rig->control;
    check.penaltyText = &r.t->CreateObject("PenaltyText").AddComponent<engine::Text>();
    check.raw1 = &r.t->CreateObject("Raw1").AddComponent<engine::Text>();
    check.raw2 = &r.t->CreateObject("Raw2").AddComponent<engine::Text>();
    check.raw3 = &r.t->CreateObject("Raw3").AddComponent<engine::Text>();
    r.rig->control->precedenceCheck = &check;
    r.rig->boat->AddComponent<race::ShipWindInfo>();
    r.rig->ship->speed = 0.0f;
    r.rig->ship->acceleration = 0.0f;
    r.rig->ship->SetEnabled(true);
    r.t.Step();  // the second racer's boat moves off the start line, away from the ghost's
    const Vec3 boat = r.rig->boat->transform().position();
    const int x = static_cast<int>(boat.x) + 4;
    const int z = static_cast<int>(boat.z);
    ASSERT_EQ(static_cast<float>(z), boat.z);

    r.Start(Encrypted({Sample(0, x, z, 0, 180, 0, 100), Sample(1, x, z, 0, 180, 0, 100)}));
    ASSERT_TRUE(check.enabled());
    EXPECT_TRUE(check.deferredMode);
    r.StepTo(0.5f);
    ASSERT_TRUE(check.opponentPenalty);
    EXPECT_FALSE(check.playerPenalty);
    auto* seeThrough = r.ghost()->GetComponent<race::HandleTransparency>();
    EXPECT_TRUE(seeThrough->transparent);
    auto* hull = r.ghost()->GetComponentInChildren<engine::MeshRenderer>();
    EXPECT_EQ(hull->sharedMaterial()->name, "glass");
    EXPECT_EQ(hull->sharedMaterial()->color(), (engine::Color{1, 1, 1, 0.5f}));
    EXPECT_FALSE(r.ghost()->GetComponentInChildren<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(r.ghost()->transform().Find("Spume")->gameObject().activeSelf());

    const float began = check.startOpponentPenaltyTime;
    while (r.t->clock().time() - began < 9.25f) r.t.Step();
    EXPECT_TRUE(seeThrough->transparent);
    r.t.Step();  // 9.5 s
    EXPECT_FALSE(seeThrough->transparent);
    EXPECT_EQ(hull->sharedMaterial(), r.hullMaterial);
    EXPECT_TRUE(r.ghost()->GetComponentInChildren<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(r.ghost()->transform().Find("Spume")->gameObject().activeSelf());
}

}  // namespace
