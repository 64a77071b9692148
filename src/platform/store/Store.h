#pragma once

#include <string>
#include <vector>

#include "platform/store/Product.h"

namespace store {

class StoreListener;

// The in-app purchase service. Initialize and InitiatePurchase return at once; the listener
// hears of the outcome when the store is pumped, never inside the call.
class Store {
  public:
    virtual ~Store() = default;

    // The listener must outlive the store or be removed with Initialize(nullptr).
    virtual void Initialize(StoreListener* listener) = 0;
    virtual bool initialized() const = 0;
    virtual const std::vector<Product>& products() const = 0;
    // Null when the catalogue has no such product.
    const Product* FindProduct(const std::string& id) const;

    virtual void InitiatePurchase(const std::string& productId, const std::string& accountId) = 0;
    // The game delivered the purchase: the store forgets it.
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;

    // Delivers the queued callbacks.
    virtual void Pump() = 0;
};

}  // namespace store
