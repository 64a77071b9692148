#pragma once

#include <filesystem>

#include "platform/engine/core/Game.h"
#include "race/RaceControlManager.h"
#include "race/ScriptedPilot.h"
#include "race/WindManager.h"
#include "scenes/RaceScene.h"
#include "support/TestGame.h"

namespace bench {

// The options every race benchmark runs with: 30 frames a second and a fixed seed.
inline support::TestGame::Options RaceBenchOptions() {
    return {.frameDelta = 1.0f / 30.0f, .seed = 3};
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

// Puts the scripted pilot on the player's boat and sails until ten seconds after the start.
inline void SailIntoRace(support::TestGame& t, race::RaceControlManager& control) {
    t->CreateObject("Pilot").AddComponent<race::ScriptedPilot>();
    t.StepUntil([&] { return control.raceStarted; }, 30 * 30);
    t.StepSeconds(10.0f);
}

}  // namespace bench
