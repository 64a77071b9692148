/*
 * Checks the local store through its listener: the catalogue, purchases and the ledger file that
 * keeps undelivered ones. Requests only queue work, and Pump delivers the callbacks, so each test
 * pumps before it looks at results. Opening a second store on the same ledger plays the part of a
 * game restart, which shows what was really written to disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/io/Files.h"
#include "platform/engine/io/Settings.h"
#include "platform/store/LocalStore.h"
#include "platform/store/StoreListener.h"
#include "support/TestGame.h"

namespace {

using store::LocalStore;
using store::ProcessingResult;

// Keeps what the store reports, in order of arrival. Initialization and purchase failures share
// one list, so a test that expects a single failure also rules out the other kind.
struct RecordingListener : store::StoreListener {
    std::vector<std::string> products;
    std::vector<store::Purchase> purchases;
    std::vector<std::string> failures;
    // Pending leaves the purchase with the store until it is confirmed; a test sets Complete to
    // have it finished within the callback.
    ProcessingResult answer = ProcessingResult::Pending;

    void OnInitialized(const std::vector<store::Product>& list) override {
        for (const auto& p : list) products.push_back(p.id);
    }
    void OnInitializeFailed(const std::string& reason) override { failures.push_back(reason); }
    ProcessingResult ProcessPurchase(const store::Purchase& p) override {
        purchases.push_back(p);
        return answer;
    }
    void OnPurchaseFailed(const store::Product& product, const std::string& reason) override {
        failures.push_back(product.id + ": " + reason);
    }
};

// GoogleTest builds a new fixture for each test, so folder, ledger and settings are not shared
// between tests, only between the stores opened within one.
class LocalStoreTest : public ::testing::Test {
  protected:
    std::filesystem::path ledger() const { return LocalStore::LedgerIn(folder.path()); }
    // Each call makes a separate store over the same ledger path, so only the file carries state
    // from one to the next.
    LocalStore Open() { return LocalStore(LocalStore::PackCatalogue(settings), ledger()); }
    // Initialize alone does not make the store ready; the Pump after it does, and it also hands
    // over purchases left pending in the ledger.
    static void Ready(LocalStore& s, RecordingListener& l) {
        s.Initialize(&l);
        s.Pump();
    }

    support::TempFolder folder;
    engine::Settings settings;
};

TEST_F(LocalStoreTest, CatalogueHoldsThreePacksWithTitlesAndPricesFromTheSettings) {
    // Set before the catalogue is built from them. Only the middle pack is given values, so the
    // price check on the third one relies on a default.
    settings.Set("store.points_50_title", "Fifty points");
    settings.Set("store.points_50_price", "2,49 €");
    auto catalogue = LocalStore::PackCatalogue(settings);
    ASSERT_EQ(catalogue.size(), 3u);
    EXPECT_EQ(catalogue[0].id, LocalStore::kPack20);
    EXPECT_EQ(catalogue[1].localizedTitle, "Fifty points");
    EXPECT_EQ(catalogue[1].localizedPriceString, "2,49 €");
    EXPECT_EQ(catalogue[2].id, LocalStore::kPack250);
    EXPECT_FALSE(catalogue[2].localizedPriceString.empty());
}

TEST_F(LocalStoreTest, CallbacksComeOnlyWhenPumped) {
    auto s = Open();
    RecordingListener l;
    s.Initialize(&l);
    EXPECT_FALSE(s.initialized());
    EXPECT_TRUE(l.products.empty());
    s.Pump();
    EXPECT_TRUE(s.initialized());
    EXPECT_EQ(l.products.size(), 3u);
    // The purchase follows the same rule as initialization: nothing reaches the listener until the
    // next Pump.
    s.InitiatePurchase(LocalStore::kPack50, "7");
    EXPECT_TRUE(l.purchases.empty());
    s.Pump();
    ASSERT_EQ(l.purchases.size(), 1u);
    EXPECT_EQ(l.purchases[0].productId, LocalStore::kPack50);
    EXPECT_EQ(l.purchases[0].accountId, "7");
    EXPECT_FALSE(l.purchases[0].transactionId.empty());
}

TEST_F(LocalStoreTest, APendingPurchaseSurvivesARestartUntilConfirmed) {
    std::string transaction;
    {
        // The scope ends the first store without a confirmation, as a stopped game would.
        auto s = Open();
        RecordingListener l;
        Ready(s, l);
        s.InitiatePurchase(LocalStore::kPack250, "7");
        s.Pump();
        ASSERT_EQ(s.pending().size(), 1u);
        transaction = l.purchases.at(0).transactionId;
    }  // the game stopped before the purchase was delivered
    {
        auto s = Open();
        RecordingListener l;
        Ready(s, l);
        ASSERT_EQ(l.purchases.size(), 1u);
        // The same transaction id must come back, since confirming is done by that id and a new
        // one would make the purchase look like another.
        EXPECT_EQ(l.purchases[0].transactionId, transaction);
        EXPECT_EQ(l.purchases[0].productId, LocalStore::kPack250);
        s.ConfirmPendingPurchase(transaction);
        EXPECT_TRUE(s.pending().empty());
    }
    // A third store is needed because the empty pending list above shows only the second store's
    // memory; this one reads what the confirmation left in the ledger.
    auto s = Open();
    RecordingListener l;
    Ready(s, l);
    EXPECT_TRUE(l.purchases.empty());
}

TEST_F(LocalStoreTest, APurchaseProcessedAsCompleteIsForgottenAtOnce) {
    {
        auto s = Open();
        RecordingListener l;
        // Set before the purchase is pumped, as the store acts on the value ProcessPurchase
        // returns. No confirmation follows in this test.
        l.answer = ProcessingResult::Complete;
        Ready(s, l);
        s.InitiatePurchase(LocalStore::kPack20, "");
        s.Pump();
        EXPECT_TRUE(s.pending().empty());
    }
    auto s = Open();
    RecordingListener l;
    Ready(s, l);
    EXPECT_TRUE(l.purchases.empty());
}

TEST_F(LocalStoreTest, TransactionIdsAreUnique) {
    auto s = Open();
    RecordingListener l;
    Ready(s, l);
    // All three are queued before a single Pump, so the ids must differ even for purchases of the
    // same pack made in quick succession.
    for (int i = 0; i < 3; ++i) s.InitiatePurchase(LocalStore::kPack20, "");
    s.Pump();
    ASSERT_EQ(l.purchases.size(), 3u);
    EXPECT_NE(l.purchases[0].transactionId, l.purchases[1].transactionId);
    EXPECT_NE(l.purchases[1].transactionId, l.purchases[2].transactionId);
}

TEST_F(LocalStoreTest, RefusedPurchasesReachOnlyTheFailureCallback) {
    struct Case {
        const char* name;
        bool refuse;
        std::string product;
        std::string failure;
    };
    const Case cases[] = {
        {"refused", true, LocalStore::kPack20, "points_20: purchase refused"},
        {"unknown product", false, "points_999", "points_999: product unavailable"},
    };
    // Both rounds use the same ledger, so a refused purchase wrongly kept by the first would also
    // turn up when the second store becomes ready.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Open();
        RecordingListener l;
        s.refusePurchases = c.refuse;
        Ready(s, l);
        s.InitiatePurchase(c.product, "");
        s.Pump();
        EXPECT_TRUE(l.purchases.empty());
        EXPECT_TRUE(s.pending().empty());
        ASSERT_EQ(l.failures.size(), 1u);
        EXPECT_EQ(l.failures[0], c.failure);
    }
}

TEST_F(LocalStoreTest, AnUnreadableLedgerIsSetAsideNotOverwritten) {
    // No store has run yet, so the test makes the ledger's folder itself before writing the broken
    // file.
    std::filesystem::create_directories(ledger().parent_path());
    ASSERT_TRUE(engine::Files::WriteText(ledger(), "{not json"));
    auto s = Open();
    RecordingListener l;
    Ready(s, l);
    EXPECT_TRUE(l.purchases.empty());
    // The suffix is added to the whole file name. The contents must be unchanged, so that
    // purchases recorded in a damaged ledger can still be looked up by hand.
    auto aside = engine::Files::ReadText(ledger().string() + ".unreadable");
    ASSERT_TRUE(aside.has_value());
    EXPECT_EQ(*aside, "{not json");
}

}  // namespace
