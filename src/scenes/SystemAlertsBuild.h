#pragma once

namespace engine {
class Game;
}

namespace online {
class SystemAlerts;
}

namespace scenes {

// A menu scene's system alerts: the notice badge, the real-time invitation panel (accept,
// refuse) and the inviter's wait panel (cancel), all hidden until needed.
online::SystemAlerts& PlaceSystemAlerts(engine::Game& game);

}  // namespace scenes
