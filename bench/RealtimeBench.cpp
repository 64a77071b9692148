// The boat stream's costs: packing a pose, one record's trip between two games through a
// local redis-server, and how many 10 Hz matches one broker carries before records run late.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AllocationCounter.h"
#include "online/Compression.h"
#include "platform/realtime/IStreamObserver.h"
#include "platform/realtime/RedisRealtimeClient.h"
#include "platform/realtime/Stream.h"
#include "support/RedisServer.h"
#include "support/TestGame.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_PackUnpackPose(benchmark::State& state) {
    const engine::Vec3 minPos{-100, -2, 0}, maxPos{1600, 2, 1800};
    engine::Vec3 v{12.5f, 0.3f, 40.0f};
    bench::AllocationScope allocations;
    std::uint64_t n = 0;
    for (auto _ : state) {
        const float packed = online::Compression::PackVector3(v, minPos, maxPos);
        engine::Vec3 back = online::Compression::UnpackVector3(packed, minPos, maxPos);
        benchmark::DoNotOptimize(back);
        v.x = v.x < 1500.0f ? v.x + 0.37f : -90.0f;
        v.z = v.z < 1700.0f ? v.z + 0.53f : 5.0f;
        ++n;
    }
    state.counters["allocs/op"] = allocations.perFrame(n);
}
BENCHMARK(BM_PackUnpackPose);

// Send times of the records in flight, by sequence number, and what the replicas measured.
struct TripLog {
    std::vector<Clock::time_point> sent;
    std::vector<double> tripsMs;
    int late = 0;      // arrived after the next record was due
    int received = 0;  // every record read (a skipped older one is not read at all)
};

class SeqObserver : public engine::Component, public realtime::IStreamObserver {
  public:
    std::shared_ptr<TripLog> log;
    double lateMs = 100.0;
    void OnStreamWrite(realtime::Stream& s) override {
        s.WriteInt(static_cast<int>(log->sent.size()));
        log->sent.push_back(Clock::now());
    }
    void OnStreamRead(realtime::Stream& s) override {
        const int seq = s.ReadInt();
        if (seq < 0 || static_cast<std::size_t>(seq) >= log->sent.size()) return;
        const double ms = std::chrono::duration<double, std::milli>(
                              Clock::now() - log->sent[static_cast<std::size_t>(seq)])
                              .count();
        log->tripsMs.push_back(ms);
        ++log->received;
        if (ms > lateMs) ++log->late;
    }
};

struct RedisSide {
    RedisSide(const support::RedisServer& server, const std::string& user,
              std::shared_ptr<TripLog> log, float frameDelta) {
        support::TestGame::Options o;
        o.frameDelta = frameDelta;
        game = std::make_unique<support::TestGame>(o);
        auto& s = (*game)->settings();
        s.Set("services.redis_host", server.host());
        s.Set("services.redis_port", std::to_string(server.port()));
        s.Set("realtime.app_id", "bench");
        client = std::make_unique<realtime::RedisRealtimeClient>(game->game());
        client->RegisterPrefab("NetworkBoat", [log](engine::GameObject& b) {
            b.AddComponent<SeqObserver>().log = log;
        });
        client->Connect(user);
    }
    bool Pumped(const std::function<bool()>& done) {
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (Clock::now() > deadline) return false;
            client->Service();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return true;
    }
    bool ToRoom(const std::string& room) {
        auto scope = engine::GameScope(game->game());
        if (!Pumped(
                [&] { return client->state() == realtime::ClientState::ConnectedToNameServer; }))
            return false;
        client->ConnectToRegion(client->regions().at(0).code);
        if (!Pumped([&] { return client->IsConnectedAndReady(); })) return false;
        client->JoinOrCreateRoom(room);
        return Pumped([&] { return client->InRoom(); });
    }
    std::unique_ptr<support::TestGame> game;
    std::unique_ptr<realtime::RealtimeClient> client;
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

// One record written by one game, timed until the other game reads it (both pumping).
void BM_RedisRecordTrip(benchmark::State& state) {
    if (!support::RedisServer::Available()) {
        state.SkipWithError("redis-server not installed");
        return;
    }
    support::RedisServer server;
    auto log = std::make_shared<TripLog>();
    // One network tick a frame (10 Hz).
    RedisSide a(server, "sailA", log, 0.1f), b(server, "sailB", log, 0.1f);
    if (!a.ToRoom("trip") || !b.ToRoom("trip")) {
        state.SkipWithError("no room on the broker");
        return;
    }
    {
        auto scope = engine::GameScope(a.game->game());
        a.client->Instantiate("NetworkBoat", {}, {1, 0, 0, 0});
    }
    b.Pumped([&] { return b.client->playerCount() == 2; });
    for (auto _ : state) {
        const int before = log->received;
        a.game->Step();  // one tick: one record
        b.Pumped([&] { return log->received > before; });
    }
    state.counters["median_ms"] = Percentile(log->tripsMs, 0.5);
    state.counters["p99_ms"] = Percentile(log->tripsMs, 0.99);
}
BENCHMARK(BM_RedisRecordTrip)->Iterations(500)->Unit(benchmark::kMicrosecond);

// N matches of two games at 10 Hz for three seconds of wall time, every game framed at 60 per
// second; a record read more than a tick (100 ms) after it was written counts as late.
constexpr float kFrame = 1.0f / 60.0f;
void BM_RedisMatchesAt10Hz(benchmark::State& state) {
    if (!support::RedisServer::Available()) {
        state.SkipWithError("redis-server not installed");
        return;
    }
    const int matches = static_cast<int>(state.range(0));
    support::RedisServer server;
    auto log = std::make_shared<TripLog>();
    std::vector<std::unique_ptr<RedisSide>> sides;
    for (int m = 0; m < matches; ++m) {
        const std::string room = "match" + std::to_string(m);
        for (const char* who : {"a", "b"}) {
            sides.push_back(
                std::make_unique<RedisSide>(server, std::string(who) + room, log, kFrame));
            if (!sides.back()->ToRoom(room)) {
                state.SkipWithError("no room on the broker");
                return;
            }
        }
    }
    for (auto& s : sides) {
        auto scope = engine::GameScope(s->game->game());
        s->client->Instantiate("NetworkBoat", {}, {1, 0, 0, 0});
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int frame = 0; frame < 180; ++frame) {
            for (auto& s : sides) s->game->Step();
            std::this_thread::sleep_until(
                start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                            static_cast<double>(kFrame) * (frame + 1))));
        }
    }
    const double sent = static_cast<double>(log->sent.size());
    state.counters["late_pct"] =
        log->received ? 100.0 * log->late / static_cast<double>(log->received) : 0.0;
    state.counters["read_pct"] = sent > 0 ? 100.0 * log->received / sent : 0.0;
    state.counters["p99_ms"] = Percentile(log->tripsMs, 0.99);
}
BENCHMARK(BM_RedisMatchesAt10Hz)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
