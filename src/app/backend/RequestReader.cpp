#include "RequestReader.h"

#include <algorithm>
#include <boost/beast/http/error.hpp>

namespace standin {

namespace http = boost::beast::http;

RequestReader::RequestReader() {
    // The parser bounds the start line and then the field block by this; the start line has
    // its own, smaller bound below. The blank line ending the head is counted with the fields.
    parser_.header_limit(static_cast<std::uint32_t>(kMaxFieldBytes));
    parser_.body_limit(kMaxBodyBytes);
    parser_.eager(false);
}

void RequestReader::Refuse(int status) {
    state_ = State::Refused;
    refusal_ = status;
}

std::optional<std::uint64_t> RequestReader::DeclaredLength(std::string_view text) {
    if (text.empty() || text.size() > 19) return std::nullopt;
    std::uint64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return n;
}

void RequestReader::TakeHead() {
    const auto& head = parser_.get();
    const auto methodText = head.method_string();
    const auto targetText = head.target();
    const std::string_view method(methodText.data(), methodText.size());
    const std::string_view target(targetText.data(), targetText.size());
    request_.method.assign(method.data(), method.size());
    const auto q = target.find('?');
    const std::string_view path = target.substr(0, q);
    request_.path.assign(path.data(), path.size());
    if (q != std::string_view::npos) {
        const std::string_view query = target.substr(q + 1);
        request_.query.assign(query.data(), query.size());
    }
    auto field = [&](http::field name) {
        const auto it = head.find(name);
        if (it == head.end()) return std::string();
        const auto value = it->value();
        return std::string(value.data(), value.size());
    };
    request_.authorization = field(http::field::authorization);
    request_.contentType = field(http::field::content_type);
    if (head.find(http::field::content_length) != head.end()) {
        // The parser has checked it already; a second reading keeps one rule for the value.
        request_.contentLength = DeclaredLength(field(http::field::content_length));
        if (!request_.contentLength) return Refuse(400);
    }
    request_.chunked = parser_.chunked();
    const std::string expect = field(http::field::expect);
    request_.expectContinue =
        expect.size() == 12 && (expect == "100-continue" || expect == "100-Continue");
    // An HTTP/1.0 client gets one answer a connection.
    request_.keepAlive = parser_.keep_alive() && head.version() >= 11;
}

std::size_t RequestReader::Feed(std::string_view bytes) {
    std::size_t taken = 0;
    boost::system::error_code ec;
    if (state_ == State::Head) {
        if (!lineTaken_) {
            // The request line: the parser's own bound is the larger one of the fields.
            const std::size_t window = std::min(bytes.size(), kMaxLineBytes + 2);
            const auto end = bytes.substr(0, window).find('\n');
            if (end == std::string_view::npos) {
                if (bytes.size() > kMaxLineBytes + 1) Refuse(414);
                return 0;
            }
            lineBytes_ = end + 1;
        }
        taken = parser_.put(boost::asio::buffer(bytes.data(), bytes.size()), ec);
        // The parser takes the request line once it is whole, then each field once it is:
        // the bound of the fields counts what it took and what waits.
        if (taken > 0) lineTaken_ = true;
        headBytes_ += taken;
        const std::size_t fields = lineTaken_ ? headBytes_ - lineBytes_ : 0;
        if (ec == http::error::need_more) {
            if (lineTaken_ && fields + (bytes.size() - taken) > kMaxFieldBytes) Refuse(431);
            return taken;
        }
        if (!ec && parser_.is_header_done() && fields > kMaxFieldBytes) {
            Refuse(431);
            return taken;
        }
        if (ec == http::error::body_limit) {
            Refuse(413);
            return taken;
        }
        if (ec == http::error::header_limit) {
            Refuse(431);
            return taken;
        }
        if (ec) {
            Refuse(400);
            return taken;
        }
        if (!parser_.is_header_done()) return taken;
        TakeHead();
        if (state_ == State::Refused) return taken;
        state_ = parser_.is_done() ? State::Done : State::HeadRead;
        return taken;
    }
    if (state_ != State::Body) return 0;
    while (taken < bytes.size() && !parser_.is_done()) {
        const std::size_t n =
            parser_.put(boost::asio::buffer(bytes.data() + taken, bytes.size() - taken), ec);
        taken += n;
        if (ec == http::error::need_more) break;
        if (ec == http::error::body_limit) {
            Refuse(413);
            return taken;
        }
        if (ec) {
            Refuse(400);
            return taken;
        }
        if (n == 0) break;
    }
    if (parser_.is_done()) {
        request_.body = parser_.release().body();
        state_ = State::Done;
    }
    return taken;
}

void RequestReader::ReadBody() {
    if (state_ != State::HeadRead) return;
    parser_.eager(true);
    state_ = State::Body;
}

}  // namespace standin
