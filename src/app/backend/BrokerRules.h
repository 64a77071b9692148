#pragma once

#include <string>
#include <vector>

namespace standin {

// The broker rights of one player's user: the arguments that follow "ACL SETUSER <user>".
// They mirror the key and channel names of the game's networked chat and real-time clients
// (every name part escaped as redis::EscapeName does, so no part holds ":" or a glob
// character):
//   chat:<app>:inbox:<receiver>:<sender>   private messages; the receiver listens on its own
//                                          inbox pattern, a sender may publish only where it
//                                          is named as the sender
//   chat:<app>:status:<user>, chat:<app>:presence:<user>
//                                          a user's status channel and key: everyone reads,
//                                          only the user writes
//   chat:<app>:submit:<user>               a public line on its way to the backend: only the
//                                          user publishes, only the backend listens
//   chat:<app>:channel:<name>:<sender>     a public channel's lines, per sender, published by
//                                          the backend; read through chat:<app>:channel:*
//   chat:<app>:history:<name>:<sender>     the sender's past lines of a channel
//   chat:<app>:writers:<name>, chat:<app>:seq:<name>
//                                          the channel's index of senders and its line counter
//                                          (these three are written by the backend alone)
//   rt:<app>:presence:<user>               a connected real-time user: everyone reads
//   rt:<app>:room:<room>[:<part>]          a room's channel and structures, only for the users
//                                          named in the room ("<inviter>-<invited>")
//   rt:<app>:actor:<user>:<room>           which actor of the room is the user's: only the
//                                          user may touch it, so the room function can tell the
//                                          caller's actor from the opponent's
// A user writes only through the backend's functions (BrokerFunctions); since a function runs
// with its caller's rights, the user also holds the few commands they run on its own names.
// Nothing else: no other application's keys, no KEYS, FLUSHALL, CONFIG or ACL, no scripts.
class BrokerRules {
  public:
    static std::vector<std::string> For(const std::string& serviceId, const std::string& chatAppId,
                                        const std::string& realtimeAppId);
};

}  // namespace standin
