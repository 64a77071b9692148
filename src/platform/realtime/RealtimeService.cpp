#include "platform/realtime/RealtimeService.h"

#include "platform/engine/core/Game.h"
#include "platform/realtime/LocalRealtimeClient.h"
#include "platform/realtime/LocalRealtimeHub.h"
#include "platform/realtime/RedisRealtimeClient.h"

namespace realtime {

// Outlives every game's client: the games of a process end before its statics.
LocalRealtimeHub& RealtimeService::ProcessHub() {
    static LocalRealtimeHub hub;
    return hub;
}

RealtimeClient& RealtimeService::client() {
    if (client_) return *client_;
    const std::string kind = game_.settings().GetOr(kServiceSetting, "local");
    if (kind == "redis") {
        client_ = std::make_unique<RedisRealtimeClient>(game_);
    } else {
        if (kind != "local") {
            game_.log().Warning("realtime.service \"" + kind + "\" unknown; using the local hub");
        }
        client_ = ProcessHub().CreateClient(game_);
    }
    return *client_;
}

}  // namespace realtime
