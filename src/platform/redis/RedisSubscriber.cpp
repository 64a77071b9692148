/*
 * Keeps one subscribed connection and hands its messages to a handler on the thread that calls
 * Poll. Open connects, subscribes and takes the confirmations; Poll then delivers what is already
 * buffered, waits, reads once and delivers again. A failure on the connection frees the context,
 * so Open must succeed again before Poll can.
 */
#include "platform/redis/RedisSubscriber.h"

#include <hiredis/hiredis.h>
#include <poll.h>

#include <cerrno>

#include "platform/redis/RedisCommand.h"

namespace redis {

namespace {

// Copies by length, so a message with zero bytes in it stays whole.
std::string Str(const redisReply* r) {
    return r && r->str ? std::string(r->str, r->len) : std::string();
}

}  // namespace

Subscriber::Subscriber(Options options) : options_(std::move(options)) {}

Subscriber::~Subscriber() {
    Close();
}

void Subscriber::Close() {
    if (context_) redisFree(context_);
    context_ = nullptr;
}

bool Subscriber::Open(const std::vector<std::string>& patterns, std::string& error) {
    Close();
    context_ = Connect(options_, error);
    if (!context_) return false;
    std::vector<std::string> args{"PSUBSCRIBE"};
    args.insert(args.end(), patterns.begin(), patterns.end());
    if (AppendCommand(context_, args) != REDIS_OK) {
        // Copied before Close, which frees the context that holds the text.
        error = context_->errstr;
        Close();
        return false;
    }
    // Redis confirms each pattern with a reply of its own: three patterns, three replies to take
    // here.
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        void* raw = nullptr;
        if (redisGetReply(context_, &raw) != REDIS_OK || !raw) {
            error = context_->err ? context_->errstr : "no answer to PSUBSCRIBE";
            Close();
            return false;
        }
        auto* r = static_cast<redisReply*>(raw);
        const bool ok = r->type == REDIS_REPLY_ARRAY;
        if (!ok) error = Str(r);
        freeReplyObject(r);
        if (!ok) {
            Close();
            return false;
        }
    }
    return true;
}

bool Subscriber::Deliver(const Handler& handler, std::string& error) {
    while (true) {
        void* raw = nullptr;
        // Parses buffered bytes without reading the socket; a null reply means no complete one is
        // left, and a partial one waits for more bytes.
        if (redisGetReplyFromReader(context_, &raw) != REDIS_OK) {
            error = context_->errstr;
            Close();
            return false;
        }
        if (!raw) return true;
        auto* r = static_cast<redisReply*>(raw);
        // A pmessage holds the kind, the pattern, the channel and the message; other replies are
        // dropped.
        if (r->type == REDIS_REPLY_ARRAY && r->elements == 4 && Str(r->element[0]) == "pmessage") {
            handler(Str(r->element[2]), Str(r->element[3]));
        }
        freeReplyObject(r);
    }
}

bool Subscriber::Poll(int waitMs, int wakeFd, const Handler& handler, std::string& error) {
    if (!context_) {
        error = "not open";
        return false;
    }
    // Messages may have arrived in the same read as the confirmations; poll would not report them,
    // as they have already left the socket.
    if (!Deliver(handler, error)) return false;
    pollfd fds[2] = {{context_->fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    const int n = ::poll(fds, wakeFd >= 0 ? 2 : 1, waitMs);
    if (n < 0 && errno != EINTR) {
        error = "poll failed";
        Close();
        return false;
    }
    if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
        if (redisBufferRead(context_) != REDIS_OK) {
            error = context_->err ? context_->errstr : "connection closed";
            Close();
            return false;
        }
        return Deliver(handler, error);
    }
    return true;
}

}  // namespace redis
