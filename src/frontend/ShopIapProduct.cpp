/*
 * Awake logs how many store products carry an id. SetProduct fills the row from one product and
 * keeps the purchase callback and the product id in the row's public members.
 */
#include "frontend/ShopIapProduct.h"

#include <utility>

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/ui/Text.h"
#include "platform/store/Store.h"
#include "platform/store/StoreService.h"

namespace frontend {

void ShopIapProduct::Awake() {
    const auto& products = game().Service<store::StoreService>().store().products();
    std::size_t valid = 0;
    for (const auto& p : products) {
        // A product with an empty id is not counted: ids "a", "" and "b" log 2.
        if (!p.id.empty()) ++valid;
    }
    engine::Debug::Log("PRODUXCTS" + std::to_string(valid));
}

void ShopIapProduct::SetProduct(const store::Product& product,
                                std::function<void(const std::string&)> purchaseCallback) {
    // Each label is optional: one that is not set is skipped and the others are still filled.
    if (titleText) titleText->text = product.localizedTitle;
    if (descriptionText) descriptionText->text = product.localizedDescription;
    if (priceText) priceText->text = product.localizedPriceString;
    m_PurchaseCallback = std::move(purchaseCallback);
    m_ProductID = product.id;
}

}  // namespace frontend
