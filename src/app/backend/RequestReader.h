#pragma once

#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace standin {

// What the server needs of one request's head.
struct HttpRequest {
    std::string method;  // as sent: "GET", "POST", ...
    std::string path;    // the target before "?"
    std::string query;   // after "?", without it
    std::string authorization;
    std::string contentType;
    std::optional<std::uint64_t> contentLength;
    bool chunked = false;
    bool expectContinue = false;  // "Expect: 100-continue"
    bool keepAlive = true;
    std::string body;
    std::string address;    // the client's
    std::int64_t user = 0;  // set by the handler once the head's token has passed

    bool hasBody() const { return chunked || (contentLength && *contentLength > 0); }
};

// Reads one HTTP/1.1 request from the bytes of a connection, within bounds: the request line
// at most kMaxLineBytes (414 beyond), the header fields with the blank line that ends them at
// most kMaxFieldBytes (431 beyond), a
// body at most kMaxBodyBytes (413 beyond, judged on its declared length before any of it is
// read). The head comes first; the body is read only once the caller asks for it. On Boost's
// HTTP parser.
class RequestReader {
  public:
    static constexpr std::size_t kMaxLineBytes = 8 << 10;
    static constexpr std::size_t kMaxFieldBytes = 16 << 10;
    // The longest race's recorded track with room to spare.
    static constexpr std::size_t kMaxBodyBytes = std::size_t{4} << 20;

    enum class State {
        Head,      // reading the head
        HeadRead,  // the head is in; call ReadBody to go on (or answer without the body)
        Body,      // reading the body
        Done,      // the whole request is in
        Refused,   // see refusal()
    };

    RequestReader();

    // Takes what it can of the bytes at the front of `bytes`, which start where the previous
    // call's taken bytes ended; returns how many it took. Bytes it leaves (a head not yet
    // whole, a body not yet asked for, the next request) must be offered again with more.
    std::size_t Feed(std::string_view bytes);
    // From HeadRead: the body is wanted.
    void ReadBody();

    State state() const { return state_; }
    // The HTTP status of a refused request: 400, 413, 414 or 431.
    int refusal() const { return refusal_; }
    // Valid from HeadRead on; the body once Done.
    HttpRequest& request() { return request_; }

    // The declared length of a body ("Content-Length"): digits only, without overflow.
    static std::optional<std::uint64_t> DeclaredLength(std::string_view text);

  private:
    void Refuse(int status);
    void TakeHead();

    boost::beast::http::request_parser<boost::beast::http::string_body> parser_;
    State state_ = State::Head;
    bool lineTaken_ = false;
    std::size_t lineBytes_ = 0;  // the request line with its line end
    std::size_t headBytes_ = 0;  // taken by the parser so far
    int refusal_ = 0;
    HttpRequest request_;
};

}  // namespace standin
