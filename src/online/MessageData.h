#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/msgType.h"
#include "platform/chat/ChatNames.h"
#include "shared/JsonFields.h"

namespace online {

// One private message between two players' games: a typed line or a system message. Written
// as compact JSON with exactly these keys, in this order.
struct MessageData {
    std::string text;
    // The sender's local date and time when sent; shown as is, never parsed.
    std::string time;
    int senderId = 0;
    std::string senderNick;
    int receiverId = 0;
    // The receiver's name in a typed line; empty in system messages.
    std::string receiverNick;
    msgType type = msgType::text;

    SHARED_JSON_RECORD(MessageData, text, time, senderId, senderNick, receiverId, receiverNick,
                       type)

    // Bounds on what a received message may carry (UTF-8 bytes); the text may be as long as
    // the chat service lets a message be (an invitation's payload is the longest).
    static constexpr std::size_t kMaxTextBytes = chat::ChatNames::kMaxMessageBytes;
    static constexpr std::size_t kMaxNameBytes = 256;
    static constexpr std::size_t kMaxTimeBytes = 64;

    std::string ToJson() const { return shared::WriteJson(*this); }
    // A message as another game sent it: a JSON object whose keys present have the right
    // kinds (strings, integers) and whose texts stay within the bounds; missing keys keep
    // their zero value, unknown keys are ignored. Nothing otherwise (the reason in why).
    static std::optional<MessageData> Read(std::string_view json, std::string* why = nullptr);
};

// A stored list of messages, oldest first: a conversation or the system notices.
struct MessagesData {
    std::vector<MessageData> messages;

    SHARED_JSON_RECORD(MessagesData, messages)

    std::string ToJson() const { return shared::WriteJson(*this); }
    // Stored text as this game wrote it; messages that are not readable are left out.
    static std::optional<MessagesData> Read(std::string_view json);
};

// The sender's local date and time in the general format of a date and a time.
std::string LocalTimeText();

}  // namespace online
