#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/redis/RedisEndpoint.h"

struct redisContext;

namespace redis {

// One connection to a Redis server listening on channel patterns, for a background thread:
// connects (and authenticates) with the time-out, then hands over each message as it comes.
// Every wait is bounded; a broken connection reports it and is dropped, to be opened again.
class Subscriber {
  public:
    using Options = Endpoint;
    // channel, message
    using Handler = std::function<void(const std::string&, const std::string&)>;

    explicit Subscriber(Options options);
    ~Subscriber();
    Subscriber(const Subscriber&) = delete;
    Subscriber& operator=(const Subscriber&) = delete;

    // Connects and listens on the patterns; false with the reason.
    bool Open(const std::vector<std::string>& patterns, std::string& error);
    bool open() const { return context_ != nullptr; }
    // Waits up to waitMs for messages (also woken by wakeFd, when not negative, becoming
    // readable) and hands over every complete one; false, with the reason, when the connection
    // broke (it is then closed).
    bool Poll(int waitMs, int wakeFd, const Handler& handler, std::string& error);
    void Close();

  private:
    bool Deliver(const Handler& handler, std::string& error);

    Options options_;
    redisContext* context_ = nullptr;
};

}  // namespace redis
