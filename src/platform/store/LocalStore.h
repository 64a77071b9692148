#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/store/Store.h"

namespace engine {
class Settings;
}

namespace store {

// The store on one machine, as a test store behaves: every purchase is completed at once, or
// refused while refusePurchases is set. Purchases the game has not confirmed are kept in a
// ledger file (written before the listener hears of them) and handed over again at the next
// initialisation, so a paid purchase survives a crash or a failed delivery.
class LocalStore : public Store {
  public:
    // Product ids of the point packs of the local catalogue.
    static constexpr const char* kPack20 = "points_20";
    static constexpr const char* kPack50 = "points_50";
    static constexpr const char* kPack250 = "points_250";

    LocalStore(std::vector<Product> catalogue, std::filesystem::path ledgerFile);

    // The three point packs, titles and prices from the settings "store.<id>_title" and
    // "store.<id>_price" (defaults when unset).
    static std::vector<Product> PackCatalogue(const engine::Settings& settings);
    // The ledger's place in a data folder.
    static std::filesystem::path LedgerIn(const std::filesystem::path& dataFolder);

    void Initialize(StoreListener* listener) override;
    bool initialized() const override { return initialized_; }
    const std::vector<Product>& products() const override { return catalogue_; }
    void InitiatePurchase(const std::string& productId, const std::string& accountId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;
    void Pump() override;

    // The purchases not confirmed yet, oldest first.
    const std::vector<Purchase>& pending() const { return pending_; }
    bool refusePurchases = false;

  private:
    void Deliver(const Purchase& purchase);
    void Forget(const std::string& transactionId);
    void LoadLedger();
    void SaveLedger() const;
    std::string NewTransactionId();

    std::vector<Product> catalogue_;
    std::filesystem::path ledger_;
    std::vector<Purchase> pending_;
    std::vector<std::function<void()>> queue_;
    StoreListener* listener_ = nullptr;
    bool initialized_ = false;
    std::uint64_t serial_ = 0;
};

}  // namespace store
