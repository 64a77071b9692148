// regatta-backend: a local stand-in of the game's HTTP backend, for tests and for playing on
// one machine. It listens on 127.0.0.1 only.
//
//   regatta-backend [--port N] [--db PATH] [--record] [--verbose] [--tournament-code CODE]
//                   [--time-limit SECONDS] [--min-time SECONDS] [--clock-scale FACTOR]
//                   [--no-guess-limits]
//
// --port 0 (the default) picks a free port. Once listening it prints
// "listening on 127.0.0.1:PORT" on stdout. --db defaults to backend.sqlite in the game's data
// folder; ":memory:" keeps nothing. --record keeps every request received and serves them on
// GET /__requests (DELETE clears them). The access code of the seeded invitation tournament
// comes from --tournament-code or REGATTA_BACKEND_TOURNAMENT_CODE. --time-limit is the
// longest race time a save may carry (900 seconds unless set), --min-time the shortest (60
// seconds unless set); --clock-scale is how many game seconds the racing games run per wall
// second (1 unless set): a real-time racer's time may not exceed the wall time since its
// start, times this factor, plus 30 seconds. --no-guess-limits lifts the limits on failed
// logins and access codes, for benchmarks and load tests that fail them on purpose. With
// REGATTA_SERVICES_REDIS_ADMIN_PASSWORD set, each login also issues the player's user on the
// chat and real-time broker (see BrokerUsers for the other variables).

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>

#include "BackendServer.h"
#include "Database.h"
#include "Schema.h"
#include "Seed.h"

namespace {

struct Options {
    int port = 0;
    std::string db;
    bool record = false;
    bool verbose = false;
    std::string tournamentCode;
    standin::Challenges::Fairness fairness;
    bool limitGuesses = true;
};

// A number of seconds or a factor from the command line, within [least, most].
bool ParseNumber(const char* text, double least, double most, double& out) {
    if (!text) return false;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text || *end || !(v >= least) || v > most) return false;
    out = v;
    return true;
}

std::string DefaultDatabase() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        return ":memory:";
    }
    std::filesystem::path folder = base / "regatta";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return (folder / "backend.sqlite").string();
}

int Usage() {
    std::fprintf(stderr,
                 "usage: regatta-backend [--port N] [--db PATH] [--record] [--verbose] "
                 "[--tournament-code CODE] [--time-limit SECONDS] [--min-time SECONDS] "
                 "[--clock-scale FACTOR] [--no-guess-limits]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (const char* code = std::getenv("REGATTA_BACKEND_TOURNAMENT_CODE")) o.tournamentCode = code;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--port") {
            const char* v = value();
            if (!v) return Usage();
            char* end = nullptr;
            long p = std::strtol(v, &end, 10);
            if (*end || p < 0 || p > 65535) return Usage();
            o.port = static_cast<int>(p);
        } else if (a == "--db") {
            const char* v = value();
            if (!v) return Usage();
            o.db = v;
        } else if (a == "--tournament-code") {
            const char* v = value();
            if (!v) return Usage();
            o.tournamentCode = v;
        } else if (a == "--time-limit") {
            if (!ParseNumber(value(), 0.001, 86400, o.fairness.timeLimit)) return Usage();
        } else if (a == "--min-time") {
            if (!ParseNumber(value(), 0, 86400, o.fairness.minTime)) return Usage();
        } else if (a == "--clock-scale") {
            if (!ParseNumber(value(), 0.001, 10000, o.fairness.clockScale)) return Usage();
        } else if (a == "--no-guess-limits") {
            o.limitGuesses = false;
        } else if (a == "--record") {
            o.record = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else {
            return Usage();
        }
    }
    if (o.db.empty()) o.db = DefaultDatabase();

    // The server's threads inherit this mask; one thread waits for the signals and stops it.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);
    // Every connection is a descriptor: allow as many as the system lets this process have.
    if (rlimit files{}; getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    try {
        standin::Database db(o.db);
        standin::Schema::Create(db);
        standin::Seed::Fill(db, {o.tournamentCode});

        std::shared_ptr<standin::BrokerUsers> broker;
        if (auto brokerOptions = standin::BrokerUsers::FromEnvironment()) {
            broker = std::make_shared<standin::BrokerUsers>(*brokerOptions);
            // Players write only through the broker's functions: no broker without them.
            if (std::string error; !broker->Start(error)) {
                std::fprintf(stderr, "regatta-backend: cannot prepare the broker: %s\n",
                             error.c_str());
                return 1;
            }
        }
        standin::BackendServer server(db,
                                      {o.record, o.verbose, o.fairness, o.limitGuesses, broker});
        int port = server.Bind(o.port);
        if (port <= 0) {
            std::fprintf(stderr, "regatta-backend: cannot listen on 127.0.0.1:%d\n", o.port);
            return 1;
        }
        std::thread waiter([&] {
            int sig = 0;
            sigwait(&stopSignals, &sig);
            server.Stop();
        });
        std::printf("listening on 127.0.0.1:%d\n", port);
        std::fflush(stdout);
        server.Listen();
        // Listen also ends on its own failure: wake the waiter so it can be joined.
        pthread_kill(waiter.native_handle(), SIGTERM);
        waiter.join();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "regatta-backend: %s\n", e.what());
        return 1;
    }
    return 0;
}
