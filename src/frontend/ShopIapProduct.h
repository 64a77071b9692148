#pragma once

#include <functional>
#include <string>

#include "platform/engine/core/Component.h"
#include "platform/store/Product.h"

namespace engine {
class Text;
}

namespace frontend {

// A row view of a store product: its title, description and price.
class ShopIapProduct : public engine::Component {
  public:
    engine::Text* titleText = nullptr;
    engine::Text* descriptionText = nullptr;
    engine::Text* priceText = nullptr;
    std::function<void(const std::string&)> m_PurchaseCallback;
    std::string m_ProductID;

    void Awake() override;
    void SetProduct(const store::Product& product,
                    std::function<void(const std::string&)> purchaseCallback);
};

}  // namespace frontend
