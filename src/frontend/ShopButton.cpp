/*
 * Loads the scene named by kShopScene through the game's scene manager.
 */
#include "frontend/ShopButton.h"

#include "platform/engine/core/Game.h"

namespace frontend {

void ShopButton::LoadShop() {
    game().sceneManager().LoadScene(kShopScene);
}

}  // namespace frontend
