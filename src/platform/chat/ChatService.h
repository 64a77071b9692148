#pragma once

#include <functional>
#include <memory>

#include "platform/chat/ChatClient.h"

namespace engine {
class Game;
}

namespace chat {

class LocalChatHub;

// Makes the game's chat clients, reached as game.Service<chat::ChatService>(). The setting
// "chat.service" picks the transport: "local" (the default: an in-process hub shared by every
// game of the process, for one machine) or "redis" (RedisChatClient with the "services.*"
// settings). Tests install a hub of their own (UseHub) or any maker (Use).
class ChatService {
  public:
    using Maker = std::function<std::unique_ptr<ChatClient>(ChatListener&)>;
    static constexpr const char* kServiceSetting = "chat.service";

    explicit ChatService(engine::Game& game) : game_(game) {}

    std::unique_ptr<ChatClient> CreateClient(ChatListener& listener);
    void Use(Maker maker) { maker_ = std::move(maker); }
    void UseHub(std::shared_ptr<LocalChatHub> hub);

    // The hub that "local" uses when no maker is installed.
    static std::shared_ptr<LocalChatHub> ProcessHub();

  private:
    engine::Game& game_;
    Maker maker_;
};

}  // namespace chat
