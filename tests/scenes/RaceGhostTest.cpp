#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Files.h"
#include "platform/engine/math/Mathf.h"
#include "race/GhostBoat.h"
#include "race/HandleTransparency.h"
#include "race/PathData.h"
#include "race/RaceControlManager.h"
#include "race/RaceLink.h"
#include "race/RaceRig.h"
#include "race/ScriptedPilot.h"
#include "race/ShipWindInfo.h"
#include "race/SpumeManager.h"
#include "race/TraceOpponentPath.h"
#include "race/WindManager.h"
#include "scenes/RaceScene.h"
#include "shared/CryptoHelper.h"
#include "shared/Globals.h"
#include "shared/WindSchema.h"
#include "support/TestGame.h"

namespace {

constexpr const char* kKeyPhrase = "regatta test phrase";
constexpr float kFps = 30.0f;

// One player's race scene of a deferred regatta, sailed by the scripted pilot, with the
// backend's start answered as soon as the race asks for it.
struct DeferredRegatta {
    DeferredRegatta(support::TestGame& game, bool challenged, const std::string& challengedPath)
        : t(game) {
        t->settings().Set(shared::CryptoHelper::keyPhraseSetting, kKeyPhrase);
        t->Service<race::RaceLinks>().backend = &backend;
        auto& globals = t->CreateObject("Globals").AddComponent<shared::Globals>();
        globals.logged = true;
        globals.isTraining = false;
        globals.isChallenged = challenged;
        globals.currentRegatta->id = 31;
        globals.currentRegatta->challenged_path = challengedPath;
        auto text = engine::Files::ReadText(t->files().assetsPath() /
                                            race::WindManager::kSchemaFolder / "dove-shifty.json");
        auto schema = shared::ReadJson<shared::WindSchema>(text.value_or(""));
        EXPECT_TRUE(schema);
        if (schema) globals.currentRegatta->wind_schema = schema.value();

        scenes::RegisterRaceScene(t->sceneManager());
        t->LoadSceneNow(scenes::kRaceScene);
        control = t->FindObjectOfType<race::RaceControlManager>();
        wind = t->FindObjectOfType<race::WindManager>();
        replay = t->FindObjectOfType<race::TraceOpponentPath>();
        t->CreateObject("Pilot").AddComponent<race::ScriptedPilot>();
    }

    // Steps one frame, answering the backend's start of the regatta once it is asked for.
    void Frame() {
        if (!answered && !backend.regattasStarted.empty()) {
            answered = true;
            backend.OnRegattaStarted.Raise();
        }
        t.Step();
    }
    bool SailUntil(float raceSeconds) {
        for (int i = 0; i < static_cast<int>(kFps * (raceSeconds + 30.0f)); ++i) {
            if (control->raceStarted && control->actualTime >= raceSeconds) return true;
            Frame();
        }
        return false;
    }

    support::TestGame& t;
    racetest::FakeBackend backend;
    bool answered = false;
    race::RaceControlManager* control = nullptr;
    race::WindManager* wind = nullptr;
    race::TraceOpponentPath* replay = nullptr;
};

// Distance in the water plane from p to the segment a-b.
float ToSegment(const engine::Vec3& p, const engine::Vec3& a, const engine::Vec3& b) {
    const engine::Vec2 q(p.x, p.z), u(a.x, a.z), v(b.x, b.z);
    const engine::Vec2 d = v - u;
    const float len2 = glm::dot(d, d);
    const float k = len2 > 0.0f ? std::clamp(glm::dot(q - u, d) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(q - (u + d * k));
}

// The challenged player sails first and the recorder's track goes to the save; the challenger
// then sails the same regatta against the ghost of that track, in the first racer's wind.
TEST(DeferredRegattaRace, SecondRacerSailsAgainstTheGhostOfTheFirstRacersTrack) {
    std::string firstTrack;
    {
        support::TestGame t({.frameDelta = 1.0f / kFps, .seed = 7});
        DeferredRegatta first(t, true, "");
        ASSERT_TRUE(first.SailUntil(45.0f));
        EXPECT_EQ(t->FindObjectOfType<race::GhostBoat>(true), nullptr);  // it races alone
        first.control->FinishRace();
        ASSERT_TRUE(t.StepUntil([&] { return !first.backend.regattaSaves.empty(); }));
        firstTrack = first.backend.regattaSaves[0].path;
    }
    auto parsed = race::PathData::FromJson(firstTrack);
    ASSERT_TRUE(parsed) << parsed.error();
    const auto& samples = parsed->pathPoints;
    ASSERT_GE(samples.size(), 40u);
    // The first racer got under way: the ghost has somewhere to go.
    EXPECT_GT(glm::length(samples.back().Position(0) - samples.front().Position(0)), 20.0f);
    EXPECT_EQ(samples.front().t, 0);
    for (std::size_t k = 1; k < samples.size(); ++k) {
        const int step = samples[k].t - samples[k - 1].t;
        EXPECT_TRUE(step == 1 || step == 2) << "sample " << k;
    }

    support::TestGame t({.frameDelta = 1.0f / kFps, .seed = 7});
    DeferredRegatta second(t, false, shared::CryptoHelper::Encrypt(firstTrack, kKeyPhrase).value());
    ASSERT_TRUE(second.SailUntil(0.0f));
    auto& replay = *second.replay;
    ASSERT_TRUE(replay.loaded());
    engine::GameObject* ghost = replay.opponentShip;
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(second.control->opponentNetworkShip, ghost);
    // Right of way judges it and can turn it see-through; the replay found hull and boom.
    EXPECT_NE(ghost->GetComponent<race::ShipWindInfo>(), nullptr);
    EXPECT_NE(ghost->GetComponent<race::HandleTransparency>(), nullptr);
    auto* spray = ghost->GetComponentInChildren<race::SpumeManager>(true);
    ASSERT_NE(spray, nullptr);
    EXPECT_NE(&spray->gameObject(), ghost);
    EXPECT_NE(replay.opponentBoatRotation, nullptr);
    EXPECT_NE(replay.opponentPole, nullptr);
    ASSERT_EQ(replay.markers.size(), samples.size());
    const float shipY = second.control->shipControl->transform().position().y;

    // The first sample is reached in the start's own frame.
    ASSERT_EQ(replay.pathIndex, 1);
    EXPECT_LE(
        glm::length(ghost->transform().position() - samples[0].Position(shipY)),
        glm::length(samples[1].Position(shipY) - samples[0].Position(shipY)) * replay.frac + 1e-3f);
    int checkedAtSamples = 0;
    const float end = static_cast<float>(samples.back().t) + 2.0f;
    while (second.control->actualTime < end) {
        const int before = replay.pathIndex;
        second.Frame();
        if (replay.pathIndex == 0) continue;
        const std::size_t k = static_cast<std::size_t>(replay.pathIndex - 1);
        const std::size_t n = std::min(k + 1, samples.size() - 1);
        const engine::Vec3 p = ghost->transform().position();
        const engine::Vec3 a = samples[k].Position(shipY), b = samples[n].Position(shipY);
        ASSERT_LT(ToSegment(p, a, b), 1e-3f) << "sample " << k;
        EXPECT_FLOAT_EQ(p.y, shipY);
        if (replay.pathIndex == before || k + 1 >= samples.size()) continue;
        // Just past a sample's second: the ghost is by that sample, in its wind.
        ++checkedAtSamples;
        EXPECT_LE(glm::length(p - a), glm::length(b - a) * replay.frac + 1e-3f) << "sample " << k;
        const float lo = std::min(samples[k].WindPower(), samples[n].WindPower());
        const float hi = std::max(samples[k].WindPower(), samples[n].WindPower());
        EXPECT_GE(second.wind->currentWindPower, lo - 1e-4f) << "sample " << k;
        EXPECT_LE(second.wind->currentWindPower, hi + 1e-4f) << "sample " << k;
        EXPECT_LE(std::fabs(engine::Mathf::DeltaAngle(static_cast<float>(samples[k].d),
                                                      second.wind->currentWindDirection)),
                  std::fabs(engine::Mathf::DeltaAngle(static_cast<float>(samples[k].d),
                                                      static_cast<float>(samples[n].d))) *
                          replay.frac +
                      1e-3f)
            << "sample " << k;
    }
    EXPECT_EQ(checkedAtSamples, static_cast<int>(samples.size()) - 2);
    // All reached: the ghost rests on the first racer's last sample.
    EXPECT_EQ(replay.pathIndex, static_cast<int>(samples.size()));
    EXPECT_LT(ToSegment(ghost->transform().position(), samples.back().Position(shipY),
                        samples.back().Position(shipY)),
              1e-3f);
    for (auto* marker : replay.markers) EXPECT_TRUE(marker->activeSelf());
}

}  // namespace
