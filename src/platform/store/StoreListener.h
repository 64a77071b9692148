#pragma once

#include <string>
#include <vector>

#include "platform/store/Product.h"

namespace store {

// What the listener tells the store of a purchase it was handed: Complete lets the store
// forget it; Pending keeps it until ConfirmPendingPurchase, and hands it over again at the next
// initialisation if the game never confirms it.
enum class ProcessingResult { Complete, Pending };

// Receives the store's callbacks, always on the main thread.
class StoreListener {
  public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized(const std::vector<Product>& products) = 0;
    virtual void OnInitializeFailed(const std::string& reason) = 0;
    virtual ProcessingResult ProcessPurchase(const Purchase& purchase) = 0;
    virtual void OnPurchaseFailed(const Product& product, const std::string& reason) = 0;
};

}  // namespace store
