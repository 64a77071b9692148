/*
 * Links a UI button to the store: Start connects the click to Buy, and Update waits for the store
 * to initialize, then announces the product once.
 */
#include "platform/store/IAPButton.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/store/StoreService.h"

namespace store {

void IAPButton::Start() {
    if (auto* button = GetComponent<engine::Button>()) {
        click_ = button->onClick.Connect([this] { Buy(); });
    }
}

void IAPButton::Update() {
    if (fetched_) return;
    auto& s = game().Service<StoreService>().store();
    if (!s.initialized()) return;
    // Set before the lookup, so an unknown product is warned about once and not searched for every
    // frame.
    fetched_ = true;
    if (const Product* product = s.FindProduct(productId)) {
        onProductFetched.Raise(*product);
    } else {
        engine::Debug::LogWarning("store button: no product " + productId);
    }
}

void IAPButton::Buy() {
    game().Service<StoreService>().store().InitiatePurchase(productId,
                                                            accountId ? accountId() : "");
}

}  // namespace store
