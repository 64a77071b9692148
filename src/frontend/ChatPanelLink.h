#pragma once

#include <functional>

namespace engine {
class Game;
}

namespace frontend {

// How the menus close the chat panel: the chat agent registers closeChat on the game while it
// exists; until then closing does nothing. Reached as game.Service<frontend::ChatPanelLink>().
class ChatPanelLink {
  public:
    explicit ChatPanelLink(engine::Game&) {}
    std::function<void()> closeChat;

    void CloseChat() const {
        if (closeChat) closeChat();
    }
};

}  // namespace frontend
