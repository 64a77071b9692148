#pragma once

#include <memory>

#include "platform/realtime/RealtimeClient.h"

namespace engine {
class Game;
}

namespace realtime {

// The game's real-time client, reached as game.Service<realtime::RealtimeService>().client(),
// made on first use unless one was installed with Use. The setting "realtime.service" picks
// the transport: "local" (the default: an in-process hub shared by every game of the process,
// for one machine) or "redis" (RedisRealtimeClient with the "services.*" settings).
class RealtimeService {
  public:
    explicit RealtimeService(engine::Game& game) : game_(game) {}
    static constexpr const char* kServiceSetting = "realtime.service";

    RealtimeClient& client();
    // The in-process hub that "local" clients share.
    static class LocalRealtimeHub& ProcessHub();
    void Use(std::unique_ptr<RealtimeClient> client) { client_ = std::move(client); }

  private:
    engine::Game& game_;
    std::unique_ptr<RealtimeClient> client_;
};

}  // namespace realtime
