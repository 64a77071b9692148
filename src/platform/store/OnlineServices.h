#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Game;
}

namespace store {

// The platform's online services, which the store needs initialised first. Initialize returns
// at once; the outcome comes at the next pump. Locally the initialisation succeeds unless a
// failure was asked for (tests).
class OnlineServices {
  public:
    enum class State { NotStarted, Initializing, Initialized, Failed };

    explicit OnlineServices(engine::Game& game);
    ~OnlineServices();
    OnlineServices(const OnlineServices&) = delete;
    OnlineServices& operator=(const OnlineServices&) = delete;

    // A second call while initialising or initialised does nothing.
    void Initialize(const std::string& environment = "production");
    State state() const { return state_; }
    const std::string& environment() const { return environment_; }
    const std::string& failure() const { return failure_; }

    // The next initialisation fails with this message.
    void FailNextInitialization(std::string message) { failNext_ = std::move(message); }

  private:
    void Pump();
    engine::Game& game_;
    std::uint64_t pumpId_ = 0;
    State state_ = State::NotStarted;
    std::string environment_;
    std::string failure_;
    std::optional<std::string> failNext_;
};

}  // namespace store
