#include "backend/OnlineLink.h"

#include "platform/engine/core/Game.h"

namespace backend {

namespace {

// The registration of one game, kept as a service of that game.
struct OnlineLinkSlot {
    explicit OnlineLinkSlot(engine::Game&) {}
    OnlineLink* link = nullptr;
};

OnlineLink& Nothing() {
    static OnlineLink none;
    return none;
}

}  // namespace

OnlineLink& OnlineLink::Of(engine::Game& game) {
    auto* slot = game.FindService<OnlineLinkSlot>();
    return slot && slot->link ? *slot->link : Nothing();
}

void OnlineLink::Register(engine::Game& game, OnlineLink* link) {
    game.Service<OnlineLinkSlot>().link = link;
}

void OnlineLink::Unregister(engine::Game& game, const OnlineLink* link) {
    auto* slot = game.FindService<OnlineLinkSlot>();
    if (slot && slot->link == link) slot->link = nullptr;
}

}  // namespace backend
