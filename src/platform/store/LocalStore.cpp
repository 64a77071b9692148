#include "platform/store/LocalStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>
#include <system_error>
#include <utility>

#include "platform/engine/io/Files.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/io/Settings.h"
#include "platform/store/StoreListener.h"

namespace store {

namespace {

struct PackDefaults {
    const char* id;
    const char* title;
    const char* price;
};
constexpr PackDefaults kPacks[] = {
    {LocalStore::kPack20, "20 points", "0.99 EUR"},
    {LocalStore::kPack50, "50 points", "1.99 EUR"},
    {LocalStore::kPack250, "250 points", "6.99 EUR"},
};

// Ledger entries are short texts; anything longer is not ours.
constexpr std::size_t kMaxField = 256;

bool Fits(const nlohmann::json& j, const char* key) {
    return j.contains(key) && j[key].is_string() &&
           j[key].get_ref<const std::string&>().size() <= kMaxField;
}

}  // namespace

LocalStore::LocalStore(std::vector<Product> catalogue, std::filesystem::path ledgerFile)
    : catalogue_(std::move(catalogue)), ledger_(std::move(ledgerFile)) {
    LoadLedger();
}

std::vector<Product> LocalStore::PackCatalogue(const engine::Settings& settings) {
    std::vector<Product> out;
    for (const auto& p : kPacks) {
        Product product;
        product.id = p.id;
        product.type = ProductType::Consumable;
        product.localizedTitle = settings.GetOr(fmt::format("store.{}_title", p.id), p.title);
        product.localizedPriceString = settings.GetOr(fmt::format("store.{}_price", p.id), p.price);
        product.localizedDescription = product.localizedTitle;
        out.push_back(std::move(product));
    }
    return out;
}

std::filesystem::path LocalStore::LedgerIn(const std::filesystem::path& dataFolder) {
    return dataFolder / "store" / "local-store.json";
}

void LocalStore::Initialize(StoreListener* listener) {
    listener_ = listener;
    if (!listener) {
        initialized_ = false;
        queue_.clear();
        return;
    }
    queue_.push_back([this] {
        initialized_ = true;
        if (listener_) listener_->OnInitialized(catalogue_);
        // What an earlier run paid for and never confirmed is handed over again.
        auto unconfirmed = pending_;
        for (const auto& purchase : unconfirmed) Deliver(purchase);
    });
}

void LocalStore::InitiatePurchase(const std::string& productId, const std::string& accountId) {
    queue_.push_back([this, productId, accountId] {
        if (!listener_) return;
        const Product* product = FindProduct(productId);
        Product unknown;
        unknown.id = productId;
        if (!initialized_) {
            listener_->OnPurchaseFailed(product ? *product : unknown, "store not initialised");
            return;
        }
        if (!product) {
            listener_->OnPurchaseFailed(unknown, "product unavailable");
            return;
        }
        if (refusePurchases) {
            listener_->OnPurchaseFailed(*product, "purchase refused");
            return;
        }
        Purchase purchase{NewTransactionId(), productId, accountId};
        // Recorded before anyone hears of it: from here on the purchase is paid.
        pending_.push_back(purchase);
        SaveLedger();
        Deliver(purchase);
    });
}

void LocalStore::ConfirmPendingPurchase(const std::string& transactionId) {
    Forget(transactionId);
}

void LocalStore::Pump() {
    if (queue_.empty()) return;
    auto due = std::move(queue_);
    queue_.clear();
    for (auto& fn : due) fn();
}

void LocalStore::Deliver(const Purchase& purchase) {
    if (!listener_) return;
    if (listener_->ProcessPurchase(purchase) == ProcessingResult::Complete) {
        Forget(purchase.transactionId);
    }
}

void LocalStore::Forget(const std::string& transactionId) {
    auto it = std::remove_if(pending_.begin(), pending_.end(),
                             [&](const Purchase& p) { return p.transactionId == transactionId; });
    if (it == pending_.end()) return;
    pending_.erase(it, pending_.end());
    SaveLedger();
}

void LocalStore::LoadLedger() {
    auto text = engine::Files::ReadText(ledger_);
    if (!text) return;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_array()) {
        // Kept aside rather than overwritten: it may hold paid purchases.
        std::error_code ec;
        std::filesystem::rename(ledger_, ledger_.string() + ".unreadable", ec);
        engine::Debug::LogError("local store: unreadable ledger set aside");
        return;
    }
    for (const auto& e : j) {
        if (!e.is_object() || !Fits(e, "transactionId") || !Fits(e, "productId") ||
            !Fits(e, "accountId")) {
            engine::Debug::LogWarning("local store: a malformed ledger entry skipped");
            continue;
        }
        pending_.push_back({e["transactionId"], e["productId"], e["accountId"]});
    }
}

void LocalStore::SaveLedger() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    for (const auto& p : pending_) {
        j.push_back({{"transactionId", p.transactionId},
                     {"productId", p.productId},
                     {"accountId", p.accountId}});
    }
    std::error_code ec;
    std::filesystem::create_directories(ledger_.parent_path(), ec);
    if (!engine::Files::WriteText(ledger_, j.dump(2))) {
        engine::Debug::LogError("local store: the ledger could not be written");
    }
}

std::string LocalStore::NewTransactionId() {
    std::random_device rd;
    std::uint64_t a = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
    return fmt::format("local-{:016x}-{}", a, ++serial_);
}

}  // namespace store
