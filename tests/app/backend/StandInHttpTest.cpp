// The stand-in's HTTP layer against hostile clients: bodies and heads beyond their bounds,
// slow heads, many connections from one address, and a port that is already taken. The
// server's own memory is read from /proc.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/backend/RawConnection.h"
#include "app/backend/StandInApi.h"
#include "support/ChildProcess.h"
#include "support/StandInBackend.h"

namespace {

using standin_test::Api;
using standin_test::FormPost;
using standin_test::RawConnection;
using standin_test::Reply;

constexpr std::size_t kMiB = std::size_t{1} << 20;

// The peak resident memory of a process (VmHWM), in bytes.
std::size_t PeakMemory(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
    }
    return 0;
}

class StandInHttpTest : public ::testing::Test {
  protected:
    support::StandInBackend backend{support::StandInBackend::Options{false, false}};
    Api api{backend};
};

}  // namespace

// Eight clients upload 100 MB each at once: every body is refused on its declared length, or
// after the bound when it has none, and the connection closes. The server never holds more
// than a few bodies' bound.
TEST_F(StandInHttpTest, RefusedBodiesAreNeverRead) {
    const std::size_t before = PeakMemory(backend.pid());
    ASSERT_GT(before, 0u);
    const std::string declared =
        "Content-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: " +
        std::to_string(100 * kMiB) + "\r\n";
    const std::string heads[] = {
        "POST /api/v1/user/login HTTP/1.1\r\nHost: x\r\n" + declared + "\r\n",
        "POST /api/v1/user/login HTTP/1.1\r\nHost: x\r\n" + declared +
            "Expect: 100-continue\r\n\r\n",
        "POST /api/v1/nowhere HTTP/1.1\r\nHost: x\r\n" + declared + "\r\n",
        "POST /api/v1/user/login HTTP/1.1\r\nHost: x\r\nContent-Type: "
        "application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n\r\n",
    };
    std::vector<std::string> statuses(8);
    std::vector<std::size_t> sentBytes(8, 0);
    std::vector<std::thread> clients;
    for (int i = 0; i < 8; ++i) {
        clients.emplace_back([&, i] {
            RawConnection raw(backend.port());
            const std::string& head = heads[i % 4];
            const bool chunked = i % 4 == 3;
            raw.Send(head);
            // Push the body until the server has closed the connection.
            const std::string piece = chunked ? "100000\r\n" + std::string(1 << 20, 'a') + "\r\n"
                                              : std::string(1 << 20, 'a');
            for (int m = 0; m < 100; ++m) {
                if (!raw.Send(piece)) break;
                sentBytes[static_cast<std::size_t>(i)] += piece.size();
            }
            statuses[static_cast<std::size_t>(i)] = raw.StatusLine();
        });
    }
    for (auto& c : clients) c.join();
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(statuses[static_cast<std::size_t>(i)], "HTTP/1.1 413 Payload Too Large");
        // The kernel's buffers take some of a body before the close is seen; not 100 MB.
        EXPECT_LT(sentBytes[static_cast<std::size_t>(i)], 50 * kMiB);
    }
    EXPECT_LT(PeakMemory(backend.pid()), before + 64 * kMiB);
    // The server goes on.
    EXPECT_EQ(api.Post("user/recoverypassword", {{"email", "a@example.org"}}).code(), 200);
}

TEST_F(StandInHttpTest, HeadsAreBoundedAndAnsweredBeyond) {
    struct Case {
        const char* name;
        std::string request;
        const char* status;
    };
    auto get = [](const std::string& target, const std::string& fields = "") {
        return "GET " + target + " HTTP/1.1\r\nHost: x\r\n" + fields + "\r\n";
    };
    // "GET " + target + " HTTP/1.1" is the request line.
    const std::size_t lineRoom = 8192 - std::string("GET  HTTP/1.1").size();
    const std::string longPath = "/api/v1/" + std::string(lineRoom - 8, 'p');
    auto fields = [](std::size_t bytes) {
        // "Host: x\r\n" and the blank line are counted too.
        const std::size_t room = bytes - std::string("Host: x\r\nX-Pad: \r\n\r\n").size();
        return "X-Pad: " + std::string(room, 'f') + "\r\n";
    };
    const Case cases[] = {
        {"a request line of 8 KiB", get(longPath), "HTTP/1.1 404 Not Found"},
        {"a request line over 8 KiB", get(longPath + "p"), "HTTP/1.1 414 URI Too Long"},
        {"a request line of 1 MiB", get("/" + std::string(kMiB, 'p')), "HTTP/1.1 414 URI Too Long"},
        {"header fields of 16 KiB", get("/api/v1/x", fields(16384)), "HTTP/1.1 404 Not Found"},
        {"header fields over 16 KiB", get("/api/v1/x", fields(16385)),
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {"header fields of 1 MiB", get("/api/v1/x", fields(kMiB)),
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {"not HTTP", "\x16\x03\x01 hello\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"a bad declared length", "POST /api/v1/user/login HTTP/1.1\r\nContent-Length: 1x\r\n\r\n",
         "HTTP/1.1 400 Bad Request"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawConnection raw(backend.port());
        raw.Send(c.request);
        EXPECT_EQ(raw.StatusLine(), c.status);
    }
    const std::size_t before = PeakMemory(backend.pid());
    // An endless request line costs the server its bound, not its length.
    RawConnection endless(backend.port());
    endless.Send("GET /");
    std::size_t sent = 0;
    const std::string piece(kMiB, 'p');
    while (sent < 200 * kMiB && endless.Send(piece)) sent += piece.size();
    EXPECT_EQ(endless.StatusLine(), "HTTP/1.1 414 URI Too Long");
    EXPECT_LT(sent, 50 * kMiB);
    EXPECT_LT(PeakMemory(backend.pid()), before + 16 * kMiB);
}

// 300 clients that send their heads a byte at a time, every 4 s, from ten addresses: they cost
// no worker, a login goes through at once, and each is closed 10 s after its first byte
// whatever it sends meanwhile.
TEST_F(StandInHttpTest, SlowHeadsLockNobodyOutAndEndTenSecondsAfterTheirFirstByte) {
    api.Join("ann");
    std::vector<std::unique_ptr<RawConnection>> slow;
    std::vector<std::string> sources;
    for (int i = 0; i < 300; ++i) {
        sources.push_back("127.0.1." + std::to_string(1 + i % 10));
        slow.push_back(std::make_unique<RawConnection>(backend.port(), sources.back().c_str(), 30));
        ASSERT_TRUE(slow.back()->connected());
        slow.back()->Send("P");
    }
    const auto firstByte = std::chrono::steady_clock::now();
    std::atomic<bool> stop{false};
    std::thread trickle([&] {
        const std::string rest = "OST /api/v1/user/login HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        for (std::size_t at = 0; at < rest.size() && !stop; ++at) {
            for (int k = 0; k < 40 && !stop; ++k)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            for (auto& s : slow) s->Send(std::string(1, rest[at]));
        }
    });
    Reply login = api.Post("user/login", {{"email", "ann@example.org"}, {"password", "pw-ann"}});
    EXPECT_EQ(login.code(), 200) << "no login while slow heads hold connections";

    // Every slow connection is closed by the server, none before its head's time is up. The
    // wait is bounded by twice that time: a server that let them live fails, and soon.
    std::vector<pollfd> open;
    for (auto& c : slow) open.push_back({c->fd(), POLLIN, 0});
    std::size_t closed = 0;
    auto lastClose = firstByte;
    while (closed < open.size() &&
           std::chrono::steady_clock::now() < firstByte + std::chrono::seconds(20)) {
        if (::poll(open.data(), open.size(), 100) <= 0) continue;
        for (auto& p : open) {
            if (p.fd < 0 || p.revents == 0) continue;
            char buf[256];
            const ssize_t n = ::recv(p.fd, buf, sizeof buf, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno == ECONNRESET)) {
                p.fd = -1;
                ++closed;
                lastClose = std::chrono::steady_clock::now();
            }
        }
    }
    stop = true;
    trickle.join();
    EXPECT_EQ(closed, open.size());
    EXPECT_GE(lastClose - firstByte, std::chrono::seconds(9));
}

// One address holds at most 64 connections: the next is answered 503 and closed, while other
// addresses are served; a connection that goes frees its place.
TEST_F(StandInHttpTest, OneAddressHoldsABoundedNumberOfConnections) {
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 64; ++i) {
        held.push_back(std::make_unique<RawConnection>(backend.port(), "127.0.2.1"));
        ASSERT_TRUE(held.back()->connected());
    }
    // Each is in the server's count once it has been served a request.
    for (auto& h : held) {
        h->Send(FormPost("user/recoverypassword", "email=a%40example.org"));
        ASSERT_NE(h->Answer().find("HTTP/1.1 200 OK"), std::string::npos);
    }
    {
        RawConnection over(backend.port(), "127.0.2.1");
        EXPECT_EQ(over.StatusLine(), "HTTP/1.1 503 Service Unavailable");
        EXPECT_TRUE(over.Closed());
    }
    EXPECT_EQ(api.Post("user/recoverypassword", {{"email", "a@example.org"}}).code(), 200);
    held.pop_back();
    // The server sees the close at its next read; a new connection is counted after it.
    for (int attempt = 0; attempt < 100; ++attempt) {
        RawConnection again(backend.port(), "127.0.2.1");
        again.Send(FormPost("user/recoverypassword", "email=a%40example.org"));
        if (again.Answer().find("HTTP/1.1 200 OK") != std::string::npos) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "the freed place was not taken";
}

// A client that waits for leave to send its body gets it; one that sends two requests at
// once gets two answers in order.
TEST_F(StandInHttpTest, ContinueAndPipelinedRequests) {
    RawConnection raw(backend.port());
    const std::string body = "email=a%40example.org";
    raw.Send(
        "POST /api/v1/user/recoverypassword HTTP/1.1\r\nHost: x\r\nContent-Type: "
        "application/x-www-form-urlencoded\r\nExpect: 100-continue\r\nContent-Length: " +
        std::to_string(body.size()) + "\r\n\r\n");
    EXPECT_EQ(raw.StatusLine(), "HTTP/1.1 100 Continue");
    raw.Answer();  // the interim answer's head
    raw.Send(body);
    const std::string continued = raw.Answer();
    EXPECT_NE(continued.find("HTTP/1.1 200 OK"), std::string::npos) << continued;

    RawConnection pipelined(backend.port());
    pipelined.Send(FormPost("user/recoverypassword", body) + FormPost("nowhere", body));
    EXPECT_EQ(pipelined.StatusLine(), "HTTP/1.1 200 OK");
    pipelined.Answer();
    EXPECT_EQ(pipelined.StatusLine(), "HTTP/1.1 404 Not Found");
}

// A second stand-in on a port that one already holds says so and ends, instead of sharing it.
TEST_F(StandInHttpTest, ATakenPortIsAnError) {
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    support::ChildProcess second;
    ASSERT_TRUE(second.Start({support::StandInBackend::Program(), "--port",
                              std::to_string(backend.port()), "--db", ":memory:"},
                             fds[1]));
    ::close(fds[1]);
    std::string out;
    char buf[256];
    pollfd p{fds[0], POLLIN, 0};
    // Until the program ends (its end closes the pipe); the wait is only a guard.
    while (::poll(&p, 1, 20000) > 0) {
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    EXPECT_EQ(out.find("listening"), std::string::npos) << out;
    for (int i = 0; i < 200 && !second.Exited(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(second.Exited());
    EXPECT_EQ(api.Post("user/recoverypassword", {{"email", "a@example.org"}}).code(), 200);
}
