#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ScreenControls.h"
#include "backend/DBConnect.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIRect.h"
#include "platform/web/CurlTransport.h"
#include "platform/web/ScriptedTransport.h"
#include "platform/web/WebService.h"
#include "scenes/HomeScene.h"
#include "scenes/SceneRegistry.h"
#include "shared/Globals.h"
#include "shared/MessageManager.h"
#include "support/StandInBackend.h"
#include "support/TestGame.h"

namespace frontend_test {

// The game's scenes in a headless game against the stand-in backend over real HTTP, used the
// way a player uses them: taps on the controls and text typed into the inputs.
class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override { Boot(server.baseUrl()); }
    void TearDown() override { Shutdown(); }

    // Starts the game on "Home" (again after a Restart); site is the backend's address.
    void Boot(const std::string& site) {
        curl = std::make_shared<web::CurlTransport>();
        tg->Service<web::WebService>().Use(curl);
        tg->settings().Set(shared::Globals::siteSetting, site);
        logLines.clear();
        logSink = tg->log().logMessageReceived.Connect(
            [this](engine::LogLevel, const std::string& line) { logLines.push_back(line); });
        scenes::RegisterAll(tg->sceneManager());
        tg->LoadSceneNow(scenes::kHomeScene);
        Settle();
    }
    // Closes the client's kept-alive connections before the server stops.
    void Shutdown() {
        logSink.Disconnect();
        tg->Service<web::WebService>().Use(std::make_shared<web::ScriptedTransport>());
        curl.reset();
    }
    void Restart(const std::string& site) {
        Shutdown();
        tg.Restart();
        Boot(site);
    }

    // Steps until no request is in flight and no scene load is pending after a frame.
    void Settle() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int i = 0; i < 5000 || std::chrono::steady_clock::now() < deadline; ++i) {
            tg.Step();
            if (curl->inFlight() == 0 && !tg->sceneManager().loadPending()) {
                tg.Step();
                if (curl->inFlight() == 0 && !tg->sceneManager().loadPending()) return;
            }
            curl->WaitForActivity(20);
        }
        FAIL() << "requests still in flight";
    }

    engine::GameObject& Object(const std::string& name) { return ActiveObject(tg, name); }
    bool Shown(const std::string& name) { return tg->Find(name) != nullptr; }
    void Tap(const std::string& name) { TapControl(tg, name); }
    // Taps the input to focus it, then types the text.
    void Type(const std::string& name, const std::string& text) {
        Tap(name);
        auto* field = Object(name).GetComponent<engine::InputField>();
        ASSERT_NE(field, nullptr) << name;
        field->SetText(text);
    }
    std::string TextOf(const std::string& name) {
        auto* text = Object(name).GetComponentInChildren<engine::Text>();
        return text ? text->text : std::string("<no text>");
    }
    std::string toast() { return shared::MessageManager::Instance()->toastText()->text; }
    bool waitShown() { return shared::MessageManager::Instance()->waitAlert->activeSelf(); }
    shared::Globals& globals() { return *shared::Globals::Instance(); }
    backend::DBConnect& db() { return *backend::DBConnect::Instance(); }
    std::size_t RequestsTo(const std::string& path) {
        std::size_t n = 0;
        for (const auto& r : server.requests()) n += r.path == path;
        return n;
    }

    // Through the screens: a new account, then a login with it; the panel's language is
    // English.
    // The choice builds the screen again in that language.
    void ChooseEnglishIfAsked() {
        if (!Shown("LanguagePanel")) return;
        Tap("ChooseEnglish");
        Settle();
    }
    void OpenLogin() {
        ChooseEnglishIfAsked();
        Tap("OnlineToggle");
        ASSERT_TRUE(Shown("LoginPanel"));
    }
    void Register(const std::string& nick, const std::string& password) {
        OpenLogin();
        Tap("LoginSignUp");
        Type("SignupName", nick);
        Type("SignupEmail", nick + "@example.com");
        Type("SignupPassword", password);
        Type("SignupPassword2", password);
        Tap("SignupOk");
        Settle();
    }
    void LogIn(const std::string& nick, const std::string& password) {
        if (!Shown("LoginPanel")) OpenLogin();
        Type("LoginEmail", nick + "@example.com");
        Type("LoginPassword", password);
        Tap("LoginOk");
        Settle();
    }

    support::StandInBackend server;
    support::TestGame tg;
    std::shared_ptr<web::CurlTransport> curl;
    std::vector<std::string> logLines;
    engine::Event<void(engine::LogLevel, const std::string&)>::Connection logSink;
};

}  // namespace frontend_test
