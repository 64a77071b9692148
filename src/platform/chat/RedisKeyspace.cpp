/*
 * Builds every key and channel name as the application's prefix, a kind, a colon and a name, and
 * NamedAfter reads the trailing name back.
 */
#include "platform/chat/RedisKeyspace.h"

#include "platform/redis/RedisNameEscape.h"

namespace chat {

RedisKeyspace::RedisKeyspace(std::string_view appId) : prefix_("chat:" + Escape(appId) + ":") {}

std::string RedisKeyspace::Escape(std::string_view name) {
    return redis::EscapeName(name);
}

std::string RedisKeyspace::Key(std::string_view kind, std::string_view name) const {
    std::string key = prefix_;
    key += kind;
    key += ':';
    key += Escape(name);
    return key;
}

std::optional<std::string> RedisKeyspace::NamedAfter(std::string_view channel,
                                                     std::string_view head) {
    // An empty rest is refused too: a channel equal to its head names no user.
    if (channel.size() <= head.size() || channel.substr(0, head.size()) != head) {
        return std::nullopt;
    }
    // A pattern also matches longer names ("<receiver>:<a>:<b>"): those name nobody.
    return redis::UnescapeName(channel.substr(head.size()));
}

}  // namespace chat
