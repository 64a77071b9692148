/*
 * Runs the backend program as a child and learns its port from the line it prints on a pipe. Start
 * builds the command line, waits for that line and fills port_ and baseUrl_; the HTTP calls here
 * use the port. Stop ends the process and closes the pipe. The database lies in folder_, which
 * outlives the process, so Restart finds the same data. Execute goes to that file through SQLite,
 * without asking the program.
 */
#include "support/StandInBackend.h"

#include <fcntl.h>
#include <httplib.h>
#include <poll.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <locale>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace support {

namespace {

// How long start-up may take before the fixture gives up (a guard against a
// hung test, not a timing the tests rely on).
constexpr int kStartLimitMs = 30000;

}  // namespace

std::string StandInBackend::Program() {
    return std::string(REGATTA_BUILD_DIR) + "/src/app/regatta-backend";
}

std::vector<std::string> StandInBackend::Received::fieldNames() const {
    std::vector<std::string> names;
    for (const auto& f : fields) names.push_back(f.first);
    return names;
}

StandInBackend::StandInBackend() : StandInBackend(Options{}) {}

StandInBackend::StandInBackend(Options options) : StandInBackend(options, {}) {}

StandInBackend::StandInBackend(Options options, std::vector<std::string> environment)
    : options_(options), environment_(std::move(environment)) {
    Start();
}

void StandInBackend::Restart() {
    Stop();
    // Start takes a port above 0 as success, so the old one must go, or a restart that printed no
    // port would pass with it.
    port_ = 0;
    Start();
}

void StandInBackend::Start() {
    const std::string program = Program();
    if (!std::filesystem::exists(program)) {
        throw std::runtime_error("regatta-backend not built: " + program);
    }
    std::vector<std::string> args = {
        program, "--port", "0", "--db", databasePath(), "--tournament-code", kTournamentCode};
    if (options_.record) args.push_back("--record");
    if (options_.verbose) args.push_back("--verbose");
    // The classic locale keeps a point as the decimal sign whatever the global locale is: 2.5
    // gives "2.5", not "2,5". Six significant digits are kept.
    auto number = [](double v) {
        std::ostringstream text;
        text.imbue(std::locale::classic());
        text << v;
        return text.str();
    };
    if (options_.clockScale != 1) {
        args.insert(args.end(), {"--clock-scale", number(options_.clockScale)});
    }
    if (options_.minTime != 60) args.insert(args.end(), {"--min-time", number(options_.minTime)});
    if (!options_.limitGuesses) args.push_back("--no-guess-limits");
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    if (!process_.Start(args, fds[1], environment_)) {
        ::close(fds[0]);
        ::close(fds[1]);
        throw std::runtime_error("fork failed");
    }
    ::close(fds[1]);
    stdoutFd_ = fds[0];

    // Wait for "listening on 127.0.0.1:PORT".
    std::string line;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartLimitMs);
    // The line may arrive in pieces, so reads are gathered until a newline. With this side's write
    // end closed, a program that dies ends the pipe, and read returns 0 instead of waiting out the
    // limit.
    while (line.find('\n') == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        pollfd p{stdoutFd_, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) break;
        char buf[256];
        ssize_t n = ::read(stdoutFd_, buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<std::size_t>(n));
    }
    const std::string prefix = "listening on 127.0.0.1:";
    auto at = line.find(prefix);
    if (at != std::string::npos) port_ = std::atoi(line.c_str() + at + prefix.size());
    if (port_ <= 0) {
        Stop();
        throw std::runtime_error("regatta-backend did not start: " + line);
    }
    baseUrl_ = "http://127.0.0.1:" + std::to_string(port_);
}

StandInBackend::~StandInBackend() {
    Stop();
}

void StandInBackend::Stop() {
    // The read end is closed last, so the program does not write to a pipe without a reader while
    // it shuts down.
    process_.Stop();
    if (stdoutFd_ >= 0) {
        ::close(stdoutFd_);
        stdoutFd_ = -1;
    }
}

std::vector<StandInBackend::Received> StandInBackend::requests() const {
    httplib::Client client("127.0.0.1", port_);
    auto res = client.Get("/__requests");
    if (!res || res->status != 200) return {};
    std::vector<Received> out;
    for (const auto& e : nlohmann::json::parse(res->body)) {
        Received r;
        r.method = e.value("method", "");
        r.path = e.value("path", "");
        r.query = e.value("query", "");
        r.authorization = e.value("authorization", false);
        for (const auto& f : e["fields"]) r.fields.emplace_back(f[0], f[1]);
        out.push_back(std::move(r));
    }
    return out;
}

void StandInBackend::Execute(const std::string& sql) const {
    sqlite3* db = nullptr;
    if (sqlite3_open(databasePath().c_str(), &db) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it must be closed.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + databasePath());
    }
    // Waits up to 5 seconds for a lock the running program may hold, rather than failing at once.
    sqlite3_busy_timeout(db, 5000);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // Copied before sqlite3_free releases the text; error stays null when the SQL succeeded.
    const std::string why = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("SQL failed: " + why);
}

void StandInBackend::ClearRequests() {
    httplib::Client client("127.0.0.1", port_);
    client.Delete("/__requests");
}

}  // namespace support
