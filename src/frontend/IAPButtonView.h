#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "platform/store/Product.h"

namespace engine {
class Text;
}

namespace frontend {

// The texts of a store pack button: the product's title and price as the store gives them.
// Binds itself to the store button on its object, if there is one.
class IAPButtonView : public engine::Component {
  public:
    engine::Text* title = nullptr;
    engine::Text* price = nullptr;

    void Start() override;
    void OnProductFetched(const store::Product& product);

  private:
    engine::Event<void(const store::Product&)>::Connection fetched_;
};

}  // namespace frontend
