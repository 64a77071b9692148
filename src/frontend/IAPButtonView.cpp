/*
 * Connects to the product event of the store button on the same object and copies the fetched
 * title and price into two texts.
 */
#include "frontend/IAPButtonView.h"

#include "platform/engine/ui/Text.h"
#include "platform/store/IAPButton.h"

namespace frontend {

void IAPButtonView::Start() {
    if (auto* button = GetComponent<store::IAPButton>()) {
        fetched_ = button->onProductFetched.Connect(
            [this](const store::Product& p) { OnProductFetched(p); });
    }
}

void IAPButtonView::OnProductFetched(const store::Product& product) {
    // Either text may be left unset in the scene; the other is still filled.
    if (title) title->text = product.localizedTitle;
    if (price) price->text = product.localizedPriceString;
}

}  // namespace frontend
