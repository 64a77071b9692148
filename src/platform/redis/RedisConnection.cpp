#include "platform/redis/RedisConnection.h"

#include <hiredis/hiredis.h>

#include "platform/redis/RedisCommand.h"

namespace redis {

namespace {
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
    std::string error;
    context_ = Connect(options_, error);
    if (!context_) return {false, error};
    return {true, {}};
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
