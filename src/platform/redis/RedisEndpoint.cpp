/*
 * Opens a hiredis connection within the endpoint's time-out and, when a password is set, proves
 * itself with AUTH before handing the connection out. The caller gets either a ready context,
 * which it must free, or null with a reason.
 */
#include "platform/redis/RedisEndpoint.h"

#include <hiredis/hiredis.h>

#include <vector>

#include "platform/redis/RedisCommand.h"

namespace redis {

timeval Timeval(int ms) {
    timeval tv{};
    // 1500 ms becomes 1 s and 500000 us, so tv_usec stays below one million.
    tv.tv_sec = ms / 1000;
    tv.tv_usec = (ms % 1000) * 1000;
    return tv;
}

redisContext* Connect(const Endpoint& endpoint, std::string& error) {
    redisContext* c =
        redisConnectWithTimeout(endpoint.host.c_str(), endpoint.port, Timeval(endpoint.timeoutMs));
    if (!c || c->err) {
        error = c ? c->errstr : "out of memory";
        if (c) redisFree(c);
        return nullptr;
    }
    redisSetTimeout(c, Timeval(endpoint.timeoutMs));
    if (endpoint.password.empty()) return c;
    std::vector<std::string> auth{"AUTH"};
    if (!endpoint.user.empty()) auth.push_back(endpoint.user);
    auth.push_back(endpoint.password);
    redisReply* r = Command(c, auth);
    const bool ok = r && r->type != REDIS_REPLY_ERROR;
    if (!ok) error = r ? "the server refused the credential" : "no answer to AUTH";
    if (r) freeReplyObject(r);
    if (ok) return c;
    redisFree(c);
    return nullptr;
}

}  // namespace redis
