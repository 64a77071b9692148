#pragma once

#include <functional>

#include "platform/engine/core/Event.h"
#include "platform/engine/core/Game.h"

namespace race {

// What the equipment display hears from the backend client, which lives in a higher layer:
// login and logout, the shop list's arrival and the four purchases. The backend layer raises
// these on the game's link (after it has updated Globals) and sets shopListService; until it
// does, nothing fires and no shop list is asked for.
class EquipmentLink {
  public:
    explicit EquipmentLink(engine::Game&) {}

    engine::Event<void()> OnLogin;
    engine::Event<void()> OnLogout;
    engine::Event<void()> OnCleanHullBought;
    engine::Event<void()> OnLightHullBought;
    engine::Event<void()> OnNewSailBought;
    engine::Event<void()> OnCarbonSailBought;
    engine::Event<void()> OnShopListServicesReady;

    // Asks the backend for the shop list; its arrival raises OnShopListServicesReady.
    std::function<void()> shopListService;

    // The link of a game, created on first use.
    static EquipmentLink& Of(engine::Game& game) { return game.Service<EquipmentLink>(); }
};

}  // namespace race
