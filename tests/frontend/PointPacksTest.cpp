// Store point packs: a paid pack stays pending in the store until the backend credited it,
// a failed credit is retried in the same run and at the next start, and a purchase is
// credited once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/FrontendFixture.h"
#include "frontend/IAPButtonView.h"
#include "frontend/MyIAPManager.h"
#include "platform/store/IAPButton.h"
#include "platform/store/LocalStore.h"
#include "platform/store/OnlineServices.h"
#include "platform/store/StoreListener.h"
#include "platform/store/StoreService.h"

namespace {

using store::LocalStore;
constexpr const char* kAddPoints = "/api/v1/user/addpoint";

// A store that hands over whatever purchase the test gives it, as often as told.
struct HandingStore : store::Store {
    // Null until Initialize is called. HandOver uses it unchecked, so a test must initialise the
    // store through the manager first.
    store::StoreListener* listener = nullptr;
    std::vector<store::Product> catalogue = LocalStore::PackCatalogue(engine::Settings{});
    std::vector<std::string> confirmed;
    // One entry for each hand-over, in order, which lets a test look up the answer to a particular
    // one by index.
    std::vector<store::ProcessingResult> results;

    void Initialize(store::StoreListener* l) override { listener = l; }
    bool initialized() const override { return listener != nullptr; }
    const std::vector<store::Product>& products() const override { return catalogue; }
    // Purchases don't start here; they reach the listener only through HandOver.
    void InitiatePurchase(const std::string&, const std::string&) override {}
    void ConfirmPendingPurchase(const std::string& id) override { confirmed.push_back(id); }
    void Pump() override {}
    void HandOver(const store::Purchase& p) { results.push_back(listener->ProcessPurchase(p)); }
};

class PointPacksTest : public frontend_test::FrontendTest {
  protected:
    void SetUp() override {
        FrontendTest::SetUp();
        Start();
    }
    // A run of the game: the client's start, the login, the store listener.
    void Start() {
        // The client's start gets its frame before the login, and the login comes before the
        // manager, so the manager finds account 42 when the store hands over what is pending.
        tg.Step();
        SetLoggedIn("tok", 42);
        Object("Store").AddComponent<frontend::MyIAPManager>();
        tg.Step(3);
    }
    void RestartGame() {
        // The list of sent requests starts empty after a restart, while purchases still pending in
        // the local store are kept.
        Restart();
        Start();
    }
    LocalStore& local() {
        // The cast throws std::bad_cast if another store is in use, so this is not for a test that
        // has installed a HandingStore.
        return dynamic_cast<LocalStore&>(tg->Service<store::StoreService>().store());
    }
    // Gives "account:points" for each credit request in the order sent, such as "42:50", and
    // leaves out requests to other paths.
    std::vector<std::string> CreditsSent() const {
        std::vector<std::string> out;
        for (const auto& r : sent()) {
            if (web::UrlPath(r.url) == kAddPoints) {
                out.push_back(backend_test::FieldValue(r, "id_user") + ":" +
                              backend_test::FieldValue(r, "point"));
            }
        }
        return out;
    }
};

TEST_F(PointPacksTest, APackBoughtFromItsButtonIsCreditedThenForgottenByTheStore) {
    auto& packObject = Object("Pack50");
    packObject.AddComponent<engine::Button>();
    auto& button = packObject.AddComponent<store::IAPButton>();
    button.productId = LocalStore::kPack50;
    button.accountId = frontend::MyIAPManager::AccountOfPlayer;
    auto& view = packObject.AddComponent<frontend::IAPButtonView>();
    view.title = &TextObject("title", &packObject);
    view.price = &TextObject("price", &packObject);
    tg.Step(2);
    EXPECT_EQ(view.title->text, "50 points");
    EXPECT_FALSE(view.price->text.empty());

    packObject.GetComponent<engine::Button>()->Press();
    tg.Step(3);
    EXPECT_EQ(CreditsSent(), std::vector<std::string>{"42:50"});
    EXPECT_EQ(local().pending().size(), 1u);  // not before the backend answered

    // The request has been outstanding until now. Its answer brings the new total of 70 and lets
    // the store drop the purchase.
    Answer(kAddPoints, UserAnswer(42, 70));
    tg.Step(2);
    EXPECT_EQ(globals().userData.user.total_point, 70);
    EXPECT_TRUE(local().pending().empty());
    tg.Step(5);
    EXPECT_EQ(CreditsSent().size(), 1u);

    // A new run is where an owed credit would be sent again, so silence here shows that nothing
    // was left over.
    RestartGame();
    tg.Step(5);
    EXPECT_TRUE(CreditsSent().empty());
}

TEST_F(PointPacksTest, AFailedCreditIsRetriedInTheRunWithGrowingWaitsAndThePlayerIsTold) {
    using M = frontend::MyIAPManager;
    struct Case {
        const char* name;
        bool transportFailure;
    };
    for (const Case c : {Case{"transport failure", true}, Case{"backend refusal", false}}) {
        SCOPED_TRACE(c.name);
        // A restart for each kind of failure makes the credit counts below begin at zero.
        RestartGame();
        local().InitiatePurchase(LocalStore::kPack250, "42");
        tg.Step(3);
        ASSERT_EQ(CreditsSent(), std::vector<std::string>{"42:250"});
        // Fails the request that is in flight, either on the way or through a 422 from the
        // backend. Both must lead to the same message and the same retries.
        auto fail = [&] {
            if (c.transportFailure) {
                transport->QueueFailureFor(kAddPoints);
            } else {
                Answer(kAddPoints, Refusal(422, "Invalid points"));
            }
            tg.Step(2);
        };
        fail();
        EXPECT_NE(toast().find("will be credited"), std::string::npos) << toast();
        EXPECT_EQ(local().pending().size(), 1u);
        // Not at once: after the first wait, then after one twice as long.
        tg.StepSeconds(M::kFirstRetrySeconds * 0.8f);
        EXPECT_EQ(CreditsSent().size(), 1u);
        // 0.8 and 0.4 of the first wait make 1.2, so the retry due at 1.0 falls into this step.
        tg.StepSeconds(M::kFirstRetrySeconds * 0.4f);
        // Stops the test if the retry is missing, because the next failure needs a request in
        // flight.
        ASSERT_EQ(CreditsSent().size(), 2u);
        fail();
        tg.StepSeconds(M::kFirstRetrySeconds * 1.5f);
        EXPECT_EQ(CreditsSent().size(), 2u);
        // The second wait is two first waits long: 1.5 was too early, and 1.5 plus 1 makes 2.5,
        // which is past it.
        tg.StepSeconds(M::kFirstRetrySeconds);
        ASSERT_EQ(CreditsSent().size(), 3u);

        // The backend answers again: credited in this run, and the store forgets the pack.
        Answer(kAddPoints, UserAnswer(42, 270));
        tg.Step(2);
        EXPECT_EQ(globals().userData.user.total_point, 270);
        EXPECT_TRUE(local().pending().empty());
    }
}

TEST_F(PointPacksTest, ACreditStillOwedAtTheEndOfARunIsSentAtTheNextStart) {
    local().InitiatePurchase(LocalStore::kPack20, "42");
    tg.Step(3);
    transport->QueueFailureFor(kAddPoints);
    tg.Step(2);
    EXPECT_EQ(local().pending().size(), 1u);

    RestartGame();
    // No purchase is made in this run. The store hands the pending one to the new manager during
    // the start, and it is sent exactly once.
    ASSERT_EQ(CreditsSent(), std::vector<std::string>{"42:20"});
    Answer(kAddPoints, UserAnswer(42, 40));
    tg.Step(2);
    EXPECT_TRUE(local().pending().empty());
}

TEST_F(PointPacksTest, APurchaseIsCreditedOnceByItsTransactionId) {
    auto fake = std::make_shared<HandingStore>();
    tg->Service<store::StoreService>().Use(fake);
    // The manager already initialised the store it found at the start, so it has to be told to do
    // so again to become the listener of this one.
    frontend::MyIAPManager::Instance()->InitializeStore();
    const store::Purchase purchase{"tx-1", LocalStore::kPack20, "42"};
    fake->HandOver(purchase);
    fake->HandOver(purchase);  // twice before the credit: still one request
    tg.Step(2);
    Answer(kAddPoints, UserAnswer(42, 40));
    tg.Step(2);
    EXPECT_EQ(fake->confirmed, std::vector<std::string>{"tx-1"});

    // The store hands it over again (its confirmation was lost), now and after a restart.
    fake->HandOver(purchase);
    RestartGame();
    tg->Service<store::StoreService>().Use(fake);
    // Until this call the store, which outlives the restart, still holds the listener of the
    // previous run, so it must come before the next hand-over.
    frontend::MyIAPManager::Instance()->InitializeStore();
    fake->HandOver(purchase);
    tg.Step(3);
    // Only requests since the restart are counted. The new manager still knows "tx-1", so the
    // record of credited purchases has to outlast a run.
    EXPECT_TRUE(CreditsSent().empty());
    EXPECT_EQ(fake->results.back(), store::ProcessingResult::Complete);
    // Entries 0 and 1 are the two hand-overs before the credit, 2 is the repeat in the same run,
    // and 3, the last, is the one after the restart.
    EXPECT_EQ(fake->results[2], store::ProcessingResult::Complete);
}

TEST_F(PointPacksTest, APackWaitsForTheAccountItWasBoughtFor) {
    // Bought for account 7 while 42 is logged in: the purchase must stay pending, and not be
    // credited to 42.
    local().InitiatePurchase(LocalStore::kPack20, "7");
    tg.Step(5);
    EXPECT_TRUE(CreditsSent().empty());
    EXPECT_EQ(local().pending().size(), 1u);
    // The change of account is enough to send the waiting credit, without a new purchase or a
    // restart.
    SetLoggedIn("tok7", 7);
    tg.Step(2);
    EXPECT_EQ(CreditsSent(), std::vector<std::string>{"7:20"});
}

TEST_F(PointPacksTest, TheStoreWaitsForTheOnlineServices) {
    // Restart alone is used, as Start would add a manager before the failure has been arranged.
    Restart();
    tg.Step();
    tg->Service<store::OnlineServices>().FailNextInitialization("no network");
    Object("Store").AddComponent<frontend::MyIAPManager>();
    tg.Step(3);
    EXPECT_TRUE(Logged("Online services failed to initialise: no network"));
    EXPECT_FALSE(local().initialized());
    // An explicit second attempt is refused with its own message while the services are down, and
    // the store stays uninitialised.
    frontend::MyIAPManager::Instance()->InitializeStore();
    tg.Step();
    EXPECT_TRUE(Logged("Online services are not initialised yet"));
    EXPECT_FALSE(local().initialized());
}

}  // namespace
