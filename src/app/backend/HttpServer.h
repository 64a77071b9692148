#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "RequestReader.h"

namespace standin {

// One answer: a status and a JSON body.
struct HttpAnswer {
    int status = 200;
    std::string body;
    bool close = false;  // the connection closes after it
};

// What the server asks of the program behind it, always on one of its workers.
class HttpHandler {
  public:
    virtual ~HttpHandler() = default;
    // The head is in and the body (if any) not read yet: a refusal answers the request
    // before a byte of its body is read (and the connection closes), nothing lets it go on.
    // May record what it learnt (the user of the token) in the request.
    virtual std::optional<HttpAnswer> Admit(HttpRequest& request) = 0;
    // The whole request.
    virtual HttpAnswer Serve(HttpRequest& request) = 0;
};

// An event-driven HTTP/1.1 server on Boost.Asio and Beast's parser, made for hostile clients.
// One thread does all the network work; idle and slow connections cost no worker, only their
// buffers, which are bounded (RequestReader's bounds). The handler runs on a pool of workers.
// Deadlines: a connection's next request must begin within kIdleSeconds; a head must be whole
// within kHeadSeconds of its first byte; a body, and an answer, must move at least once every
// kStallSeconds (a stall limit, not a cap on slow transfers). A client address holds at most
// kConnectionsPerAddress connections, the server kMaxConnections: beyond, a connection is
// answered 503 and closed. Listens without SO_REUSEPORT: a taken port is an error.
class HttpServer {
  public:
    static constexpr int kWorkers = 16;
    static constexpr int kIdleSeconds = 10;
    static constexpr int kHeadSeconds = 10;
    static constexpr int kStallSeconds = 10;
    static constexpr int kConnectionsPerAddress = 64;
    static constexpr int kMaxConnections = 8192;

    explicit HttpServer(HttpHandler& handler);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds 127.0.0.1:port (0: a free port); returns the port, or -1.
    int Bind(int port);
    // Serves on the calling thread until Stop.
    void Listen();
    // From any thread.
    void Stop();

  private:
    class Connection;
    void Accept();
    void Opened(const std::string& address);
    void Closed(const std::string& address);

    HttpHandler& handler_;
    boost::asio::io_context io_{1};
    boost::asio::ip::tcp::acceptor acceptor_{io_};
    boost::asio::steady_timer acceptPause_{io_};
    boost::asio::thread_pool workers_{kWorkers};
    // Open connections per client address, and in all; touched by the network thread only.
    std::unordered_map<std::string, int> perAddress_;
    int connections_ = 0;
};

}  // namespace standin
