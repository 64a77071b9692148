#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/chat/ChatClient.h"

namespace engine {
class Settings;
}

namespace chat {

class RedisChatSession;

// The chat client over a Redis server (pub/sub, with presence keys that expire). Each session
// runs on its own network thread (RedisChatSession), stopped and joined by Disconnect's
// delivery, by StopThread and by the destructor. Keys and channels are those of
// RedisKeyspace, under the application id given to Connect.
//
// Private messages reach only the sessions connected when they are sent. A client that dies
// without disconnecting is seen offline by its friends once its presence key expires
// (presenceTtlMs) and their next presence read comes (a third of that later at most).
class RedisChatClient final : public ChatClient {
  public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 6379;
        // AUTH as the broker's default user, when the client has no credential of its own
        // (ChatClient::SetCredential), which is used with the user id as the broker user.
        std::string password;
        int timeoutMs = 3000;  // connecting and each command
        int presenceTtlMs = 15000;

        // "services.redis_host", "services.redis_port", "services.redis_password" and
        // "chat.presence_ttl_ms"; a value that is not a number keeps the default.
        static Options FromSettings(const engine::Settings& settings);
    };

    explicit RedisChatClient(ChatListener& listener);
    RedisChatClient(ChatListener& listener, Options options);
    ~RedisChatClient() override;

    const Options& options() const { return options_; }

  protected:
    void StartSession(std::uint64_t session) override;
    void EndSession() override;
    void JoinTransport() override;
    void SendSubscribe(const std::vector<std::string>& channels, int historyLength) override;
    void SendUnsubscribe(const std::vector<std::string>& channels) override;
    void SendPublish(const std::string& channel, const std::string& message) override;
    void SendPrivate(const std::string& target, const std::string& message) override;
    void SendAddFriends(const std::vector<std::string>& friends) override;
    void SendRemoveFriends(const std::vector<std::string>& friends) override;
    void SendStatus(int status, const std::string& message) override;

  private:
    Options options_;
    std::unique_ptr<RedisChatSession> session_;
};

}  // namespace chat
