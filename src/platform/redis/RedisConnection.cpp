#include "platform/redis/RedisConnection.h"

#include <hiredis/hiredis.h>

#include "platform/redis/RedisCommand.h"

namespace redis {

namespace {
timeval Timeval(int ms) {
    timeval tv{};
    tv.tv_sec = ms / 1000;
    tv.tv_usec = (ms % 1000) * 1000;
    return tv;
}

Connection::Result Read(redisReply* r) {
    Connection::Result out;
    out.ok = r->type != REDIS_REPLY_ERROR;
    if (r->str) out.text.assign(r->str, r->len);
    if (r->type == REDIS_REPLY_INTEGER) out.text = std::to_string(r->integer);
    freeReplyObject(r);
    return out;
}
}  // namespace

Connection::Connection(Options options) : options_(std::move(options)) {}

Connection::~Connection() {
    Close();
}

Connection::Result Connection::Open() {
    if (context_) return {true, {}};
    context_ =
        redisConnectWithTimeout(options_.host.c_str(), options_.port, Timeval(options_.timeoutMs));
    if (!context_ || context_->err) {
        Result failed{false, context_ ? context_->errstr : "out of memory"};
        Close();
        return failed;
    }
    redisSetTimeout(context_, Timeval(options_.timeoutMs));
    if (options_.password.empty()) return {true, {}};
    std::vector<std::string> auth{"AUTH"};
    if (!options_.user.empty()) auth.push_back(options_.user);
    auth.push_back(options_.password);
    redisReply* r = Command(context_, auth);
    if (!r) {
        Close();
        return {false, "no answer to AUTH"};
    }
    Result answer = Read(r);
    if (!answer.ok) {
        Close();
        return {false, "the server refused the credential"};
    }
    return answer;
}

Connection::Result Connection::Run(const std::vector<std::string>& args) {
    Result last{false, "no connection"};
    for (int attempt = 0; attempt < 2; ++attempt) {
        last = Open();
        if (!last.ok) return last;
        if (redisReply* r = Command(context_, args)) return Read(r);
        last = {false, context_->errstr};
        Close();
    }
    return last;
}

void Connection::Close() {
    if (context_) redisFree(context_);
    context_ = nullptr;
}

}  // namespace redis
