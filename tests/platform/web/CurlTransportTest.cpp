#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "platform/web/CurlTransport.h"
#include "platform/web/SilentSocket.h"

namespace {

// What the test server saw of the last request.
struct Seen {
    std::string method;
    std::string path;
    std::string query;
    std::string body;
    std::string contentType;
    std::string authorization;
    std::multimap<std::string, std::string> params;
    bool hasContentLength = false;
    std::string contentLength;
};

// A small HTTP server on a free loopback port, run on its own thread.
class EchoServer {
  public:
    EchoServer() {
        auto record = [this](const httplib::Request& req) {
            std::lock_guard lock(mutex_);
            seen_.method = req.method;
            seen_.path = req.path;
            auto q = req.target.find('?');
            seen_.query = q == std::string::npos ? "" : req.target.substr(q + 1);
            seen_.body = req.body;
            seen_.contentType = req.get_header_value("Content-Type");
            seen_.authorization = req.get_header_value("Authorization");
            seen_.params = {req.params.begin(), req.params.end()};
            seen_.hasContentLength = req.has_header("Content-Length");
            seen_.contentLength = req.get_header_value("Content-Length");
        };
        auto echo = [record](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_header("X-Echo-Method", req.method);
            res.set_content("echo:" + req.body, "text/plain");
        };
        server_.Get("/echo", echo);
        server_.Post("/echo", echo);
        server_.Delete("/echo", echo);
        server_.Get("/fail", [record](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.status = 503;
            res.set_content("{\"error\":\"down\"}", "application/json");
        });
        server_.Get("/big", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'), "text/plain");
        });
        server_.Get("/moved", [record](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_redirect("/echo?from=moved");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() is ignored until the server runs.
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~EchoServer() {
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    Seen seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    Seen seen_;
};

// Polls until the request ends; the cap only guards against a hung test.
void Await(web::CurlTransport& transport, const web::RequestHandle& handle) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!handle.Done() && std::chrono::steady_clock::now() < deadline) {
        transport.WaitForActivity(10);
        transport.Poll();
    }
    ASSERT_TRUE(handle.Done());
}

class CurlTransportTest : public ::testing::Test {
  protected:
    EchoServer server;
    web::CurlTransport transport;
};

TEST_F(CurlTransportTest, GetSendsLiteralQueryAndHeadersAndReadsTheAnswer) {
    auto h = transport.Send(web::Request::Get(server.url("/echo?type=&idTournament=7"),
                                              {{"Authorization", "Bearer abc"}}));
    EXPECT_FALSE(h.Done());
    Await(transport, h);
    const auto& r = h.response();
    ASSERT_EQ(r.state, web::ResponseState::Completed);
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(r.succeeded());
    EXPECT_EQ(r.body, "echo:");
    ASSERT_NE(r.header("x-echo-method"), nullptr);
    EXPECT_EQ(*r.header("X-ECHO-METHOD"), "GET");
    auto seen = server.seen();
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.query, "type=&idTournament=7");
    EXPECT_EQ(seen.authorization, "Bearer abc");
    EXPECT_EQ(transport.inFlight(), 0u);
}

TEST_F(CurlTransportTest, PostSendsEncodedFormInOrderWithEmptyValues) {
    const std::string tricky = "a+b/c=d&e \xC3\xA9";  // "+/=&é" and a blank
    auto h = transport.Send(web::Request::Post(
        server.url("/echo"), {{"zeta", "1"}, {"path", tricky}, {"codeAccess", ""}, {"alpha", "2"}},
        {{"Authorization", "Bearer t"}}));
    Await(transport, h);
    ASSERT_TRUE(h.response().succeeded());
    auto seen = server.seen();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(seen.body, "zeta=1&path=a%2Bb%2Fc%3Dd%26e%20%C3%A9&codeAccess=&alpha=2");
    // The server's own form decoder gets the values back intact.
    auto path = seen.params.find("path");
    ASSERT_NE(path, seen.params.end());
    EXPECT_EQ(path->second, tricky);
    ASSERT_EQ(seen.params.count("codeAccess"), 1u);
    EXPECT_EQ(seen.params.find("codeAccess")->second, "");
    EXPECT_EQ(seen.authorization, "Bearer t");
}

TEST_F(CurlTransportTest, EmptyFormIsStillAPostWithAnEmptyBody) {
    auto h = transport.Send(web::Request::Post(server.url("/echo"), {}));
    Await(transport, h);
    ASSERT_TRUE(h.response().succeeded());
    auto seen = server.seen();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, "");
    EXPECT_EQ(seen.contentLength, "0");
    EXPECT_EQ(h.response().body, "echo:");
}

TEST_F(CurlTransportTest, DeleteSendsNoBody) {
    auto h = transport.Send(web::Request::Delete(server.url("/echo"), {{"Authorization", "x y"}}));
    Await(transport, h);
    ASSERT_TRUE(h.response().succeeded());
    auto seen = server.seen();
    EXPECT_EQ(seen.method, "DELETE");
    EXPECT_EQ(seen.body, "");
    EXPECT_EQ(seen.authorization, "x y");
    EXPECT_EQ(*h.response().header("X-Echo-Method"), "DELETE");
}

TEST_F(CurlTransportTest, ErrorStatusIsACompletedAnswerWithItsBody) {
    auto h = transport.Send(web::Request::Get(server.url("/fail")));
    Await(transport, h);
    const auto& r = h.response();
    EXPECT_EQ(r.state, web::ResponseState::Completed);
    EXPECT_EQ(r.status, 503);
    EXPECT_TRUE(r.httpError());
    EXPECT_FALSE(r.succeeded());
    EXPECT_FALSE(r.transportFailed());
    EXPECT_EQ(r.body, "{\"error\":\"down\"}");
}

TEST_F(CurlTransportTest, RedirectIsFollowedAndOnlyTheFinalAnswerIsKept) {
    auto h = transport.Send(web::Request::Get(server.url("/moved")));
    Await(transport, h);
    ASSERT_TRUE(h.response().succeeded());
    EXPECT_EQ(h.response().status, 200);
    EXPECT_EQ(h.response().header("Location"), nullptr);
    EXPECT_EQ(server.seen().query, "from=moved");
}

TEST_F(CurlTransportTest, SeveralRequestsInFlightEndIndependently) {
    auto a = transport.Send(web::Request::Get(server.url("/echo?n=1")));
    auto b = transport.Send(web::Request::Get(server.url("/fail")));
    EXPECT_EQ(transport.inFlight(), 2u);
    Await(transport, a);
    Await(transport, b);
    EXPECT_EQ(a.response().status, 200);
    EXPECT_EQ(b.response().status, 503);
}

TEST_F(CurlTransportTest, AnswerOverTheSizeLimitIsATransportFailure) {
    transport.maxAnswerBytes = 20000;  // headers included
    auto fits = transport.Send(web::Request::Get(server.url("/big?n=10000")));
    auto over = transport.Send(web::Request::Get(server.url("/big?n=50000")));
    Await(transport, fits);
    Await(transport, over);
    ASSERT_TRUE(fits.response().succeeded());
    EXPECT_EQ(fits.response().body.size(), 10000u);
    EXPECT_TRUE(over.response().transportFailed());
    EXPECT_NE(over.response().error.find("larger than"), std::string::npos);
    EXPECT_EQ(transport.inFlight(), 0u);
}

TEST(CurlTransportFailure, ConnectionRefusedIsATransportFailure) {
    // A bound socket that never listens refuses connections, and no one else can take it.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x";

    web::CurlTransport transport;
    auto h = transport.Send(web::Request::Post(url, {{"password", "secret"}}));
    EXPECT_FALSE(h.Done());
    Await(transport, h);
    ::close(fd);
    const auto& r = h.response();
    EXPECT_EQ(r.state, web::ResponseState::Failed);
    EXPECT_TRUE(r.transportFailed());
    EXPECT_FALSE(r.httpError());
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
}

TEST(CurlTransportFailure, MalformedUrlFailsOnALaterPoll) {
    web::CurlTransport transport;
    auto h = transport.Send(web::Request::Get("notascheme://"));
    EXPECT_FALSE(h.Done());
    Await(transport, h);
    EXPECT_TRUE(h.response().transportFailed());
}

TEST_F(CurlTransportTest, CancelEndsTheRequestAndThePollDropsIt) {
    auto h = transport.Send(web::Request::Get(server.url("/echo")));
    h.Cancel();
    EXPECT_TRUE(h.Done());
    EXPECT_TRUE(h.response().transportFailed());
    transport.Poll();
    EXPECT_EQ(transport.inFlight(), 0u);
}

}  // namespace

// A server that accepts and stays silent fails the request once nothing has moved for the
// stall limit; one that answers slowly but steadily is waited for, however long it takes.
TEST(CurlTransportStall, SilentServerFailsAfterTheStallLimitSlowServerIsWaitedFor) {
    web::CurlTransport transport;
    transport.stallLimit = std::chrono::seconds(2);

    web_test::SilentSocket silent;
    ASSERT_NE(silent.port(), 0);
    auto stalled = transport.Send(web::Request::Get(silent.url("/x")));

    // Answers at once, then sends the body in pieces, 2 bytes every 200 ms: twice the stall
    // limit in all (a limit of 2 s, since the transfer's speed is measured over whole seconds).
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 4), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    std::thread slow([fd] {
        int c = ::accept(fd, nullptr, nullptr);
        if (c < 0) return;
        char buf[4096];
        (void)::recv(c, buf, sizeof buf, 0);
        const std::string head =
            "HTTP/1.1 200 OK\r\nContent-Length: 40\r\nConnection: close\r\n\r\n";
        (void)::send(c, head.data(), head.size(), MSG_NOSIGNAL);
        const std::string body = "a slow body but one that is still moving";
        for (std::size_t at = 0; at < body.size(); at += 2) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            (void)::send(c, body.data() + at, 2, MSG_NOSIGNAL);
        }
        ::close(c);
    });
    auto moving = transport.Send(
        web::Request::Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/y"));

    // Bounded by time, not by turns: a wait for activity may return at once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(stalled.Done() && moving.Done()) && std::chrono::steady_clock::now() < deadline) {
        transport.WaitForActivity(10);
        transport.Poll();
    }
    slow.join();
    ::close(fd);
    ASSERT_TRUE(stalled.Done());
    EXPECT_TRUE(stalled.response().transportFailed());
    ASSERT_TRUE(moving.Done());
    EXPECT_TRUE(moving.response().succeeded()) << moving.response().error;
    EXPECT_EQ(moving.response().body, "a slow body but one that is still moving");
}

// The stall limit counts from the last byte that moved either way, an upload's too: a server
// that takes a form and then goes silent ends the request when the limit has passed, not the
// few seconds later that a speed averaged over the last seconds would.
TEST(CurlTransportStall, ASilenceAfterAnUploadEndsAtTheStallLimit) {
    web::CurlTransport transport;
    auto now = std::chrono::steady_clock::now();
    transport.clock = [&now] { return now; };
    web_test::SilentSocket silent;
    ASSERT_NE(silent.port(), 0);
    auto request = web::Request::Post(silent.url("/save"), {{"path", std::string(60000, 'p')}});
    auto stalled = transport.Send(request);
    auto pump = [&](std::chrono::milliseconds forAtMost) {
        const auto until = std::chrono::steady_clock::now() + forAtMost;
        while (!stalled.Done() && std::chrono::steady_clock::now() < until) {
            transport.WaitForActivity(10);
            transport.Poll();
        }
    };
    pump(std::chrono::milliseconds(300));  // the form goes out into the server's buffers
    const auto start = now;
    now = start + transport.stallLimit - std::chrono::seconds(1);
    pump(std::chrono::milliseconds(300));
    EXPECT_FALSE(stalled.Done()) << "ended before the stall limit";
    now = start + transport.stallLimit;
    pump(std::chrono::seconds(10));
    ASSERT_TRUE(stalled.Done());
    EXPECT_TRUE(stalled.response().transportFailed());
    EXPECT_EQ(stalled.response().error, "nothing moved for 30 seconds");
}
