// The stand-in backend's HTTP request reader: bytes as a client sends them, in pieces.
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "RequestReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte sets the size of the pieces the bytes arrive in.
    const std::size_t piece = 1 + data[0] % 64;
    const std::string_view all = fuzz::Text(data + 1, size - 1);
    auto next = std::make_unique<standin::RequestReader>();
    std::string pending;
    for (std::size_t at = 0; at < all.size() || !pending.empty();) {
        if (at < all.size()) {
            const std::string_view next = all.substr(at, piece);
            pending.append(next.data(), next.size());
            at += next.size();
        }
        standin::RequestReader& reader = *next;
        const std::size_t taken = reader.Feed(pending);
        if (taken > pending.size()) __builtin_trap();
        pending.erase(0, taken);
        using State = standin::RequestReader::State;
        if (reader.state() == State::HeadRead) reader.ReadBody();
        if (reader.state() == State::Refused) {
            const int status = reader.refusal();
            if (status != 400 && status != 413 && status != 414 && status != 431) {
                __builtin_trap();
            }
            break;
        }
        if (reader.state() == State::Done) {
            if (reader.request().body.size() > standin::RequestReader::kMaxBodyBytes) {
                __builtin_trap();
            }
            next = std::make_unique<standin::RequestReader>();  // the connection's next request
        }
        // Nothing more to give and nothing taken: the reader waits for bytes that never come.
        if (at >= all.size() && taken == 0) break;
        // What waits is bounded: a head no larger than its bounds, or a body's one piece.
        if (pending.size() > standin::RequestReader::kMaxLineBytes +
                                 standin::RequestReader::kMaxFieldBytes + 2 * piece + 4) {
            __builtin_trap();
        }
    }
    return 0;
}
