#pragma once

#include "platform/engine/core/Component.h"
#include "shared/SceneNames.h"

namespace frontend {

// Loads the points shop.
class ShopButton : public engine::Component {
  public:
    static constexpr const char* kShopScene = shared::kShopScene;
    void LoadShop();
};

}  // namespace frontend
