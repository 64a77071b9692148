#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/web/Transport.h"

namespace web {

// The transport on libcurl's multi interface. Send only queues the transfer; Poll runs
// curl_multi_perform without blocking and ends the transfers that are over. Redirects are
// followed and TLS peers and host names are verified. No transfer waits for ever, yet none is
// cut for being slow: a connection must be made within connectTimeout, and a transfer that
// moves no byte either way for stallLimit (a server that accepted and went silent), or less
// than a byte a second over it, fails; TCP keep-alive probes end a transfer whose connection
// died silently (a phone that changed networks). Each of these is a transport failure. An answer
// larger than maxAnswerBytes is a transport failure too, so a runaway body cannot exhaust memory.
// Transport failures are logged with method and path only.
class CurlTransport : public Transport {
  public:
    // Body plus headers of one answer; no answer of the game's backend comes near it.
    std::size_t maxAnswerBytes = std::size_t{64} << 20;
    // Read when a request is sent; tests set short ones.
    std::chrono::seconds stallLimit{30};
    std::chrono::milliseconds connectTimeout{15000};
    // The clock of the stall limit; tests step their own.
    std::function<std::chrono::steady_clock::time_point()> clock = std::chrono::steady_clock::now;

    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    RequestHandle Send(Request request) override;
    void Poll() override;
    std::size_t inFlight() const override { return transfers_.size(); }

    // Blocks until a transfer has network activity or timeoutMs have passed. For tools and
    // tests that run without a frame loop; the game never calls it.
    void WaitForActivity(int timeoutMs);

  private:
    struct Transfer;
    void Finish(Transfer& t, int curlCode);

    void* multi_ = nullptr;  // CURLM*
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace web
