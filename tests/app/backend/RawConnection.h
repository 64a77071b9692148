#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <utility>

namespace standin_test {

// A raw TCP connection to the stand-in, for what a well-behaved client would not send; from
// any loopback address (the whole of 127.0.0.0/8 is this machine), so that tests can play
// clients at different addresses.
class RawConnection {
  public:
    explicit RawConnection(int port, const char* from = "127.0.0.1", int guardSeconds = 10) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in source{};
        source.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &source.sin_addr);
        (void)::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        // Only a guard against a hung test.
        timeval guard{guardSeconds, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
        ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &guard, sizeof guard);
    }
    ~RawConnection() { ::close(fd_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return connected_; }
    int fd() const { return fd_; }
    // Whether all of it was sent.
    bool Send(const std::string& text) {
        std::size_t sent = 0;
        while (sent < text.size()) {
            const ssize_t n = ::send(fd_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    // The status line of the answer ("" when none came).
    std::string StatusLine() {
        while (got_.find("\r\n") == std::string::npos && Receive()) {
        }
        return got_.substr(0, got_.find("\r\n"));
    }
    // A whole answer of a known body length: head and body.
    std::string Answer() {
        while (true) {
            const auto end = got_.find("\r\n\r\n");
            if (end != std::string::npos) {
                const auto at = got_.find("Content-Length: ");
                const std::size_t length =
                    at == std::string::npos ? 0 : std::stoul(got_.substr(at + 16));
                if (got_.size() >= end + 4 + length) {
                    std::string answer = got_.substr(0, end + 4 + length);
                    got_.erase(0, end + 4 + length);
                    return answer;
                }
            }
            if (!Receive()) return std::exchange(got_, std::string());
        }
    }
    // Whether the server closed the connection (reading until it does, or the guard ends).
    bool Closed() {
        char buf[4096];
        while (true) {
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n == 0) return true;
            if (n < 0) return errno == ECONNRESET;
        }
    }

  private:
    bool Receive() {
        char buf[4096];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) return false;
        got_.append(buf, static_cast<std::size_t>(n));
        return true;
    }

    int fd_ = -1;
    bool connected_ = false;
    std::string got_;
};

// A form POST as bytes.
inline std::string FormPost(const std::string& path, const std::string& body,
                            const std::string& token = "") {
    std::string head = "POST /api/v1/" + path +
                       " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                       "application/x-www-form-urlencoded\r\nContent-Length: " +
                       std::to_string(body.size()) + "\r\n";
    if (!token.empty()) head += "Authorization: Bearer " + token + "\r\n";
    return head + "\r\n" + body;
}

}  // namespace standin_test
