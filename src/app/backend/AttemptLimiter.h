#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace standin {

// Failed guesses (passwords, access codes) counted per key, such as an account or a client
// address: a key with too many failures within a window is locked out until the window ends.
// Safe to use from any thread; it holds at most a bounded number of keys.
class AttemptLimiter {
  public:
    using Clock = std::chrono::steady_clock;

    AttemptLimiter(int maxFailures, Clock::duration window, std::size_t maxKeys = 16384)
        : maxFailures_(maxFailures), window_(window), maxKeys_(maxKeys) {}

    bool Locked(const std::string& key, Clock::time_point now = Clock::now());
    void Failed(const std::string& key, Clock::time_point now = Clock::now());
    // A success forgets the key's failures.
    void Succeeded(const std::string& key);

  private:
    struct Entry {
        int failures = 0;
        Clock::time_point since;
    };
    void DropExpired(Clock::time_point now);

    const int maxFailures_;
    const Clock::duration window_;
    const std::size_t maxKeys_;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace standin
