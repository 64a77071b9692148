#pragma once

#include <string>

namespace store {

enum class ProductType { Consumable, NonConsumable };

// A product of the store's catalogue, with the texts the store shows in the player's language.
struct Product {
    std::string id;
    ProductType type = ProductType::Consumable;
    std::string localizedTitle;
    std::string localizedDescription;
    std::string localizedPriceString;
};

// A paid purchase the store has not been told is delivered yet. The transaction id is the
// store's own and unique: a purchase is delivered once per transaction id.
struct Purchase {
    std::string transactionId;
    std::string productId;
    // The game's account the purchase was made for (given when it was asked for).
    std::string accountId;
};

}  // namespace store
