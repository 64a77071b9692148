#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "backend/DBConnect.h"
#include "backend/OnlineLink.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Text.h"
#include "platform/web/CurlTransport.h"
#include "platform/web/ScriptedTransport.h"
#include "platform/web/WebService.h"
#include "shared/Globals.h"
#include "shared/JsonFields.h"
#include "shared/MessageManager.h"
#include "support/TestGame.h"

namespace backend_test {

// Records what the backend client asks of chat and real-time.
struct FakeOnlineLink : backend::OnlineLink {
    std::vector<std::string> calls;
    bool offlineMode = true;
    void DisconnectChat() override { calls.push_back("DisconnectChat"); }
    void HideChatButton() override { calls.push_back("HideChatButton"); }
    void DisconnectRealtime() override { calls.push_back("DisconnectRealtime"); }
    void SetRealtimeOfflineMode(bool offline) override { offlineMode = offline; }
};

inline std::string LoginAnswer(const std::string& token, int userId, const std::string& email) {
    return R"({"status":"success","code":200,"msg":"ok","data":{"access_token":")" + token +
           R"(","token_type":"Bearer","expires_at":"2030-01-01","user":{"id":)" +
           std::to_string(userId) + R"(,"name":"nick","email":")" + email + R"("}}})";
}

inline std::string FieldValue(const web::Request& request, const std::string& name) {
    for (const auto& f : request.form) {
        if (f.name == name) return f.value;
    }
    return "<missing>";
}

inline std::vector<std::string> FieldNames(const web::Request& request) {
    std::vector<std::string> names;
    for (const auto& f : request.form) names.push_back(f.name);
    return names;
}

// A headless game with the scene-surviving services the client needs, the client itself and
// a scripted web transport. The client starts on the first Step.
class BackendTest : public ::testing::Test {
  protected:
    static constexpr const char* kSite = "http://backend.test";

    void SetUp() override { Boot(); }
    void TearDown() override { backend::OnlineLink::Unregister(tg.game(), &link); }

    // Builds the services in the current game (again after a Restart).
    void Boot(bool withClient = true) {
        if (curl) {
            curl = std::make_shared<web::CurlTransport>();
            curl->stallLimit = stallLimit;
            tg->Service<web::WebService>().Use(curl);
        } else {
            transport = std::make_shared<web::ScriptedTransport>();
            tg->Service<web::WebService>().Use(transport);
        }
        tg->settings().Set(shared::Globals::siteSetting, site);
        homeLoads = 0;
        tg->sceneManager().Register("Home", [this](engine::Game&) { ++homeLoads; });
        logLines.clear();
        logSink = tg->log().logMessageReceived.Connect(
            [this](engine::LogLevel, const std::string& line) { logLines.push_back(line); });
        backend::OnlineLink::Register(tg.game(), &link);

        tg->CreateObject("Globals").AddComponent<shared::Globals>();
        auto& overlay = tg->CreateObject("MessageManager");
        auto& toastObject = tg->CreateObject("Toast", &overlay.transform());
        toastObject.AddComponent<engine::Text>();
        auto& wait = tg->CreateObject("WaitAlert", &overlay.transform());
        wait.SetActive(false);
        overlay.AddComponent<shared::MessageManager>().waitAlert = &wait;
        waitAlert = &wait;
        if (withClient) AddClient();
    }
    backend::DBConnect& AddClient() {
        return tg->CreateObject("DBConnect").AddComponent<backend::DBConnect>();
    }
    // Another run of the app on the same data folder.
    void Restart() {
        backend::OnlineLink::Unregister(tg.game(), &link);
        logSink.Disconnect();
        tg.Restart();
        Boot();
    }

    // Real HTTP: steps until no transfer is in flight after a frame (the requests that an
    // answer starts included). The cap only guards against a hung test.
    void Settle() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int i = 0; i < 5000 || std::chrono::steady_clock::now() < deadline; ++i) {
            tg.Step();
            if (curl->inFlight() == 0) return;
            curl->WaitForActivity(20);
        }
        FAIL() << "requests still in flight";
    }

    backend::DBConnect& db() { return *backend::DBConnect::Instance(); }
    shared::Globals& globals() { return *shared::Globals::Instance(); }
    engine::Prefs& prefs() { return tg->prefs(); }
    std::string toast() { return shared::MessageManager::Instance()->toastText()->text; }
    bool waitShown() const { return waitAlert->activeSelf(); }
    const std::vector<web::Request>& sent() const { return transport->requests(); }
    bool Logged(const std::string& needle) const {
        for (const auto& l : logLines) {
            if (l.find(needle) != std::string::npos) return true;
        }
        return false;
    }
    // Logged in with a token, as after a login.
    void SetLoggedIn(const std::string& token = "tok123", int userId = 42) {
        globals().userData.token_type = "Bearer";
        globals().userData.access_token = token;
        globals().userData.user.id = userId;
        globals().logged = true;
    }
    // Stores a login as a previous run would have.
    void StoreLogin(const std::string& email, const std::string& credential) {
        shared::UserResponse record;
        record.access_token = "old-token";
        record.token_type = "Bearer";
        record.user.id = 42;
        record.user.email = email;
        prefs().MarkProtected("userdata");
        prefs().MarkProtected("password");
        prefs().SetString("userdata", shared::WriteJson(record));
        prefs().SetString("password", credential);
    }

    std::string site = kSite;
    support::TestGame tg;
    std::shared_ptr<web::ScriptedTransport> transport;
    std::shared_ptr<web::CurlTransport> curl;  // set (before SetUp) for real HTTP
    std::chrono::seconds stallLimit{30};       // of the real transport
    FakeOnlineLink link;
    engine::GameObject* waitAlert = nullptr;
    int homeLoads = 0;
    std::vector<std::string> logLines;
    engine::Event<void(engine::LogLevel, const std::string&)>::Connection logSink;
};

}  // namespace backend_test
