#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace chat {

// The Redis keys and pub/sub channels of one chat application. Every channel that carries
// what a user says names that user, and a broker with access control lets a user publish only
// on channels that name it (the stand-in backend issues those rules), so the sender a
// receiver reads from the channel name cannot be forged:
//   chat:<app>:inbox:<receiver>:<sender>  pub/sub, a private message; the receiver listens on
//                                         the pattern chat:<app>:inbox:<receiver>:*
//   chat:<app>:channel:<name>:<sender>    pub/sub, a public channel's lines by one sender;
//                                         every client listens on chat:<app>:channel:*
//   chat:<app>:history:<name>:<sender>    list, the sender's last lines of the channel
//   chat:<app>:writers:<name>             sorted set, the channel's senders by their last line
//   chat:<app>:seq:<name>                 counter numbering the channel's lines
// (the backend alone writes these three, and publishes the lines)
//   chat:<app>:submit:<sender>            pub/sub, a public line on its way to the backend,
//                                         "<channel>\n<text>" (the channel escaped); the
//                                         backend numbers it, keeps it and publishes it on
//                                         the sender's line channel
//   chat:<app>:presence:<user>            string with an expiry, the user's status
//   chat:<app>:status:<user>              pub/sub, the user's status changes
// Every name (application id included) goes through redis::EscapeName, so no name holds ":"
// or a glob character and none can reach a key of another channel, user or application.
class RedisKeyspace {
  public:
    explicit RedisKeyspace(std::string_view appId);

    static std::string Escape(std::string_view name);

    std::string Channel(std::string_view name) const { return Key("channel", name); }
    std::string ChannelLine(std::string_view name, std::string_view sender) const {
        return Channel(name) + ":" + Escape(sender);
    }
    std::string AllChannelLines() const { return prefix_ + "channel:*"; }
    std::string History(std::string_view name, std::string_view sender) const {
        return Key("history", name) + ":" + Escape(sender);
    }
    std::string Writers(std::string_view name) const { return Key("writers", name); }
    std::string Sequence(std::string_view name) const { return Key("seq", name); }
    std::string Inbox(std::string_view receiver, std::string_view sender) const {
        return Key("inbox", receiver) + ":" + Escape(sender);
    }
    std::string InboxPattern(std::string_view receiver) const {
        return Key("inbox", receiver) + ":*";
    }
    std::string Submit(std::string_view sender) const { return Key("submit", sender); }
    std::string Presence(std::string_view user) const { return Key("presence", user); }
    std::string Status(std::string_view user) const { return Key("status", user); }

    // The user a channel under `head` (an Inbox pattern without its "*", or a Channel name
    // and ":") names after it; nothing when the rest is not one escaped name.
    static std::optional<std::string> NamedAfter(std::string_view channel, std::string_view head);

  private:
    std::string Key(std::string_view kind, std::string_view name) const;

    std::string prefix_;
};

}  // namespace chat
