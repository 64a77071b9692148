/*
 * Receives the browser's redirect over plain HTTP on a non-blocking loopback socket. Open binds
 * and listens, then the owner calls Poll repeatedly; each call accepts waiting clients, reads what
 * has arrived and passes complete request heads to Serve, which answers and extracts the query.
 * Partial requests stay in connections_ between polls, and Close drops them with the listening
 * socket.
 */
#include "platform/signin/LoopbackListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace signin {

namespace {

constexpr const char* kDonePage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Regatta</title></head>"
    "<body><p>Sign-in received. You can close this window and go back to the game.</p>"
    "</body></html>";

}  // namespace

bool LoopbackListener::Open(std::string path) {
    Close();
    path_ = std::move(path);
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname below reads the chosen port back into addr, which
    // is what port() reports.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(fd_, 8) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        Close();
        return false;
    }
    port_ = ntohs(addr.sin_port);
    return true;
}

void LoopbackListener::Close() {
    for (auto& c : connections_) ::close(c.fd);
    connections_.clear();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    port_ = 0;
}

void LoopbackListener::Send(int fd, int status, const char* reason, const std::string& body) {
    std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + reason +
                         "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                         std::to_string(body.size()) +
                         "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + body;
    // A small answer on a fresh socket; what does not fit is the browser's loss, not ours.
    (void)::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

std::optional<std::string> LoopbackListener::Serve(Connection& c) {
    const auto lineEnd = c.received.find("\r\n");
    const std::string line = c.received.substr(0, lineEnd);
    // "GET /path?query HTTP/1.1"
    const auto sp1 = line.find(' ');
    // Without a first space, sp1 + 1 would wrap to 0 and search from the start, so npos is passed
    // on instead.
    const auto sp2 = sp1 == std::string::npos ? sp1 : line.find(' ', sp1 + 1);
    if (sp2 == std::string::npos || line.compare(0, sp1, "GET") != 0) {
        Send(c.fd, 405, "Method Not Allowed", "");
        return std::nullopt;
    }
    const std::string target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    const auto q = target.find('?');
    // With no '?', q is npos and the whole target is compared. For "/cb?code=1" the path is "/cb"
    // and the query returned is "code=1".
    if (target.substr(0, q) != path_) {
        Send(c.fd, 404, "Not Found", "");
        return std::nullopt;
    }
    Send(c.fd, 200, "OK", kDonePage);
    // A matching GET without a query yields an empty string, which Poll still reports; only a
    // refused request yields nothing.
    return q == std::string::npos ? std::string() : target.substr(q + 1);
}

std::vector<std::string> LoopbackListener::Poll() {
    std::vector<std::string> queries;
    if (fd_ < 0) return queries;
    const auto now = std::chrono::steady_clock::now();
    // At the limit, further clients wait in the listen backlog until a later poll has freed a
    // slot.
    while (connections_.size() < kMaxConnections) {
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client < 0) break;
        connections_.push_back({client, {}, now});
    }
    for (auto it = connections_.begin(); it != connections_.end();) {
        bool done = false;
        char buf[2048];
        for (;;) {
            const ssize_t n = ::recv(it->fd, buf, sizeof buf, 0);
            if (n > 0) {
                it->received.append(buf, static_cast<std::size_t>(n));
                if (it->received.size() > kMaxRequestBytes) {
                    done = true;
                    break;
                }
                continue;
            }
            // EAGAIN or EWOULDBLOCK only means nothing more has arrived yet, so the connection is
            // kept for the next poll; end of stream or another error finishes it.
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) done = true;
            break;
        }
        if (!done && it->received.find("\r\n\r\n") != std::string::npos) {
            auto got = Serve(*it);
            if (got) queries.push_back(std::move(*got));
            done = true;
        }
        // Time counts from the accept, not from the last byte, so a client sending slowly gains no
        // extra time.
        if (!done && now - it->since > kStallLimit) done = true;
        if (done) {
            ::close(it->fd);
            it = connections_.erase(it);
        } else {
            ++it;
        }
    }
    return queries;
}

}  // namespace signin
