#include "scenes/ShopScene.h"

#include "platform/engine/core/Game.h"
#include "scenes/HomeScene.h"
#include "scenes/MenuScreen.h"
#include "scenes/ShopPanel.h"

namespace scenes {

void BuildShop(engine::Game& game) {
    MenuScreen screen = AddMenuScreen(game, kShopScene, "Shop", "Negozio", kHomeScene);
    AddShopPanel(game, *screen.content);
}

}  // namespace scenes
