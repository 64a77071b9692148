#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <thread>

#include "platform/redis/RedisConnection.h"
#include "platform/redis/RedisSubscriber.h"
#include "platform/redis/WakePipe.h"

namespace standin {

// The public channels' lines go through the backend: a player's line function publishes the
// line on the player's own submit channel (chat:<app>:submit:<player>, which only the backend
// hears), and the relay, as the broker's admin, numbers it with the channel's counter, keeps
// it in the writer's past lines and the channel's index of writers, and publishes it where the
// games listen (BrokerFunctions' regatta_v1_chat_archive). So only the backend writes what a
// channel's players share, and the numbers a line carries are the backend's.
//
// What it takes is bounded: a line of a valid channel and writer, at most the largest a game
// sends, and at most kLinesPerSecond per writer (a burst of kBurst); the rest is dropped and
// counted. A lost broker is reconnected with a growing delay, and the broker functions are
// loaded again first (a broker that restarts without persistence has lost them); Stop ends it
// within the connection's time-out.
class BrokerLineRelay {
  public:
    struct Options {
        redis::Endpoint broker;             // as its admin
        std::string chatAppId = "regatta";  // empty: every application on the broker
    };
    static constexpr double kLinesPerSecond = 20;
    static constexpr double kBurst = 200;

    explicit BrokerLineRelay(Options options);
    ~BrokerLineRelay();  // stops
    BrokerLineRelay(const BrokerLineRelay&) = delete;
    BrokerLineRelay& operator=(const BrokerLineRelay&) = delete;

    // Starts the thread once the relay listens; false with the reason when the broker cannot
    // be reached then (nothing is started).
    bool Start(std::string& error);
    void Stop();

    std::uint64_t relayed() const { return relayed_; }
    std::uint64_t dropped() const { return dropped_; }

  private:
    using Clock = std::chrono::steady_clock;
    struct Bucket {
        double tokens = kBurst;
        Clock::time_point last{};
    };

    void Run();
    void OnSubmitted(const std::string& channel, const std::string& payload);
    bool Allow(const std::string& writer);
    void Warn(const std::string& what) const;

    const Options options_;
    const std::string pattern_;  // the submit channels listened to
    redis::Subscriber subscriber_;
    redis::Connection admin_;
    std::thread thread_;
    redis::WakePipe wake_;
    std::atomic<bool> stop_{false};
    std::atomic<std::uint64_t> relayed_{0};
    std::atomic<std::uint64_t> dropped_{0};
    std::map<std::string, Bucket> buckets_;  // thread only; idle writers are forgotten
    Clock::time_point nextSweep_{};
};

}  // namespace standin
