#include "BrokerRules.h"

#include "platform/redis/RedisNameEscape.h"

namespace standin {

std::vector<std::string> BrokerRules::For(const std::string& serviceId,
                                          const std::string& chatAppId,
                                          const std::string& realtimeAppId) {
    const std::string me = redis::EscapeName(serviceId);
    const std::string chat = "chat:" + redis::EscapeName(chatAppId) + ":";
    const std::string rt = "rt:" + redis::EscapeName(realtimeAppId) + ":";
    // A room holds the user's id as inviter ("<me>-...") or as invited ("...-<me>").
    const std::string myRoomsAsInviter = rt + "room:" + me + "-*";
    const std::string myRoomsAsInvited = rt + "room:*-" + me;

    // The first part holds what any command of the user may touch (listening, reading);
    // each selector in parentheses grants one kind of writing on its own names. A command
    // passes when the first part or one selector allows the command with all its names.
    return {
        "reset",
        "on",
        "resetchannels",
        "-@all",
        "+ping",
        "+time",
        "+subscribe",
        "+unsubscribe",
        "+psubscribe",
        "+punsubscribe",
        "+get",
        "+mget",
        "+lrange",
        "+zrevrange",
        // Writing only through the functions the backend loads (BrokerFunctions): no
        // player-defined code (no EVAL, EVALSHA, SCRIPT or FUNCTION), so nothing a player sends
        // can keep the broker busy.
        "+fcall",
        "+fcall_ro",
        // Listening: the own inbox (a pattern, which must be asked for exactly as written
        // here), everyone's status and public lines, the rooms the user is named in.
        "&" + chat + "inbox:" + me + ":*",
        "&" + chat + "status:*",
        "&" + chat + "channel:*",
        "&" + myRoomsAsInviter,
        "&" + myRoomsAsInvited,
        // Reading: presence and the public channels' past lines.
        "%R~" + chat + "presence:*",
        "%R~" + chat + "history:*",
        "%R~" + chat + "writers:*",
        "%R~" + chat + "seq:*",
        "%R~" + rt + "presence:*",
        // What the functions do with the caller's rights (a function runs as its caller, so
        // each selector below grants the commands it runs on the names it runs them on).
        // Publishing only where the channel names the user as the sender or owner; a public
        // line only to the backend, which numbers, keeps and publishes it (BrokerLineRelay),
        // so the channels' shared structures are the backend's alone.
        "(+publish &" + chat + "inbox:*:" + me + " &" + chat + "status:" + me + " &" + chat +
            "submit:" + me + " &" + myRoomsAsInviter + " &" + myRoomsAsInvited + ")",
        // The own presence keys.
        "(+fcall +set +del ~" + chat + "presence:" + me + " ~" + rt + "presence:" + me + ")",
        // The rooms the user is named in, through the room function, and the user's own
        // actor records.
        "(+fcall +del +incr +pexpire +hset +hget +hdel +hkeys +hvals +hgetall +hmget +hlen "
        "+hexists +zadd +zrem +zcard +zscore +zrangebyscore ~" +
            myRoomsAsInviter + " ~" + myRoomsAsInvited + ":* ~" + rt + "actor:" + me + ":*)",
    };
}

}  // namespace standin
