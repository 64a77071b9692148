#pragma once

#include <cstddef>

#include "platform/web/Request.h"
#include "platform/web/RequestHandle.h"

namespace web {

// Sends HTTP requests without blocking; Poll, called once per frame on the main thread,
// moves transfers on and ends those that are over. There is no retry; a transfer that stalls
// ends as a transport failure.
class Transport {
  public:
    virtual ~Transport() = default;

    // Starts the request and returns at once; the handle completes on a later Poll.
    virtual RequestHandle Send(Request request) = 0;
    // Never blocks and never throws.
    virtual void Poll() = 0;
    // Requests sent and not yet ended.
    virtual std::size_t inFlight() const = 0;
};

}  // namespace web
