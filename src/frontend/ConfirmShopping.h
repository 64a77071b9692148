#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "frontend/InternalShop.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace frontend {

// The shop's confirmation dialog: it names the item and its price, and its OK button asks the
// backend for the purchase. It closes when the backend confirms any purchase; while one is in
// flight a further OK buys nothing more.
class ConfirmShopping : public engine::Component {
  public:
    int price = 0;
    // Scene settings.
    engine::Text* firstLine = nullptr;
    engine::Text* secondLine = nullptr;
    engine::Button* ok = nullptr;
    // Found in the scene when the dialog opens.
    InternalShop* shop = nullptr;

    void OnEnable() override;
    void OnDestroy() override;

    void OpenDialog(InternalShop::Shoppable product);
    // The five purchase events of the backend client.
    void Bought();
    // Also the cancel control.
    void CloseDialog();
    bool purchaseInFlight() const { return inFlight_; }

  private:
    using Action = bool (InternalShop::*)(InternalShop::Done);
    void Confirm(Action action);

    std::vector<std::uint64_t> okActions_;
    std::vector<engine::Event<void()>::Connection> bought_;
    bool subscribed_ = false;
    bool inFlight_ = false;
    // Answers that come after the dialog is gone find this expired.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace frontend
