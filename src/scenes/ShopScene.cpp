#include "scenes/ShopScene.h"

#include "platform/engine/core/Game.h"
#include "scenes/HomeScene.h"
#include "scenes/MenuScreen.h"

namespace scenes {

void BuildShop(engine::Game& game) {
    AddMenuScreen(game, kShopScene, "Shop", "Negozio", kHomeScene);
}

}  // namespace scenes
