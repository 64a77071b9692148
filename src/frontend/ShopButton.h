#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// Loads the points shop.
class ShopButton : public engine::Component {
  public:
    static constexpr const char* kShopScene = "myshop";
    void LoadShop();
};

}  // namespace frontend
