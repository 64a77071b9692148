#include "HttpServer.h"

#include <array>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/status.hpp>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <utility>

namespace standin {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

constexpr std::size_t kReadChunk = 16 << 10;
constexpr std::size_t kWriteChunk = 64 << 10;

std::string Head(int status, std::size_t length, bool close) {
    const auto reason =
        boost::beast::http::obsolete_reason(static_cast<boost::beast::http::status>(status));
    std::string head = "HTTP/1.1 " + std::to_string(status) + " ";
    head.append(reason.data(), reason.size());
    head +=
        "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(length) + "\r\n";
    if (close) head += "Connection: close\r\n";
    head += "\r\n";
    return head;
}

std::string Envelope(int status, const char* msg) {
    return std::string(R"({"status":"error","code":)") + std::to_string(status) + R"(,"msg":")" +
           msg + R"(","data":null})";
}

const char* RefusalText(int status) {
    switch (status) {
        case 413:
            return "Request body too large";
        case 414:
            return "Request line too long";
        case 431:
            return "Request header fields too large";
        case 503:
            return "Too many connections";
        default:
            return "Bad request";
    }
}

}  // namespace

// One client connection, driven by the network thread alone; a worker's answer comes back to
// that thread through a post.
class HttpServer::Connection : public std::enable_shared_from_this<Connection> {
  public:
    Connection(HttpServer& server, tcp::socket socket, std::string address, bool counted)
        : server_(server),
          socket_(std::move(socket)),
          timer_(server.io_),
          address_(std::move(address)),
          counted_(counted) {}

    void Start() { NextRequest(); }

    // Over a connection limit: the answer, and the connection closes without a request read.
    void Refuse(int status) { Write({status, Envelope(status, RefusalText(status)), true}, true); }

  private:
    enum class Phase { Idle, Head, Body, Handling, Writing };

    void NextRequest() {
        reader_ = std::make_unique<RequestReader>();
        admitted_ = false;
        phase_ = Phase::Idle;
        if (!in_.empty()) {
            // Bytes of the next request came with the last one.
            phase_ = Phase::Head;
            Deadline(kHeadSeconds);
            Parse();
            return;
        }
        Deadline(kIdleSeconds);
        Read();
    }

    void Read() {
        auto self = shared_from_this();
        socket_.async_read_some(asio::buffer(chunk_), [self](const error_code& ec, std::size_t n) {
            self->OnRead(ec, n);
        });
    }

    void OnRead(const error_code& ec, std::size_t n) {
        if (closed_) return;
        if (ec || n == 0) return Close();
        in_.append(chunk_.data(), n);
        if (phase_ == Phase::Idle) {
            // The head's deadline runs from its first byte.
            phase_ = Phase::Head;
            Deadline(kHeadSeconds);
        } else if (phase_ == Phase::Body) {
            Deadline(kStallSeconds);
        }
        Parse();
    }

    void Parse() {
        const std::size_t taken = reader_->Feed(in_);
        in_.erase(0, taken);
        HttpRequest& request = reader_->request();
        switch (reader_->state()) {
            case RequestReader::State::Head:
            case RequestReader::State::Body:
                return Read();
            case RequestReader::State::Refused: {
                return Refuse(reader_->refusal());
            }
            case RequestReader::State::HeadRead:
                request.address = address_;
                if (request.contentLength && in_.size() >= *request.contentLength) {
                    // The whole body came with the head: nothing more to read before the
                    // handler judges it.
                    reader_->ReadBody();
                    return Parse();
                }
                return Admit();
            case RequestReader::State::Done:
                request.address = address_;
                return Serve();
        }
    }

    // The head of a request whose body is still to come: judged before any of it is read.
    void Admit() {
        phase_ = Phase::Handling;
        timer_.cancel();
        auto self = shared_from_this();
        asio::post(server_.workers_, [self] {
            std::optional<HttpAnswer> refusal;
            try {
                refusal = self->server_.handler_.Admit(self->reader_->request());
            } catch (const std::exception& e) {
                std::fprintf(stderr, "regatta-backend: admitting a request failed: %s\n", e.what());
                refusal = HttpAnswer{500, Envelope(500, "Internal error"), true};
            } catch (...) {
                refusal = HttpAnswer{500, Envelope(500, "Internal error"), true};
            }
            asio::post(self->server_.io_, [self, refusal = std::move(refusal)]() mutable {
                if (self->closed_) return;
                // A refusal leaves the body unread, and it cannot be skipped: the connection
                // closes.
                if (refusal) return self->Write(*refusal, true);
                self->admitted_ = true;
                self->reader_->ReadBody();
                self->phase_ = Phase::Body;
                self->Deadline(kStallSeconds);
                if (self->reader_->request().expectContinue) {
                    return self->Continue();
                }
                self->Parse();
            });
        });
    }

    void Continue() {
        static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
        auto self = shared_from_this();
        asio::async_write(socket_, asio::buffer(kContinue.data(), kContinue.size()),
                          [self](const error_code& ec, std::size_t) {
                              if (self->closed_) return;
                              if (ec) return self->Close();
                              self->Parse();
                          });
    }

    void Serve() {
        phase_ = Phase::Handling;
        timer_.cancel();
        auto self = shared_from_this();
        asio::post(server_.workers_, [self] {
            HttpRequest& request = self->reader_->request();
            HttpAnswer answer;
            try {
                std::optional<HttpAnswer> refusal;
                if (!self->admitted_) refusal = self->server_.handler_.Admit(request);
                answer = refusal ? std::move(*refusal) : self->server_.handler_.Serve(request);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "regatta-backend: serving a request failed: %s\n", e.what());
                answer = {500, Envelope(500, "Internal error"), true};
            } catch (...) {
                answer = {500, Envelope(500, "Internal error"), true};
            }
            const bool head = request.method == "HEAD";
            const bool close = answer.close || !request.keepAlive || head;
            asio::post(self->server_.io_, [self, answer = std::move(answer), close, head] {
                if (self->closed_) return;
                self->Write(answer, close, !head);
            });
        });
    }

    void Write(const HttpAnswer& answer, bool close, bool withBody = true) {
        phase_ = Phase::Writing;
        close_ = close;
        out_ = Head(answer.status, answer.body.size(), close);
        if (withBody) out_ += answer.body;
        outAt_ = 0;
        WriteMore();
    }

    void WriteMore() {
        if (outAt_ == out_.size()) return Written();
        Deadline(kStallSeconds);
        const std::size_t n = std::min(kWriteChunk, out_.size() - outAt_);
        auto self = shared_from_this();
        asio::async_write(socket_, asio::buffer(out_.data() + outAt_, n),
                          [self](const error_code& ec, std::size_t written) {
                              if (self->closed_) return;
                              if (ec) return self->Close();
                              self->outAt_ += written;
                              self->WriteMore();
                          });
    }

    void Written() {
        out_.clear();
        out_.shrink_to_fit();
        if (close_) {
            error_code ignored;
            socket_.shutdown(tcp::socket::shutdown_send, ignored);
            return Close();
        }
        NextRequest();
    }

    void Deadline(int seconds) {
        const unsigned generation = ++deadline_;
        timer_.expires_after(std::chrono::seconds(seconds));
        auto self = shared_from_this();
        timer_.async_wait([self, generation](const error_code& ec) {
            if (!ec && generation == self->deadline_) self->Close();
        });
    }

    void Close() {
        if (closed_) return;
        closed_ = true;
        ++deadline_;
        error_code ignored;
        timer_.cancel();
        socket_.close(ignored);
        if (counted_) server_.Closed(address_);
    }

    HttpServer& server_;
    tcp::socket socket_;
    asio::steady_timer timer_;
    const std::string address_;
    const bool counted_;
    std::array<char, kReadChunk> chunk_{};
    std::string in_;  // received and not yet taken by the reader
    std::unique_ptr<RequestReader> reader_;
    bool admitted_ = false;
    Phase phase_ = Phase::Idle;
    std::string out_;
    std::size_t outAt_ = 0;
    bool close_ = false;
    bool closed_ = false;
    unsigned deadline_ = 0;
};

HttpServer::HttpServer(HttpHandler& handler) : handler_(handler) {}

HttpServer::~HttpServer() {
    Stop();
    // Requests under way finish before the handler goes; none is started any more.
    workers_.stop();
    workers_.join();
}

int HttpServer::Bind(int port) {
    error_code ec;
    const tcp::endpoint endpoint(asio::ip::address_v4::loopback(),
                                 static_cast<unsigned short>(port));
    acceptor_.open(endpoint.protocol(), ec);
    if (ec) return -1;
    // SO_REUSEADDR only (a port in TIME_WAIT can be bound again); never SO_REUSEPORT, which
    // would let a second server share the port.
    acceptor_.set_option(tcp::acceptor::reuse_address(true), ec);
    acceptor_.bind(endpoint, ec);
    if (ec) return -1;
    acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) return -1;
    return acceptor_.local_endpoint(ec).port();
}

void HttpServer::Listen() {
    Accept();
    io_.run();
}

void HttpServer::Stop() {
    io_.stop();
}

void HttpServer::Accept() {
    acceptor_.async_accept([this](const error_code& ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted) return;
        if (ec) {
            // Out of descriptors, or the like: try again a moment later instead of spinning.
            acceptPause_.expires_after(std::chrono::milliseconds(100));
            acceptPause_.async_wait([this](const error_code& e) {
                if (!e) Accept();
            });
            return;
        }
        error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        const auto remote = socket.remote_endpoint(ignored);
        std::string address = remote.address().to_string(ignored);
        const bool over =
            connections_ >= kMaxConnections || perAddress_[address] >= kConnectionsPerAddress;
        if (over) {
            if (perAddress_[address] == 0) perAddress_.erase(address);
            std::make_shared<Connection>(*this, std::move(socket), address, false)->Refuse(503);
        } else {
            Opened(address);
            std::make_shared<Connection>(*this, std::move(socket), address, true)->Start();
        }
        Accept();
    });
}

void HttpServer::Opened(const std::string& address) {
    ++connections_;
    ++perAddress_[address];
}

void HttpServer::Closed(const std::string& address) {
    --connections_;
    auto it = perAddress_.find(address);
    if (it != perAddress_.end() && --it->second <= 0) perAddress_.erase(it);
}

}  // namespace standin
