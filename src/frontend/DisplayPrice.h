#pragma once

#include "frontend/InternalShop.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"

namespace frontend {

// A price label on the shop's cards and the tournament panels: the price of a product, or
// the duration of an item; written each time the label becomes active, and again when the shop
// list arrives. An item the shop does not know yet shows no price.
class DisplayPrice : public engine::Component {
  public:
    // Scene settings.
    InternalShop::Shoppable product = InternalShop::Shoppable::fake;
    bool duration = false;
    bool excludeCostPrefix = false;
    // The tournaments screen sets it before showing its panel.
    float price = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Write();

  private:
    engine::Event<void()>::Connection itemsChanged_;
};

}  // namespace frontend
