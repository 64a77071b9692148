#pragma once

#include <coroutine>
#include <cstdint>

#include "platform/web/RequestHandle.h"
#include "platform/web/Response.h"

namespace backend {

// One backend request held by its request routine. A routine waits for it with co_await and
// gets the response. Released early (the routine dies with its owner), it cancels its transfer.
// A request that could not be built is not sent and ends, one frame later, as a transport
// failure, so that every request answers on a later frame than the one that started it.
// A request belongs to the login session in which it started: once that session has ended
// (a logout), its answer acts for nobody.
class BackendRequest {
  public:
    // Not sent; why goes to the failure's error text.
    static BackendRequest NotSent(std::string why);
    explicit BackendRequest(web::RequestHandle handle) : handle_(std::move(handle)) {}
    ~BackendRequest() { handle_.Cancel(); }
    BackendRequest(BackendRequest&&) = default;
    BackendRequest& operator=(BackendRequest&&) = delete;
    BackendRequest(const BackendRequest&) = delete;
    BackendRequest& operator=(const BackendRequest&) = delete;

    bool sent() const { return handle_.valid(); }

    // Ties the request to the session running now; current is the client's session number,
    // which must outlive the request (the request routine dies with the client).
    void JoinSession(const std::uint64_t* current) {
        current_ = current;
        session_ = current ? *current : 0;
    }
    bool inSession() const { return current_ != nullptr; }
    // The session the request started in has ended since.
    bool sessionEnded() const { return current_ && *current_ != session_; }
    const web::Response& response() const { return sent() ? handle_.response() : notSent_; }

    bool await_ready() const noexcept { return sent() && handle_.Done(); }
    bool await_suspend(std::coroutine_handle<> h);
    const web::Response& await_resume() const noexcept { return response(); }

  private:
    BackendRequest() = default;
    web::RequestHandle handle_;
    web::Response notSent_;
    const std::uint64_t* current_ = nullptr;
    std::uint64_t session_ = 0;
};

}  // namespace backend
