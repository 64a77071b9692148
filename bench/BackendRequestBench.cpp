// One backend request on a kept-alive connection to the stand-in backend: through the whole
// backend client (DBConnect, the web service, the frame that resumes its routine, the
// envelope read and the event), and as a bare libcurl request to the same path. Both run in
// one process against one server, so the two lines compare directly.

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "backend/DBConnect.h"
#include "platform/web/CurlTransport.h"
#include "platform/web/WebService.h"
#include "shared/Globals.h"
#include "shared/MessageManager.h"
#include "support/StandInBackend.h"
#include "support/TestGame.h"

namespace {

constexpr const char* kPath = "/api/v1/shop/listservice";

struct Account {
    std::string token;
    int id = 0;
};

// One server and one player for the whole run.
support::StandInBackend& Server() {
    // The wrong-password benchmarks guess on purpose: the limits on guesses would refuse them
    // unheard, without the hashing they measure.
    support::StandInBackend::Options options{false, false};
    options.limitGuesses = false;
    static support::StandInBackend server(options);
    return server;
}

const Account& Player() {
    static const Account account = [] {
        httplib::Client client("127.0.0.1", Server().port());
        client.Post("/api/v1/user/register",
                    "nickname=bench&email=bench%40example.org&password=bench-pw",
                    "application/x-www-form-urlencoded");
        auto res = client.Post("/api/v1/user/login",
                               "email=bench%40example.org&password=bench-pw&ver=1&os=bench",
                               "application/x-www-form-urlencoded");
        Account a;
        if (res) {
            auto j = nlohmann::json::parse(res->body, nullptr, false);
            if (j.is_object() && j["data"].is_object()) {
                a.token = j["data"].value("access_token", "");
                a.id = j["data"]["user"].value("id", 0);
            }
        }
        return a;
    }();
    return account;
}

size_t Discard(char*, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(size * count, '\0');
    return size * count;
}

void BM_BackendRequestBareCurl(benchmark::State& state) {
    const std::string url = Server().baseUrl() + kPath;
    const std::string auth = "Authorization: Bearer " + Player().token;
    CURL* easy = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, auth.c_str());
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    for (auto _ : state) {
        body.clear();
        if (curl_easy_perform(easy) != CURLE_OK) {
            state.SkipWithError("request failed");
            break;
        }
        benchmark::DoNotOptimize(body.size());
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
}
BENCHMARK(BM_BackendRequestBareCurl)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_BackendRequestThroughTheClient(benchmark::State& state) {
    const Account& player = Player();
    support::TestGame t;
    auto curl = std::make_shared<web::CurlTransport>();
    t->Service<web::WebService>().Use(curl);
    t->settings().Set(shared::Globals::siteSetting, Server().baseUrl());
    t->sceneManager().Register("Home", [](engine::Game&) {});
    auto& globals = t->CreateObject("Globals").AddComponent<shared::Globals>();
    t->CreateObject("MessageManager").AddComponent<shared::MessageManager>();
    auto& db = t->CreateObject("DBConnect").AddComponent<backend::DBConnect>();
    t.Step();  // the client starts (no stored login)
    globals.userData.token_type = "Bearer";
    globals.userData.access_token = player.token;
    globals.userData.user.id = player.id;
    globals.logged = true;
    int answers = 0;
    db.OnShopListServicesReady.Add([&] { ++answers; });

    for (auto _ : state) {
        const int before = answers;
        db.shopListService();
        while (answers == before) {
            curl->WaitForActivity(5);
            t.Step();
        }
    }
    if (globals.shoppableList.empty()) state.SkipWithError("no shop list");
    t->Service<web::WebService>().Use(nullptr);
}
BENCHMARK(BM_BackendRequestThroughTheClient)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// A login with a wrong password, for an e-mail that has an account (known:1) and for one
// that has none (known:0): the two should cost the same, so the time of the answer tells
// nothing about which e-mails exist.
void BM_StandInWrongPasswordLogin(benchmark::State& state) {
    Player();  // the known e-mail
    httplib::Client client("127.0.0.1", Server().port());
    client.set_keep_alive(true);
    const std::string body = std::string("email=") +
                             (state.range(0) ? "bench%40example.org" : "nobody%40example.org") +
                             "&password=wrong&ver=1&os=bench";
    for (auto _ : state) {
        auto res = client.Post("/api/v1/user/login", body, "application/x-www-form-urlencoded");
        if (!res) {
            state.SkipWithError("login failed");
            break;
        }
    }
}
BENCHMARK(BM_StandInWrongPasswordLogin)
    ->ArgName("known")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// The bare request above while four other clients keep sending wrong passwords: their hashing
// runs outside the database lock, so the request waits for none of it.
void BM_StandInRequestUnderLoginLoad(benchmark::State& state) {
    const std::string url = Server().baseUrl() + kPath;
    const std::string auth = "Authorization: Bearer " + Player().token;
    std::atomic<bool> stop{false};
    std::vector<std::thread> attackers;
    for (int i = 0; i < 4; ++i) {
        attackers.emplace_back([&stop] {
            httplib::Client client("127.0.0.1", Server().port());
            client.set_keep_alive(true);
            while (!stop) {
                client.Post("/api/v1/user/login",
                            "email=bench%40example.org&password=wrong&ver=1&os=bench",
                            "application/x-www-form-urlencoded");
            }
        });
    }
    CURL* easy = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, auth.c_str());
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    for (auto _ : state) {
        body.clear();
        if (curl_easy_perform(easy) != CURLE_OK) {
            state.SkipWithError("request failed");
            break;
        }
    }
    stop = true;
    for (auto& t : attackers) t.join();
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
}
BENCHMARK(BM_StandInRequestUnderLoginLoad)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
