#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TestGame.h"

namespace support {

// Starts the built regatta-backend program on a free loopback port with a database in a
// temporary folder, records what it receives, and stops it when destroyed. The constructor
// throws when the program cannot be started.
class StandInBackend {
  public:
    // Access code of the seeded tournament that needs one ("Club Trophy").
    static constexpr const char* kTournamentCode = "regatta-test-code";

    struct Options {
        bool record = true;  // serve the received requests on /__requests
        bool verbose = false;
        // Game seconds per wall second of the games racing on it (--clock-scale): tests that
        // run a real-time race on a stepped clock set it.
        double clockScale = 1;
        double minTime = 60;       // the shortest race time a save may carry (--min-time)
        bool limitGuesses = true;  // off: --no-guess-limits, for benchmarks that guess
    };

    // One request as the backend received it.
    struct Received {
        std::string method;
        std::string path;
        std::string query;
        std::vector<std::pair<std::string, std::string>> fields;  // form fields, in order
        bool authorization = false;
        std::vector<std::string> fieldNames() const;
    };

    StandInBackend();
    explicit StandInBackend(Options options);
    // With environment entries ("NAME=value") for the program, such as its broker settings.
    StandInBackend(Options options, std::vector<std::string> environment);
    ~StandInBackend();
    StandInBackend(const StandInBackend&) = delete;
    StandInBackend& operator=(const StandInBackend&) = delete;

    // "http://127.0.0.1:PORT", the base address the game puts in front of "/api/v1/...".
    const std::string& baseUrl() const { return baseUrl_; }
    int port() const { return port_; }
    // The built regatta-backend program.
    static std::string Program();
    // The program's process, for tests that read its memory.
    pid_t pid() const { return process_.pid(); }
    std::string databasePath() const { return (folder_.path() / "backend.sqlite").string(); }

    // Stops the program and starts it again on the same database (on another port), as a
    // newer build would find the file.
    void Restart();

    // Runs SQL on the database file behind the server's back, as an older build or a damaged
    // file could have left it; throws when it fails.
    void Execute(const std::string& sql) const;

    // Every request received so far, in order (empty without recording).
    std::vector<Received> requests() const;
    void ClearRequests();

  private:
    void Start();
    void Stop();

    Options options_;
    std::vector<std::string> environment_;
    TempFolder folder_;
    ChildProcess process_;
    int stdoutFd_ = -1;
    int port_ = 0;
    std::string baseUrl_;
};

}  // namespace support
