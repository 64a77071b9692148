#pragma once

#include <hiredis/hiredis.h>

#include <memory>
#include <string>
#include <vector>

#include "online/MessageData.h"
#include "platform/redis/RedisCommand.h"

namespace online_test {

// A third player with a modified client, straight on a broker without access control: it
// writes what it likes where the chat clients listen, as many times and as long as it likes.
// Commands are pipelined; Flush waits for the broker's answers.
class RedisStranger {
  public:
    RedisStranger(const std::string& host, int port, int id, std::string app = "regatta")
        : context_(redisConnect(host.c_str(), port)), id_(id), app_(std::move(app)) {}

    bool connected() const { return context_ && !context_->err; }
    std::string peerId() const { return "sail" + std::to_string(id_); }

    // A private message's body as it is, to a game's inbox.
    void SendRaw(int to, const std::string& body) {
        const std::string receiver = "sail" + std::to_string(to);
        Append({"PUBLISH", "chat:" + app_ + ":inbox:" + receiver + ":" + peerId(),
                peerId() + "\n" + receiver + "\n" + body});
    }
    void Send(int to, online::msgType type, const std::string& text) {
        online::MessageData m;
        m.senderId = id_;
        m.senderNick = "mallory";
        m.receiverId = to;
        m.type = type;
        m.text = text;
        SendRaw(to, m.ToJson());
    }
    // A public line of a channel, numbered as the broker numbers lines.
    void Publish(const std::string& channel, const std::string& line) {
        Append({"PUBLISH", "chat:" + app_ + ":channel:" + channel + ":" + peerId(),
                std::to_string(++number_) + "\n" + line});
    }
    bool Flush() {
        bool ok = true;
        for (; pending_ > 0; --pending_) {
            void* reply = nullptr;
            if (redisGetReply(context_.get(), &reply) != REDIS_OK) ok = false;
            if (reply) freeReplyObject(reply);
        }
        return ok;
    }

  private:
    struct Free {
        void operator()(redisContext* c) const { redisFree(c); }
    };
    void Append(const std::vector<std::string>& args) {
        if (redis::AppendCommand(context_.get(), args) == REDIS_OK) ++pending_;
        if (pending_ >= 256) Flush();
    }

    std::unique_ptr<redisContext, Free> context_;
    int id_;
    std::string app_;
    long long number_ = 1000000;
    int pending_ = 0;
};

}  // namespace online_test
