#pragma once

#include <memory>
#include <string>

#include "support/RedisServer.h"
#include "support/StandInBackend.h"

namespace support {

// A redis-server with access control on and a stand-in backend that manages its players'
// users: each registered and logged-in player gets a broker user named by its service id and
// the secret the login answer carries.
class BrokerWithUsers {
  public:
    static constexpr const char* kAppId = "regatta";

    struct Player {
        int id = 0;
        std::string serviceId;  // "sail" followed by the id
        std::string token;      // the backend's bearer token
        std::string secret;     // the broker secret of the last login
    };

    BrokerWithUsers();

    RedisServer& redis() { return *redis_; }
    StandInBackend& backend() { return *backend_; }

    // Registers the player (once) and logs it in; the player's secret is that login's.
    Player Login(const std::string& nick);
    // The backend's logout and account removal; true when the backend answered code 200.
    bool Logout(const Player& player);
    bool RemoveAccount(const Player& player);

  private:
    std::unique_ptr<RedisServer> redis_;
    std::unique_ptr<StandInBackend> backend_;
};

}  // namespace support
