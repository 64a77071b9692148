#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frontend/CreditedPurchases.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/core/Singleton.h"
#include "platform/store/StoreListener.h"

namespace frontend {

// The store listener, a scene-surviving service. It initialises the store once the
// platform's online services are up, and credits each paid point pack on the backend. A pack
// stays pending in the store until the backend answered the credit with code 200; a credit
// that fails waits for the next start, when the store hands the purchase over again; a
// purchase is credited once, by its transaction id, and only to the account it was bought
// for.
class MyIAPManager : public engine::Singleton<MyIAPManager>, public store::StoreListener {
  public:
    std::string environment = "production";

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Only once the online services are initialised; otherwise an error line.
    void InitializeStore();
    bool IsInitialized() const { return false; }
    bool servicesInitialized() const { return servicesReady_; }

    // The account a purchase is made for: the logged-in user's id, empty when nobody is.
    static std::string AccountOfPlayer();
    // Purchases waiting for their credit.
    std::size_t owed() const { return owed_.size(); }

    void OnInitialized(const std::vector<store::Product>& products) override;
    void OnInitializeFailed(const std::string& reason) override;
    store::ProcessingResult ProcessPurchase(const store::Purchase& purchase) override;
    void OnPurchaseFailed(const store::Product& product, const std::string& reason) override;

  private:
    engine::Routine InitializeWhenReady();
    void Credit(const store::Purchase& purchase, int points);
    void Credited(const std::string& transactionId, bool ok);

    bool servicesReady_ = false;
    bool listening_ = false;
    std::optional<CreditedPurchases> credited_;
    std::vector<store::Purchase> owed_;
    std::set<std::string> failedThisRun_;
    std::string inFlight_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace frontend
