#pragma once

#include <sys/time.h>

#include <string>

struct redisContext;

namespace redis {

// Where a Redis server listens and how to prove who we are to it.
struct Endpoint {
    std::string host = "127.0.0.1";
    int port = 6379;
    std::string user;      // AUTH user password; AUTH password alone when empty
    std::string password;  // no AUTH when empty; never reported
    int timeoutMs = 2000;  // bounds the connect and every blocking call
};

timeval Timeval(int ms);

// A connection with the endpoint's time-out on the connect and on every later call,
// authenticated when the endpoint has a password; null with the reason otherwise.
redisContext* Connect(const Endpoint& endpoint, std::string& error);

}  // namespace redis
