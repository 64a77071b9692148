#pragma once

#include <string>

#include "platform/redis/RedisConnection.h"

namespace standin {

// The broker's library of Redis Functions through which players write: every write a player's
// user makes goes through one of them, so that it is bounded in size, in number and in time
// (every key gets an expiry), and carries the numbers the function gives it. The library is
// versioned by its name ("regatta_v1", functions "regatta_v1_..."): a changed library gets a
// new name, so games that call the old functions keep working while both are loaded.
//
// Functions (KEYS / ARGV; a refusal is an error answer starting "TOOBIG" or "BADARG"):
//   regatta_v1_chat_presence  chat:<app>:presence:<me> / value, ttl ms (0: gone), "publish"
//                             sets (or removes) the presence and, when asked, publishes the
//                             value on chat:<app>:status:<me>
//   regatta_v1_chat_private   - / receiver's inbox channel, own inbox channel or "", payload
//   regatta_v1_chat_line      - / chat:<app>:submit:<me>, channel (escaped), text
//                             hands a public line to the backend (BrokerLineRelay)
//   regatta_v1_chat_archive   chat:<app>:seq:<ch>, chat:<app>:history:<ch>:<writer>,
//                             chat:<app>:writers:<ch> / line channel, writer, text
//                             the backend's own: numbers the line with the channel's counter
//                             (no writer gives a number), keeps it and publishes it
//   regatta_v1_sweep          - / cursor, keys per step, ttl ms
//                             the backend's own (BrokerJanitor): gives what a player wrote by
//                             hand, without an expiry, one
//   regatta_v1_rt_presence    rt:<app>:presence:<me> / value, ttl s (0: gone)
//   regatta_v1_rt_room        the room's structures (see RedisLink) / operation, operands
//   regatta_v1_rt_stream      - / the room's channel, record
class BrokerFunctions {
  public:
    static constexpr const char* kLibrary = "regatta_v1";

    // The library's Lua source, as FUNCTION LOAD takes it.
    static const std::string& Source();

    // Loads (or replaces) the library; false with the broker's reason in `error`.
    static bool Load(redis::Connection& admin, std::string& error);
};

}  // namespace standin
