/*
 * Queues the purchases the store hands over and turns each into a point credit on the backend, one
 * at a time. ProcessPurchase only adds to owed_; Update picks the first entry the logged-in
 * account may claim and sends it through Credit; the reply reaches Credited, which records the
 * transaction, confirms it to the store and drops it from the queue. A non-empty inFlight_ blocks
 * further sends until the reply, and retryAt_ holds them back after a failure. The store is
 * initialised only after the online services, which InitializeWhenReady waits for.
 */
#include "frontend/MyIAPManager.h"

#include <algorithm>
#include <string>

#include "backend/DBConnect.h"
#include "frontend/PanelControls.h"
#include "frontend/PointPacks.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "platform/store/OnlineServices.h"
#include "platform/store/StoreService.h"
#include "shared/Globals.h"
#include "shared/Lang.h"

namespace frontend {

void MyIAPManager::Awake() {
    if (!ClaimInstance()) return;
    // An object that fails the claim returns before this line, so credited_ stays empty there and
    // its users test it first.
    credited_.emplace(CreditedPurchases::FileIn(game().files().persistentDataPath()));
}

void MyIAPManager::Start() {
    if (!isInstance()) return;
    StartCoroutine(InitializeWhenReady());
}

engine::Routine MyIAPManager::InitializeWhenReady() {
    auto& services = game().Service<store::OnlineServices>();
    using State = store::OnlineServices::State;
    // Another caller may have started the services already: then nothing is started twice and the
    // routine goes straight to the wait below.
    if (services.state() == State::NotStarted || services.state() == State::Failed) {
        services.Initialize(environment);
    }
    co_await engine::WaitWhile([&services] { return services.state() == State::Initializing; });
    if (services.state() == State::Failed) {
        engine::Debug::LogError("Online services failed to initialise: " + services.failure());
        co_return;
    }
    servicesReady_ = true;
    InitializeStore();
}

void MyIAPManager::InitializeStore() {
    if (!servicesReady_) {
        engine::Debug::LogError(
            "Online services are not initialised yet: the store cannot be initialised");
        return;
    }
    game().Service<store::StoreService>().store().Initialize(this);
    listening_ = true;
}

void MyIAPManager::OnDestroy() {
    // Only the object that registered itself replaces the listener with null, so destroying one
    // that never registered leaves the live listener in place.
    if (listening_) {
        if (auto* s = game().FindService<store::StoreService>()) s->store().Initialize(nullptr);
        listening_ = false;
    }
    Singleton::OnDestroy();
}

std::string MyIAPManager::AccountOfPlayer() {
    auto* g = shared::Globals::Instance();
    if (!g || g->userData.user.id == 0) return {};
    return std::to_string(g->userData.user.id);
}

void MyIAPManager::OnInitialized(const std::vector<store::Product>& products) {
    engine::Debug::Log("store initialised with " + std::to_string(products.size()) + " products");
}

void MyIAPManager::OnInitializeFailed(const std::string& reason) {
    engine::Debug::LogWarning("store initialisation failed: " + reason);
}

void MyIAPManager::OnPurchaseFailed(const store::Product& product, const std::string& reason) {
    engine::Debug::LogWarning("store purchase of " + product.id + " failed: " + reason);
}

store::ProcessingResult MyIAPManager::ProcessPurchase(const store::Purchase& purchase) {
    // Handed over again after its credit: already delivered.
    if (credited_ && credited_->Contains(purchase.transactionId)) {
        // This is the case of a run that ended after the record was written in Credited but before
        // the store took the confirmation.
        return store::ProcessingResult::Complete;
    }
    if (PointPacks::PointsOf(purchase.productId) == 0) {
        // Paid for, but not a pack this game knows: kept in the store, never dropped.
        engine::Debug::LogError("store purchase of an unknown product: " + purchase.productId);
        return store::ProcessingResult::Pending;
    }
    // One entry per transaction id, however often the store hands the purchase over while it
    // waits.
    const bool known = std::any_of(owed_.begin(), owed_.end(), [&](const store::Purchase& p) {
        return p.transactionId == purchase.transactionId;
    });
    if (!known) owed_.push_back(purchase);
    return store::ProcessingResult::Pending;
}

void MyIAPManager::Update() {
    if (owed_.empty() || !inFlight_.empty()) return;
    if (game().clock().unscaledTime() < retryAt_) return;
    auto* g = shared::Globals::Instance();
    if (!g || !g->logged || g->userData.access_token.empty()) return;
    const std::string account = std::to_string(g->userData.user.id);
    for (const auto& p : owed_) {
        // A purchase without an account id goes to whoever is logged in; one made for another
        // account stays queued. With account 7 logged in and purchases for 9 and 7 waiting, the
        // first is passed over and the second credited.
        if (!p.accountId.empty() && p.accountId != account) continue;
        Credit(p, PointPacks::PointsOf(p.productId));
        return;
    }
}

void MyIAPManager::Credit(const store::Purchase& purchase, int points) {
    auto* db = backend::DBConnect::Instance();
    // Leaving before inFlight_ is set keeps the queue open, so Update simply tries again on a
    // later frame.
    if (!db) return;
    inFlight_ = purchase.transactionId;
    engine::Debug::Log("crediting the store purchase " + purchase.transactionId);
    // The reply can arrive after this object is destroyed; alive_ dies with it, and the expired
    // pointer keeps the callback from touching it. The id is copied because the purchase refers to
    // an element of owed_, which Credited erases.
    std::weak_ptr<int> alive = alive_;
    db->addPoints(points, [this, alive, id = purchase.transactionId](bool ok) {
        if (!alive.expired()) Credited(id, ok);
    });
}

void MyIAPManager::Credited(const std::string& transactionId, bool ok) {
    // Cleared on success and failure alike; otherwise Update would never send another credit.
    inFlight_.clear();
    if (!ok) {
        // The backend is down or refused: tried again later in this run, and at the next
        // start when the store hands the purchase over again.
        retryAt_ = game().clock().unscaledTime() + retry_.Take();
        Toast(shared::Lang::InForce(
            "Your points are paid for: they will be credited as soon as the server answers",
            "I tuoi punti sono pagati: saranno accreditati appena il server risponde"));
        return;
    }
    retry_.Reset();
    // Recorded before the store forgets it, so a second hand-over is recognised.
    if (credited_) credited_->Add(transactionId);
    game().Service<store::StoreService>().store().ConfirmPendingPurchase(transactionId);
    // Searched by id, not by position: the queue may have grown while the credit was in flight.
    owed_.erase(
        std::remove_if(owed_.begin(), owed_.end(),
                       [&](const store::Purchase& p) { return p.transactionId == transactionId; }),
        owed_.end());
}

}  // namespace frontend
