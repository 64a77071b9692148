#pragma once

namespace redis {

// The broker functions the networked chat and real-time clients call (FCALL): a player's user
// may write only through them. The backend loads the library that defines them, versioned by
// name; a client calls exactly the version it was built for.
struct RedisFunctions {
    static constexpr const char* kChatPresence = "regatta_v1_chat_presence";
    static constexpr const char* kChatPrivate = "regatta_v1_chat_private";
    static constexpr const char* kChatLine = "regatta_v1_chat_line";
    static constexpr const char* kRealtimePresence = "regatta_v1_rt_presence";
    static constexpr const char* kRealtimeRoom = "regatta_v1_rt_room";
    static constexpr const char* kRealtimeStream = "regatta_v1_rt_stream";
};

}  // namespace redis
