/*
 * Builds the request that is never sent and picks what a waiting routine waits for: the transfer,
 * or just the next frame.
 */
#include "backend/BackendRequest.h"

#include "platform/engine/core/Routine.h"

namespace backend {

BackendRequest BackendRequest::NotSent(std::string why) {
    BackendRequest request;
    request.notSent_ = web::Response::Failure(std::move(why));
    return request;
}

bool BackendRequest::await_suspend(std::coroutine_handle<> h) {
    if (sent()) return handle_.await_suspend(h);
    return engine::NextFrame{}.await_suspend(h);
}

}  // namespace backend
