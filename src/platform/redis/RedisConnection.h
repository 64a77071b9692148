#pragma once

#include <string>
#include <vector>

#include "platform/redis/RedisEndpoint.h"

struct redisContext;

namespace redis {

// One blocking connection to a Redis server for short administrative work: connects (and
// authenticates) when first needed, bounds the connect and every call by the time-out, and
// drops the connection on any transport failure so the next call connects again.
class Connection {
  public:
    using Options = Endpoint;
    struct Result {
        bool ok = false;
        std::string text;  // the answer's text, the error's or the transport's
    };

    explicit Connection(Options options);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs the command; a lost connection is opened again once (the server may have
    // restarted).
    Result Run(const std::vector<std::string>& args);

  private:
    Result Open();
    void Close();

    Options options_;
    redisContext* context_ = nullptr;
};

}  // namespace redis
