#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/CreditedPurchases.h"
#include "online/RetryDelay.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/core/Singleton.h"
#include "platform/store/StoreListener.h"

namespace frontend {

// The store listener, a scene-surviving service. It initialises the store once the
// platform's online services are up, and credits each paid point pack on the backend. A pack
// stays pending in the store until the backend answered the credit with code 200; a credit
// that fails is tried again in the same run after a wait that doubles with each failure (the
// player is told the points will come), and at the next start the store hands the purchase
// over again; a purchase is credited once, by its transaction id, and only to the account it
// was bought for.
class MyIAPManager : public engine::Singleton<MyIAPManager>, public store::StoreListener {
  public:
    std::string environment = "production";
    // The waits before a failed credit is tried again: doubled each time, up to the last.
    static constexpr float kFirstRetrySeconds = 2.0f;
    static constexpr float kLastRetrySeconds = 60.0f;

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
    // No credit is tried before this time (unscaled seconds) after a failure.
    float retryAt_ = 0.0f;
    online::RetryDelay retry_{kFirstRetrySeconds, kLastRetrySeconds};
    std::string inFlight_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace frontend
