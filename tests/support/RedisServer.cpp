/*
 * Launches a redis-server as a child process on a free loopback port; the constructor returns only
 * once the server answers PING and has the broker functions loaded. A launch that ends early or
 * runs out of time is tried again on a new port, while a refused function load throws at once.
 * With access control the passwords go through a config file and the connections made here log in
 * as the admin; without it a line relay is started as well, and the destructor stops it before the
 * server.
 */
#include "support/RedisServer.h"

#include <arpa/inet.h>
#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "app/backend/BrokerFunctions.h"
#include "app/backend/BrokerLineRelay.h"

namespace support {

namespace {
// Guards against a hung start; the tests do not rely on it.
constexpr int kStartLimitMs = 10000;
constexpr int kAttempts = 5;  // another process may take the free port first

std::string RandomPassword() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device device;
    std::string out;
    for (int i = 0; i < 32; ++i) out += kDigits[device() % 16];
    return out;
}
}  // namespace

// Binding to port 0 lets the kernel pick a port, which getsockname then reads back. The socket is
// closed before returning, so the port is not reserved and the caller must be ready to find it
// taken.
int FreeLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot find a free loopback port");
    }
    ::close(fd);
    return ntohs(addr.sin_port);
}

bool RedisServer::Available() {
    return ::access(kProgram, X_OK) == 0;
}

RedisServer::RedisServer() : RedisServer(Options{}) {}

RedisServer::RedisServer(Options options) : options_(options) {
    if (options_.accessControl) {
        adminPassword_ = RandomPassword();
        defaultPassword_ = RandomPassword();
    }
    if (!Available()) throw std::runtime_error(std::string("redis-server not found: ") + kProgram);
    for (int i = 0; i < kAttempts; ++i) {
        if (Launch(FreeLoopbackPort())) return;
    }
    throw std::runtime_error("redis-server did not start; see " +
                             (folder_.path() / "redis.log").string());
}

RedisServer::~RedisServer() {
    if (relay_) relay_->Stop();
    Stop();
}

bool RedisServer::Launch(int port) {
    const std::string portText = std::to_string(port);
    const std::string dir = folder_.path().string();
    const std::string log = (folder_.path() / "redis.log").string();
    // Staying in the foreground keeps the server itself as the direct child, which process_ needs
    // to notice its end and to signal it.
    std::vector<std::string> args = {
        kProgram, "--port", portText, "--bind",    "127.0.0.1", "--save",      "",  "--appendonly",
        "no",     "--dir",  dir,      "--logfile", log,         "--daemonize", "no"};
    // The broker's bounds, as the README configures them (a smaller memory for the tests).
    const std::vector<std::string> bounds = {"--maxmemory",
                                             std::to_string(kMaxMemoryBytes),
                                             "--maxmemory-policy",
                                             "noeviction",
                                             "--client-output-buffer-limit",
                                             "pubsub 8mb 2mb 60",
                                             "--proto-max-bulk-len",
                                             "2mb",
                                             "--client-query-buffer-limit",
                                             "4mb"};
    args.insert(args.end(), bounds.begin(), bounds.end());
    if (options_.accessControl) {
        // The passwords go in a file of the server's folder, not on its command line.
        const auto conf = folder_.path() / "access.conf";
        std::ofstream out(conf);
        // requirepass covers the default user; the admin's rule turns that user on with its
        // password and opens all keys, channels and commands.
        out << "requirepass " << defaultPassword_ << "\n"
            << "user " << kAdminUser << " on >" << adminPassword_ << " ~* &* +@all\n";
        out.close();
        std::filesystem::permissions(
            conf, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        // redis-server takes a config file only as its first argument, before the options.
        args.insert(args.begin() + 1, conf.string());
    }
    if (!process_.Start(args)) throw std::runtime_error("fork failed");
    port_ = port;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartLimitMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (process_.Exited()) return false;  // the port was taken
        // LoadFunctions gives true or throws, so from here on no other port is tried.
        if (AnswersPing()) return LoadFunctions();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Stop();
    return false;
}

bool RedisServer::AnswersPing() const {
    timeval tv{1, 0};
    redisContext* c = redisConnectWithTimeout(host_.c_str(), port_, tv);
    // A failed connect usually still returns a context, with err set, and that has to be freed
    // too.
    if (!c || c->err) {
        if (c) redisFree(c);
        return false;
    }
    if (options_.accessControl) {
        auto* auth = static_cast<redisReply*>(
            redisCommand(c, "AUTH %s %s", kAdminUser, adminPassword_.c_str()));
        const bool ok = auth && auth->type == REDIS_REPLY_STATUS;
        if (auth) freeReplyObject(auth);
        if (!ok) {
            redisFree(c);
            return false;
        }
    }
    auto* r = static_cast<redisReply*>(redisCommand(c, "PING"));
    // An error reply, such as the one a server gives while loading its data, counts as not ready
    // yet.
    const bool pong = r && r->type == REDIS_REPLY_STATUS && std::string(r->str) == "PONG";
    if (r) freeReplyObject(r);
    redisFree(c);
    return pong;
}

// The functions the players write through, as the stand-in backend loads them at its start
// (which loads them again, for the brokers it manages).
bool RedisServer::LoadFunctions() {
    redis::Connection admin(
        {host_, port_, options_.accessControl ? kAdminUser : "", adminPassword_, 2000});
    std::string error;
    if (standin::BrokerFunctions::Load(admin, error)) {
        if (options_.accessControl) return true;  // the stand-in that manages it relays
        relay_ = std::make_unique<standin::BrokerLineRelay>(
            standin::BrokerLineRelay::Options{{host_, port_, "", "", 2000}, ""});
        // A relay that fails to start falls through to the same stop and throw as a refused load.
        if (relay_->Start(error)) return true;
    }
    Stop();
    throw std::runtime_error("redis-server refused the broker functions: " + error);
}

// Leaves port_ and the relay as they are, so a test still knows the address that went dead.
void RedisServer::Stop() {
    process_.Stop();
}

}  // namespace support
