#pragma once

#include <coroutine>
#include <memory>

#include "platform/engine/core/Routine.h"
#include "platform/web/Response.h"

namespace web {

namespace detail {
// Shared between a handle and the transport that runs the request.
struct RequestState {
    Response response;
    bool cancelled = false;
};
}  // namespace detail

// A request in flight. It completes on a later poll of its transport, never inside the
// Send that started it. A routine can wait for it:
//
//     web::RequestHandle request = transport.Send(web::Request::Get(url));
//     const web::Response& answer = co_await request;
//
// The wait resumes on the frame on which the transport's poll ended the transfer. Awaited
// outside a running routine it does not suspend, and the response may still be pending.
class RequestHandle {
  public:
    RequestHandle() = default;
    explicit RequestHandle(std::shared_ptr<detail::RequestState> state)
        : state_(std::move(state)) {}

    bool valid() const { return static_cast<bool>(state_); }
    bool Done() const { return state_ && state_->response.done(); }
    // Pending until the transfer has ended; an empty handle reads as a pending response.
    const Response& response() const;

    // Ends the transfer at once: the response becomes a failure ("cancelled") and the
    // transport drops it on its next poll. Nothing happens to a request that has ended.
    void Cancel();

    // For routines that prefer an explicit condition wait.
    engine::WaitUntil Wait() const;

    bool await_ready() const noexcept { return Done(); }
    bool await_suspend(std::coroutine_handle<> h) const { return Wait().await_suspend(h); }
    const Response& await_resume() const noexcept { return response(); }

  private:
    std::shared_ptr<detail::RequestState> state_;
};

}  // namespace web
