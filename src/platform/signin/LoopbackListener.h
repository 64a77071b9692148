#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace signin {

// The redirect target of a desktop sign-in (RFC 8252 section 7.3): a socket on 127.0.0.1 at
// a port the system picks, polled without blocking. Each GET of the redirect path is answered
// with a page telling the player to go back to the game, and its query is handed over; other
// requests get 404. A connection that sends no complete request head in time, or too large a
// one, is dropped.
class LoopbackListener {
  public:
    static constexpr std::size_t kMaxRequestBytes = 8192;
    static constexpr std::size_t kMaxConnections = 8;
    static constexpr std::chrono::seconds kStallLimit{10};

    LoopbackListener() = default;
    ~LoopbackListener() { Close(); }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    // Listens on a free port; false when no socket could be opened.
    bool Open(std::string path);
    void Close();
    bool open() const { return fd_ >= 0; }
    int port() const { return port_; }

    // Serves what arrived; the queries of the GETs of the path that came, in order.
    std::vector<std::string> Poll();

  private:
    struct Connection {
        int fd = -1;
        std::string received;
        std::chrono::steady_clock::time_point since;
    };
    // Answers the request head; the query when it is a GET of the path.
    std::optional<std::string> Serve(Connection& c);
    static void Send(int fd, int status, const char* reason, const std::string& body);

    int fd_ = -1;
    int port_ = 0;
    std::string path_;
    std::vector<Connection> connections_;
};

}  // namespace signin
