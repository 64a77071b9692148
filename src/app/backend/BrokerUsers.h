#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "BrokerJanitor.h"
#include "BrokerLineRelay.h"
#include "platform/redis/RedisConnection.h"

namespace standin {

// The players' users on the chat and real-time broker. At each login the player's user
// (named by its service id) gets a fresh random secret and the rights of BrokerRules; logout
// disables it and account removal deletes it, and both close its open connections. The
// stand-in speaks to the broker as its admin user, whose credential comes from the
// environment and is never logged. Every broker call is bounded by a time-out; a broker that
// cannot be reached fails the call, never the login.
class BrokerUsers {
  public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 6379;
        std::string adminUser = "regatta-admin";
        std::string adminPassword;
        std::string chatAppId = "regatta";
        std::string realtimeAppId = "regatta";
        int timeoutMs = 2000;
    };
    // From REGATTA_SERVICES_REDIS_HOST, _PORT, _ADMIN_USER, _ADMIN_PASSWORD, REGATTA_CHAT_APP_ID
    // and REGATTA_REALTIME_APP_ID; nothing (no broker users) without an admin password.
    static std::optional<Options> FromEnvironment();

    explicit BrokerUsers(Options options);
    ~BrokerUsers();
    BrokerUsers(const BrokerUsers&) = delete;
    BrokerUsers& operator=(const BrokerUsers&) = delete;

    // The player's service id: "sail" followed by the backend user id.
    static std::string ServiceId(std::int64_t userId);

    // Loads (or replaces) the library of functions players write through (BrokerFunctions),
    // starts relaying the public channels' lines (BrokerLineRelay) and sweeping what players
    // write by hand (BrokerJanitor); false with the reason when the broker cannot be reached
    // or refuses.
    bool Start(std::string& error);

    // Creates or resets the player's user with a new secret; the secret, or nothing when the
    // broker refused or could not be reached.
    std::optional<std::string> Issue(std::int64_t userId);
    bool Disable(std::int64_t userId);
    bool Remove(std::int64_t userId);

  private:
    redis::Endpoint AdminEndpoint() const;
    // Runs one command on the admin connection; false, and a warning, on any failure.
    bool Run(const std::vector<std::string>& args);
    void Warn(const std::string& what) const;

    Options options_;
    std::mutex mutex_;
    redis::Connection admin_;
    std::unique_ptr<BrokerLineRelay> relay_;
    std::unique_ptr<BrokerJanitor> janitor_;
};

}  // namespace standin
