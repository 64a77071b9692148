#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "backend/DBConnect.h"
#include "online/ChatAgent.h"
#include "online/MyChatGui.h"
#include "online/NetworkManager.h"
#include "platform/chat/ChatService.h"
#include "platform/chat/LocalChatHub.h"
#include "platform/chat/RedisChatClient.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Text.h"
#include "platform/realtime/LocalRealtimeClient.h"
#include "platform/realtime/LocalRealtimeHub.h"
#include "platform/realtime/RealtimeService.h"
#include "platform/realtime/RedisRealtimeClient.h"
#include "platform/web/CurlTransport.h"
#include "platform/web/ScriptedTransport.h"
#include "platform/web/WebService.h"
#include "scenes/ChatBuild.h"
#include "shared/CryptoHelper.h"
#include "shared/Globals.h"
#include "shared/MessageManager.h"
#include "support/RedisServer.h"
#include "support/TestGame.h"

namespace online_test {

// The chat service of a test: the in-process hub, or a private redis-server.
struct HubChat {
    static bool Available() { return true; }
    std::shared_ptr<chat::LocalChatHub> hub = chat::LocalChatHub::Create();
    chat::ChatService::Maker Maker() {
        return [hub = hub](chat::ChatListener& l) { return hub->CreateClient(l); };
    }
};

struct RedisChat {
    static bool Available() { return support::RedisServer::Available(); }
    support::RedisServer server;
    chat::ChatService::Maker Maker() {
        chat::RedisChatClient::Options o;
        o.host = server.host();
        o.port = server.port();
        o.presenceTtlMs = 3000;
        return [o](chat::ChatListener& l) { return std::make_unique<chat::RedisChatClient>(l, o); };
    }
};

// One player's game with the services of the first scene (the online layer included), a
// scripted or real web transport, and records of what its events said. Calls into it go
// through Scope().
class OnlinePlayer {
  public:
    static constexpr const char* kSite = "http://backend.test";

    // Makes the game's real-time client; by default one of a hub of this player's own.
    using RealtimeMaker =
        std::function<std::unique_ptr<realtime::RealtimeClient>(engine::Game& game)>;

    OnlinePlayer(chat::ChatService::Maker maker, std::string site = kSite,
                 RealtimeMaker realtimeMaker = {}, engine::Prefab networkBoat = {})
        : maker_(std::move(maker)),
          site_(std::move(site)),
          realtimeMaker_(std::move(realtimeMaker)),
          networkBoat_(std::move(networkBoat)) {
        Boot();
    }
    ~OnlinePlayer() { logSink.Disconnect(); }

    engine::GameScope Scope() { return engine::GameScope(tg.game()); }

    // Another run of the app on the same data folder.
    void Restart() {
        logSink.Disconnect();
        tg.Restart();
        Boot();
    }

    // Logged in as after a login answer (scripted games), with the chat connected.
    void SetLoggedIn(int id, const std::string& name) {
        auto s = Scope();
        globals->userData.token_type = "Bearer";
        globals->userData.access_token = "tok-" + name;
        globals->userData.user.id = id;
        globals->userData.user.name = name;
        globals->peerUserId = shared::Globals::GetPeerIdFrom(id);
        globals->logged = true;
    }

    int id() const { return globals->userData.user.id; }
    std::string toast() const { return messages->toastText()->text; }
    std::string badge() const {
        auto* text = agent->chatButton->GetComponentInChildren<engine::Text>(true);
        return text ? text->text : "";
    }
    bool buttonShown() const { return agent->chatButton->activeSelf(); }
    int pref(const std::string& key) { return tg.game().prefs().GetInt(key, 0); }
    std::size_t shownItems() const { return agent->chatGui->shownItems().size(); }
    bool Logged(const std::string& needle) const {
        return std::any_of(logLines.begin(), logLines.end(),
                           [&](const auto& l) { return l.find(needle) != std::string::npos; });
    }
    std::size_t listRequests() const {
        std::size_t n = 0;
        if (!transport) return n;
        for (const auto& r : transport->requests()) {
            if (r.url.find("/challenge/getlist") != std::string::npos) ++n;
        }
        return n;
    }

  private:
    // Declared before the game, so its clients go first.
    std::shared_ptr<realtime::LocalRealtimeHub> ownRealtimeHub_ =
        std::make_shared<realtime::LocalRealtimeHub>();

  public:
    support::TestGame tg;
    std::shared_ptr<web::ScriptedTransport> transport;
    std::shared_ptr<web::CurlTransport> curl;
    shared::Globals* globals = nullptr;
    shared::MessageManager* messages = nullptr;
    backend::DBConnect* db = nullptr;
    online::ChatAgent* agent = nullptr;
    online::NetworkManager* network = nullptr;

    std::vector<std::string> logLines;
    std::vector<std::pair<int, int>> newFrom;  // id, unread
    std::vector<int> newFromSys, declined, newTournamentUser;
    std::vector<online::MessageData> invitations;
    std::vector<shared::ChallengeData> lastList;
    int lists = 0, friendsEvents = 0, homeLoads = 0, raceLoads = 0;
    engine::Event<void(engine::LogLevel, const std::string&)>::Connection logSink;

  private:
    void Boot() {
        auto s = Scope();
        if (site_ == kSite) {
            transport = std::make_shared<web::ScriptedTransport>();
            tg->Service<web::WebService>().Use(transport);
        } else {
            curl = std::make_shared<web::CurlTransport>();
            tg->Service<web::WebService>().Use(curl);
        }
        tg->Service<chat::ChatService>().Use(maker_);
        tg->Service<realtime::RealtimeService>().Use(
            realtimeMaker_ ? realtimeMaker_(tg.game()) : ownRealtimeHub_->CreateClient(tg.game()));
        tg->settings().Set(shared::Globals::siteSetting, site_);
        tg->settings().Set(shared::CryptoHelper::keyPhraseSetting, "k3yPhr4");
        tg->sceneManager().Register("Home", [this](engine::Game&) { ++homeLoads; });
        tg->sceneManager().Register("Dove 2025", [this](engine::Game&) { ++raceLoads; });
        tg->sceneManager().Register("Challenges", [](engine::Game&) {});
        logLines.clear();
        logSink = tg->log().logMessageReceived.Connect(
            [this](engine::LogLevel, const std::string& line) { logLines.push_back(line); });

        globals = &tg->CreateObject("Globals").AddComponent<shared::Globals>();
        auto& overlay = tg->CreateObject("MessageManager");
        tg->CreateObject("Toast", &overlay.transform()).AddComponent<engine::Text>();
        auto& wait = tg->CreateObject("WaitAlert", &overlay.transform());
        wait.SetActive(false);
        messages = &overlay.AddComponent<shared::MessageManager>();
        messages->waitAlert = &wait;
        {
            // The three services are created together, before any of them starts.
            engine::Game::BuildScope build(tg.game());
            db = &tg->CreateObject("DBConnect").AddComponent<backend::DBConnect>();
            agent = &scenes::PlaceChat(tg.game());
            network = &tg->CreateObject("NetworkManager").AddComponent<online::NetworkManager>();
            network->networkBoat = networkBoat_;
        }
        db->OnChallengesReceived.Add([this](const auto& list) {
            lastList = list;
            ++lists;
        });
        db->OnChallengeDecline.Add([this](int id) { declined.push_back(id); });
        db->OnNewUserOnTournament.Add([this](int id) { newTournamentUser.push_back(id); });
        agent->OnNewMessageFrom.Add([this](int id, int n) { newFrom.emplace_back(id, n); });
        agent->OnNewMessageFromSys.Add([this](int n) { newFromSys.push_back(n); });
        agent->OnImmediateMatchFromSys.Add(
            [this](const online::MessageData& m) { invitations.push_back(m); });
        agent->OnUpdatedOnlineFriendsEvent.Add([this] { ++friendsEvents; });
        tg.Step();  // everything starts; the client logs out (no stored login)
    }

    chat::ChatService::Maker maker_;
    std::string site_;
    RealtimeMaker realtimeMaker_;
    engine::Prefab networkBoat_;
};

// How long Pump steps the games for a round trip of the network: generous, as a loaded machine
// (or a sanitized build) may take seconds where an idle one takes milliseconds.
inline constexpr std::chrono::seconds kPumpLimit{30};

// Steps every game until done holds: a bounded wait for the network, never a timing the
// tests rely on. It gives up only after both kPumpLimit and minFrames frames (what a wait in
// game time needs) have passed.
inline bool Pump(std::initializer_list<OnlinePlayer*> players, const std::function<bool()>& done,
                 int minFrames = 4000) {
    const auto deadline = std::chrono::steady_clock::now() + kPumpLimit;
    for (int i = 0; i < minFrames || std::chrono::steady_clock::now() < deadline; ++i) {
        if (done()) return true;
        bool busy = false;
        for (auto* p : players) {
            p->tg.Step();
            busy = busy || (p->curl && p->curl->inFlight() > 0);
        }
        if (done()) return true;
        if (busy) {
            for (auto* p : players) {
                if (p->curl && p->curl->inFlight() > 0) p->curl->WaitForActivity(5);
            }
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return done();
}

// Steps every game a few frames more (for what must not happen).
inline void Settle(std::initializer_list<OnlinePlayer*> players, int frames = 20) {
    for (int i = 0; i < frames; ++i) {
        for (auto* p : players) p->tg.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The real-time service of a game on the redis-server of the test's chat.
inline OnlinePlayer::RealtimeMaker RedisRealtime(const RedisChat& chat) {
    const std::string host = chat.server.host();
    const int port = chat.server.port();
    return [host, port](engine::Game& g) {
        g.settings().Set("services.redis_host", host);
        g.settings().Set("services.redis_port", std::to_string(port));
        g.settings().Set("realtime.app_id", "match");
        return std::unique_ptr<realtime::RealtimeClient>(
            std::make_unique<realtime::RedisRealtimeClient>(g));
    };
}

}  // namespace online_test
