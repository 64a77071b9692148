// A stranger floods a player's game through a local redis-server while it runs: 10,000 typed
// lines, 10,000 public lines of 10 kB and 300 messages of 1 MB. Reported: the longest frame of
// the receiving game and how far its resident memory grew (goals: every frame under 50 ms,
// growth under 50 MB), with what the game handled and dropped.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "online/OnlinePlayer.h"
#include "online/RedisStranger.h"

namespace {

using Clock = std::chrono::steady_clock;

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

void BM_StrangersFloodOneGame(benchmark::State& state) {
    if (!support::RedisServer::Available()) {
        state.SkipWithError("redis-server not installed");
        return;
    }
    for (auto _ : state) {
        online_test::RedisChat chat;
        online_test::OnlinePlayer ann(chat.Maker());
        ann.SetLoggedIn(42, "ann");
        {
            auto s = ann.Scope();
            ann.agent->Connect();
        }
        if (!online_test::Pump({&ann}, [&] { return ann.agent->chatSubscribed; })) {
            state.SkipWithError("the chat did not connect");
            return;
        }
        // The fixture's own record of every log line is not the game's memory.
        ann.logSink.Disconnect();
        ann.tg.Step(10);
        const double before = ResidentMegabytes();
        std::atomic<bool> sent{false};
        std::thread flood([&] {
            online_test::RedisStranger stranger(chat.server.host(), chat.server.port(), 99);
            const std::string tenKb(10 * 1024, 'l');
            const std::string megabyte(1 << 20, 'm');
            for (int i = 0; i < 10000; ++i) {
                stranger.Send(42, online::msgType::text, "hello " + std::to_string(i));
                stranger.Publish("regatta",
                                 std::to_string(5000 + i) + "#t#" + std::to_string(i) + tenKb);
                if (i % 33 == 0 && i / 33 < 300) {
                    stranger.Send(42, online::msgType::challengeWon, megabyte);
                    stranger.Flush();  // the stranger's own buffer is not the game's memory
                }
            }
            stranger.Flush();
            sent = true;
        });
        double longest = 0.0, peak = before;
        int frames = 0, quiet = 0;
        const auto deadline = Clock::now() + std::chrono::seconds(120);
        while (quiet < 30 && Clock::now() < deadline) {
            const auto start = Clock::now();
            ann.tg.Step();
            longest = std::max(
                longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            peak = std::max(peak, ResidentMegabytes());
            ++frames;
            const bool idle = sent && ann.agent->chatClient->queued() == 0;
            quiet = idle ? quiet + 1 : 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        flood.join();
        state.counters["longest_frame_ms"] = longest;
        state.counters["memory_growth_MB"] = peak - before;
        state.counters["frames"] = frames;
        state.counters["typed_lines_counted"] = ann.pref("unreadFrom99");
        state.counters["unread_public_lines"] =
            static_cast<double>(ann.agent->unReadMessages.size());
        state.counters["dropped_on_arrival"] =
            static_cast<double>(ann.agent->chatClient->droppedOnArrival());
        state.counters["still_connected"] = ann.agent->chatConnected ? 1 : 0;
    }
}
BENCHMARK(BM_StrangersFloodOneGame)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
