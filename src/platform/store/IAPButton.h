#pragma once

#include <functional>
#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "platform/store/Product.h"

namespace store {

// A store purchase button: once the store knows the product it raises onProductFetched (for
// the title and price texts); a click on the engine button of its object asks the store for
// the purchase. The store tells the outcome to its listener, not to the button.
class IAPButton : public engine::Component {
  public:
    std::string productId;
    // The game's account the purchase is made for; empty when unset.
    std::function<std::string()> accountId;
    engine::Event<void(const Product&)> onProductFetched;

    void Start() override;
    void Update() override;
    void Buy();
    bool fetched() const { return fetched_; }

  private:
    engine::Event<void()>::Connection click_;
    bool fetched_ = false;
};

}  // namespace store
