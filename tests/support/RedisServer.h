#pragma once

#include <memory>
#include <string>

#include "support/ChildProcess.h"
#include "support/TestGame.h"

namespace standin {
class BrokerLineRelay;
}

namespace support {

// A private redis-server on a free loopback port, without persistence, for the tests of the
// networked services; stopped when destroyed (and with the test process, should that die).
// The constructor throws when the server cannot be started; use REDIS_SERVER_OR_SKIP where
// the binary may be missing.
class RedisServer {
  public:
    static constexpr const char* kProgram = "/usr/bin/redis-server";
    static bool Available();

    // With access control on, the broker's default user has a password and an admin user has
    // every right; both passwords are fresh random texts of this server.
    struct Options {
        bool accessControl = false;
    };
    static constexpr const char* kAdminUser = "regatta-admin";
    // The server's maxmemory (policy noeviction); pub/sub output buffers and request arguments
    // are bounded as in the README's configuration, and the broker functions are loaded.
    // Without access control the server also gets the stand-in's relay of the public lines, for
    // every application (with it, the stand-in that manages the broker relays them).
    static constexpr long long kMaxMemoryBytes = 64ll * 1024 * 1024;

    RedisServer();
    explicit RedisServer(Options options);
    ~RedisServer();
    RedisServer(const RedisServer&) = delete;
    RedisServer& operator=(const RedisServer&) = delete;

    const std::string& host() const { return host_; }
    int port() const { return port_; }
    bool running() const { return process_.running(); }
    bool accessControl() const { return options_.accessControl; }
    // Empty without access control.
    const std::string& adminPassword() const { return adminPassword_; }
    const std::string& defaultPassword() const { return defaultPassword_; }
    // Ends the server now (to test a lost connection).
    void Stop();

  private:
    bool Launch(int port);
    bool AnswersPing() const;
    bool LoadFunctions();

    Options options_;
    std::string adminPassword_;
    std::string defaultPassword_;
    TempFolder folder_;
    std::string host_ = "127.0.0.1";
    ChildProcess process_;
    int port_ = 0;
    std::unique_ptr<standin::BrokerLineRelay> relay_;
};

// A loopback port nothing listens on at the time of the call.
int FreeLoopbackPort();

}  // namespace support

// Skips the current test when redis-server is not installed (scripts/setup.sh installs it).
#define REDIS_SERVER_OR_SKIP()                                                                   \
    do {                                                                                         \
        if (!::support::RedisServer::Available())                                                \
            GTEST_SKIP() << "redis-server not installed at " << ::support::RedisServer::kProgram \
                         << " (scripts/setup.sh installs it)";                                   \
    } while (0)
