#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/core/Game.h"
#include "platform/engine/math/Quaternion.h"
#include "race/PathData.h"
#include "race/RaceControlManager.h"
#include "race/ScriptedPilot.h"
#include "race/TraceOpponentPath.h"
#include "race/WindManager.h"
#include "scenes/RaceScene.h"
#include "shared/CryptoHelper.h"
#include "support/TestGame.h"

namespace bench {

// The goal of the headless race: simulated seconds per wall-clock second on one core.
constexpr double kHeadlessGoalX = 2000.0;
// A display frame at 60 Hz, for comparison.
constexpr double kFrameBudgetMs = 16.7;

// The options every race benchmark runs with: 30 frames a second (or as given) and a fixed
// seed.
inline support::TestGame::Options RaceBenchOptions(int fps = 30) {
    return {.frameDelta = 1.0f / static_cast<float>(fps), .seed = 3};
}

// Loads the race scene with the shifty wind schedule already in the cache, so the race starts
// without a download, and returns its controller (to set up before the start).
inline race::RaceControlManager& LoadRaceScene(support::TestGame& t) {
    namespace fs = std::filesystem;
    const fs::path cache = t.dataFolder() / race::WindManager::kSchemaFolder;
    fs::create_directories(cache);
    fs::copy_file(t->files().assetsPath() / race::WindManager::kSchemaFolder / "dove-shifty.json",
                  cache / "dove-shifty.json");
    scenes::RegisterRaceScene(t->sceneManager());
    t->LoadSceneNow(scenes::kRaceScene);
    return *t->FindObjectOfType<race::RaceControlManager>();
}

// Puts the scripted pilot on the player's boat and steps until the race goes.
inline void StartWithPilot(support::TestGame& t, race::RaceControlManager& control) {
    t->CreateObject("Pilot").AddComponent<race::ScriptedPilot>();
    t.StepUntil([&] { return control.raceStarted; }, 30 * 30);
}

// Puts the scripted pilot on the player's boat and sails until ten seconds after the start.
inline void SailIntoRace(support::TestGame& t, race::RaceControlManager& control) {
    StartWithPilot(t, control);
    t.StepSeconds(10.0f);
}

// Starts the scene's ghost replay on a recorded track of `seconds` samples: a boat sailing up
// the course beside the start line in a steady wind.
inline void ReplayGhost(support::TestGame& t, int seconds) {
    constexpr const char* kPhrase = "bench phrase";
    t->settings().Set(shared::CryptoHelper::keyPhraseSetting, kPhrase);
    std::vector<race::PathPointData> samples;
    for (int s = 0; s < seconds; ++s) {
        samples.push_back(race::PathPointData::Pack(
            static_cast<float>(s),
            {700.0f + 0.5f * static_cast<float>(s), 0.0f, 60.0f + 2.0f * static_cast<float>(s)},
            engine::Quaternion::Euler(0.0f, 15.0f, 0.0f), 200.0f, 0.0f, 16.0f));
    }
    const std::string track =
        shared::CryptoHelper::Encrypt(race::PathData{samples}.ToJson(), kPhrase).value();
    t->FindObjectOfType<race::TraceOpponentPath>()->LoadTrack(track);
}

}  // namespace bench
