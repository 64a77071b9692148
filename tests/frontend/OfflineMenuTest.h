/*
 * Fixture for menu tests that need no backend: it starts the game on the home scene with a
 * scripted transport and an opener that records addresses instead of opening them. Tests act
 * through the tap and load helpers, then look at the scene, the globals or the recorded addresses.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenControls.h"
#include "backend/DBConnect.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIRect.h"
#include "platform/urlopener/SystemLinks.h"
#include "platform/web/ScriptedTransport.h"
#include "platform/web/WebService.h"
#include "scenes/HomeScene.h"
#include "scenes/SceneRegistry.h"
#include "shared/Globals.h"
#include "support/TestGame.h"

namespace frontend_test {

// Records the addresses handed to the system's URL opener; fails them all when told.
struct RecordingOpener : urlopener::UrlOpener {
    std::vector<std::string> opened;
    bool works = true;
    bool Open(const std::string& url) override {
        // Recorded before the result is returned, so a failed attempt is listed too.
        opened.push_back(url);
        return works;
    }
};

// The game's scenes with a scripted web transport that answers nothing: for the screens that
// need no backend answer.
class OfflineMenuTest : public ::testing::Test {
  protected:
    // The transport, the site address and the opener are in place before the first scene loads, so
    // nothing in that scene starts with the real ones.
    void SetUp() override {
        tg->Service<web::WebService>().Use(std::make_shared<web::ScriptedTransport>());
        tg->settings().Set(shared::Globals::siteSetting, "http://backend.test");
        tg->Service<urlopener::SystemLinks>().UseOpener(opener);
        scenes::RegisterAll(tg->sceneManager());
        tg->LoadSceneNow(scenes::kHomeScene);
        tg.Step(3);
    }

    engine::GameObject& Object(const std::string& name) { return ActiveObject(tg, name); }
    bool Shown(const std::string& name) { return tg->Find(name) != nullptr; }
    void Tap(const std::string& name) { TapControl(tg, name); }
    // LoadScene only requests the change; the three frames let it happen and the new objects
    // start.
    void LoadAndSettle(const std::string& scene) {
        tg->sceneManager().LoadScene(scene);
        tg.Step(3);
    }
    shared::Globals& globals() { return *shared::Globals::Instance(); }
    backend::DBConnect& db() { return *backend::DBConnect::Instance(); }

    support::TestGame tg;
    // Shared with the link service, so a test can read the list or switch failures on while the
    // game uses it.
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
};

}  // namespace frontend_test
