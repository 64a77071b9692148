#pragma once

namespace engine {
class Game;
}

namespace online {
class ChatAgent;
}

namespace scenes {

// The scene-surviving chat agent with its panel (hidden), its chat button (hidden, with the
// unread badge) and the friends manager that makes the first connection. Call in the build
// that creates the backend client.
online::ChatAgent& PlaceChat(engine::Game& game);

}  // namespace scenes
