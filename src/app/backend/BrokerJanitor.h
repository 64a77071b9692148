#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/redis/RedisConnection.h"
#include "platform/redis/WakePipe.h"

namespace standin {

// Every key the broker functions create expires, but a function runs with its caller's rights,
// so a player could write the same kinds of key by hand, without an expiry. The janitor walks
// the broker's key space as its admin, a bounded step at a time (BrokerFunctions'
// regatta_v1_sweep), and gives each such key the longest life a room has: nothing a player
// writes outside the functions stays for good. A broker it cannot reach is tried again on the
// next round; Stop ends it within the connection's time-out.
class BrokerJanitor {
  public:
    struct Options {
        redis::Endpoint broker;                  // as its admin
        std::chrono::milliseconds round{10000};  // from one walk's start to the next
        std::chrono::milliseconds pause{20};     // between the steps of a walk
        int keysPerStep = 1000;
        std::chrono::milliseconds ttl{600000};
    };

    explicit BrokerJanitor(Options options);
    ~BrokerJanitor();  // stops
    BrokerJanitor(const BrokerJanitor&) = delete;
    BrokerJanitor& operator=(const BrokerJanitor&) = delete;

    bool Start(std::string& error);
    void Stop();

  private:
    void Run();
    // Waits up to `ms`, or less when stopped; false once stopped.
    bool Wait(std::chrono::milliseconds ms);

    const Options options_;
    redis::Connection admin_;
    std::thread thread_;
    redis::WakePipe wake_;
    std::atomic<bool> stop_{false};
};

}  // namespace standin
