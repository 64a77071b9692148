// The points shop: the buy buttons follow points and ownership, the confirmation dialog, the
// price and speed-effect labels.

#include <gtest/gtest.h>

#include <string>

#include "frontend/ConfirmShopping.h"
#include "frontend/DisplayPerformanceInfo.h"
#include "frontend/DisplayPrice.h"
#include "frontend/FrontendFixture.h"
#include "frontend/InternalShop.h"
#include "platform/engine/ui/Outline.h"
#include "shared/Lang.h"

namespace {

using frontend::ConfirmShopping;
using frontend::InternalShop;
using S = InternalShop::Shoppable;
using shared::ShoppableData;

ShoppableData Item(int id, const char* slug, int price, int duration, const char* udm,
                   int upgrade) {
    ShoppableData d;
    d.id = id;
    d.slug = slug;
    d.name = slug;
    d.price = price;
    d.duration = duration;
    d.udm = udm;
    d.upgrade = upgrade;
    return d;
}
// The expected numbers in the tests below come from this table: 40 for carbon sails and light
// hull, 15 points and 20 regattas for a sail change, upgrades of 5 and 10 for the percentages.
// Changing a row means changing those expectations.
const std::vector<ShoppableData> kItems = {
    Item(1, "sunglasses", 10, 30, "D", 0),  Item(2, "carbon-sails", 40, 10, "R", 5),
    Item(3, "light-hull", 40, 30, "D", 5),  Item(4, "change-sails", 15, 20, "R", 10),
    Item(5, "clean-hull", 10, 30, "D", 10),
};
constexpr const char* kBuy = "/api/v1/shop/purchaseservice";

class ShopTest : public frontend_test::FrontendTest {
  protected:
    void SetUp() override {
        FrontendTest::SetUp();
        tg.Step();  // the client starts
        SetLoggedIn();
    }
    // The shop screen; the list is in place first unless told otherwise.
    void Open(bool withList = true) {
        // Filled before the shop component exists, so the shop finds prices at its first step and
        // needs no web answer.
        if (withList) globals().shoppableList = kItems;
        auto& root = Object("Shop");
        // buttons, names and markers share one index, and the marker assignments below rely on
        // that order: markers[0] belongs to carbon and markers[4] to changeSail.
        engine::Button** buttons[] = {&carbon, &glasses, &cleanHull, &lightHull, &changeSail};
        const char* names[] = {"carbon", "glasses", "cleanHull", "lightHull", "changeSail"};
        for (int i = 0; i < 5; ++i) {
            *buttons[i] = &ButtonObject(names[i], &root);
            markers[i] = &Object(std::string(names[i]) + "Plus", &(*buttons[i])->gameObject());
        }
        // Just these three get an outline, so a test may read the Outline of carbon, glasses or
        // lightHull but would find none on the other two.
        for (auto* b : {carbon, glasses, lightHull})
            b->gameObject().AddComponent<engine::Outline>();
        // The dialog starts hidden, so its activeSelf tells directly whether a purchase is being
        // confirmed.
        auto& dialogObject = Hidden("Dialog", &root);
        dialog = &dialogObject.AddComponent<ConfirmShopping>();
        dialog->firstLine = &TextObject("first", &dialogObject);
        dialog->secondLine = &TextObject("second", &dialogObject);
        ok = &ButtonObject("ok", &dialogObject);
        dialog->ok = ok;
        // The root is already active, so the component wakes here while its button fields are
        // still unset. That is why Awake is called again by hand once they are filled.
        shop = &root.AddComponent<InternalShop>();
        shop->carbonSailButton = carbon;
        shop->glassesButton = glasses;
        shop->cleanHullButton = cleanHull;
        shop->lightHullButton = lightHull;
        shop->changeSailButton = changeSail;
        shop->carbonSailPlus = markers[0];
        shop->glassesPlus = markers[1];
        shop->cleanHullPlus = markers[2];
        shop->lightHullPlus = markers[3];
        shop->changeSailPlus = markers[4];
        shop->confirmDialog = &dialogObject;
        shop->Awake();  // the outlines are taken from the buttons set above
        tg.Step();
    }
    engine::Button* carbon = nullptr;
    engine::Button* glasses = nullptr;
    engine::Button* cleanHull = nullptr;
    engine::Button* lightHull = nullptr;
    engine::Button* changeSail = nullptr;
    // Indexed like the buttons array in Open; the entries stay null until Open has run.
    engine::GameObject* markers[5] = {};
    InternalShop* shop = nullptr;
    ConfirmShopping* dialog = nullptr;
    engine::Button* ok = nullptr;
};

// One shop runs through the whole table, so a step must also undo what the previous row left, such
// as the owned outline. Prices set the limits: carbon needs 40, the sail change 15 and the glasses
// 10, so 39 points lose only carbon and 9 lose all three.
TEST_F(ShopTest, ButtonsFollowPointsAndOwnership) {
    struct Case {
        const char* name;
        int points;
        bool carbonOwned;
        bool carbon, glasses, changeSail;
    };
    const Case cases[] = {
        {"exactly the price", 40, false, true, true, true},
        {"one point short of the upgrade", 39, false, false, true, true},
        {"owned upgrade stays disabled", 500, true, false, true, true},
        {"no points", 9, false, false, false, false},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        globals().userData.user.total_point = c.points;
        globals().userData.user.carbonsails = c.carbonOwned;
        tg.Step();
        EXPECT_EQ(carbon->interactable, c.carbon);
        EXPECT_EQ(markers[0]->activeSelf(), c.carbon);
        // The outline follows ownership and not points: in the third case 500 points leave the
        // button disabled while its outline is on.
        EXPECT_EQ(carbon->GetComponent<engine::Outline>()->enabled(), c.carbonOwned);
        EXPECT_EQ(glasses->interactable, c.glasses);
        EXPECT_EQ(changeSail->interactable, c.changeSail);
        EXPECT_EQ(markers[4]->activeSelf(), c.changeSail);
    }
}

// With 100 points the dearest item, at 40, is affordable, so a disabled button can only come from
// the open dialog. The second round proves that cancelling leaves the shop usable again.
TEST_F(ShopTest, TheOpenDialogDisablesEveryButtonUntilCancelled) {
    Open();
    globals().userData.user.total_point = 100;
    tg.Step();
    for (int opening = 0; opening < 2; ++opening) {
        ASSERT_TRUE(lightHull->Press());
        tg.Step();
        EXPECT_TRUE(dialog->gameObject().activeSelf());
        for (auto* b : {carbon, glasses, cleanHull, lightHull, changeSail}) {
            EXPECT_FALSE(b->interactable);
        }
        dialog->CloseDialog();
        tg.Step();
        EXPECT_FALSE(dialog->gameObject().activeSelf());
        EXPECT_TRUE(cleanHull->interactable);
    }
    EXPECT_EQ(CountSent(kBuy), 0u);
}

TEST_F(ShopTest, TheLightHullDialogNamesItAndItsPrice) {
    Open();
    globals().userData.user.total_point = 100;
    tg.Step();
    lightHull->Press();
    using shared::Lang;
    // The literal is what must be shown; the translations streamed after it appear only on failure
    // and help tell a changed vocabulary word from a badly composed line.
    EXPECT_EQ(dialog->firstLine->text, "YOU'RE BUYING LIGHTWEIGHT HULL")
        << "words: " << Lang::Translate(Lang::words::youreBuying) << " / "
        << Lang::Translate(Lang::words::lightHull);
    EXPECT_EQ(dialog->secondLine->text, "THIS COSTS 40 SCORE")
        << Lang::Translate(Lang::words::thisCosts) << " / " << Lang::Translate(Lang::words::score);
}

// Follows one dialog through press, refusal, retry and success. Replies are queued only after the
// request has gone out, which keeps the first purchase unanswered while ok is pressed a second
// time.
TEST_F(ShopTest, OkBuysOnceWhileInFlightAgainAfterARefusalAndClosesOnSuccess) {
    Open();
    globals().userData.user.total_point = 100;
    tg.Step();
    glasses->Press();
    ok->Press();
    ok->Press();  // the purchase is in flight: nothing more
    tg.Step();
    ASSERT_EQ(CountSent(kBuy), 1u);
    // Id 1 is the sunglasses row of kItems, so the glasses button must have passed its own product
    // to the dialog.
    EXPECT_EQ(backend_test::FieldValue(sent().back(), "id_service"), "1");

    Answer(kBuy, Refusal(402, "Not enough points", true));
    tg.Step(2);
    EXPECT_EQ(toast(), "Not enough points");
    EXPECT_TRUE(dialog->gameObject().activeSelf());  // refused: still open

    ok->Press();
    tg.Step();
    EXPECT_EQ(CountSent(kBuy), 2u);
    // The answer carries the user's new balance, 100 - 10 = 90.
    Answer(kBuy, UserAnswer(42, 90, true));
    tg.Step(2);
    EXPECT_FALSE(dialog->gameObject().activeSelf());
    EXPECT_TRUE(shop->buttonsActive);
    ok->Press();  // the dialog's action went with its closing
    tg.Step();
    EXPECT_EQ(CountSent(kBuy), 2u);
}

// The same shop is checked before and after its list: without prices nothing can be bought and the
// label stays empty, and once the answer arrives both recover without reopening the screen.
TEST_F(ShopTest, AShopOpenedBeforeTheListFillsItselfWhenItArrives) {
    Open(/*withList=*/false);
    globals().userData.user.total_point = 100;
    // Kept hidden until product is set, so the label does not start with a default product.
    auto& label = Hidden("price", &shop->gameObject());
    label.AddComponent<engine::Text>();
    label.AddComponent<frontend::DisplayPrice>().product = S::carbonSail;
    label.SetActive(true);
    tg.Step();
    // 100 points would cover the price of 40; the button is off because the price is not known
    // yet.
    EXPECT_FALSE(carbon->interactable);
    EXPECT_FALSE(markers[0]->activeSelf());
    EXPECT_EQ(label.GetComponent<engine::Text>()->text, "");
    // Called directly, since a disabled button would not pass the press on: the method itself must
    // refuse an item missing from the list.
    shop->BuyCarbonSail();
    tg.Step();
    EXPECT_EQ(CountSent(kBuy), 0u);

    ASSERT_EQ(CountSent("/api/v1/shop/listservice"), 1u);  // the shop asked for it
    // The body is made by the shared writer from kItems, so its field names match what the client
    // reads and the prices stay those of the table.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& item : kItems)
        list.push_back(nlohmann::ordered_json::parse(shared::WriteJson(item)));
    Answer("/api/v1/shop/listservice",
           R"({"status":true,"code":200,"msg":"ok","data":)" + list.dump() + "}");
    tg.Step(3);
    EXPECT_TRUE(carbon->interactable);
    EXPECT_EQ(label.GetComponent<engine::Text>()->text, "COST: 40 points");
}

// Covers the order in which the label is created before the shop it takes its price from. Without
// the build scope the label would wake at once, with no shop in the scene.
TEST_F(ShopTest, ALabelBuiltBeforeTheShopInOneSceneShowsItsPrice) {
    globals().shoppableList = kItems;
    engine::Text* text = nullptr;
    {
        // A scene build: every Awake and OnEnable wait for its end, in creation order.
        engine::Game::BuildScope build(tg.game());
        auto& label = Object("price");
        text = &label.AddComponent<engine::Text>();
        label.AddComponent<frontend::DisplayPrice>().product = S::lightHull;
        Object("Shop").AddComponent<InternalShop>();
    }
    tg.Step();
    EXPECT_EQ(text->text, "COST: 40 points");
}

// The preset price counts for the tournament alone. The other rows leave it at 0 and must get
// their number from the shop: 20 is the sail change's duration, 10 the price of the glasses, and
// 50 the pointsPlusValue set below.
TEST_F(ShopTest, PriceLabels) {
    struct Case {
        const char* name;
        S product;
        bool duration;
        bool noPrefix;
        float presetPrice;
        std::string text;
    };
    const Case cases[] = {
        {"tournament cost set by the screen", S::tournament, false, false, 10.0f,
         "COST: 10 points"},
        {"fractional price kept", S::tournament, false, false, 12.5f, "COST: 12.5 points"},
        {"duration of an item", S::changeSail, true, false, 0.0f, "DURATION: 20 regattas"},
        {"without the cost prefix", S::glasses, false, true, 0.0f, "10 points"},
        {"store pack value", S::pointsPlus, false, false, 0.0f, "COST: 50 points"},
    };
    Open();
    shop->pointsPlusValue = 50;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fields are set while the object is hidden, and the text is read straight after
        // activation with no step between, so the label has to fill itself as it is switched on.
        auto& o = Hidden(c.name);
        auto& text = o.AddComponent<engine::Text>();
        auto& label = o.AddComponent<frontend::DisplayPrice>();
        label.product = c.product;
        label.duration = c.duration;
        label.excludeCostPrefix = c.noPrefix;
        label.price = c.presetPrice;
        o.SetActive(true);
        EXPECT_EQ(text.text, c.text);
    }
}

// No shop is opened here, so the label depends on the list and its ready event alone.
TEST_F(ShopTest, SpeedEffectLabelsFillWhenTheItemsArriveAfterTheScreenStarted) {
    globals().shoppableList.clear();  // the first visit after a login
    auto& o = Object("effect");
    auto& text = o.AddComponent<engine::Text>();
    o.AddComponent<frontend::DisplayPerformanceInfo>().type = shared::Lang::words::lightHull;
    tg.Step();
    EXPECT_EQ(text.text, "");
    globals().shoppableList = kItems;
    // Storing the list notifies nobody; this event does. The text is read without a step, so the
    // handler must write it at once.
    db().OnShopListServicesReady.Raise();
    EXPECT_EQ(text.text,
              shared::Lang::Translate(shared::Lang::words::improvePerformacesOf) + " 5%");
}

// The sign depends on the kind of item: upkeep items show their upgrade as a loss (clean hull, 10,
// gives -10%), improvements as a gain (carbon sails, 5, gives 5%). Glasses have no speed effect,
// so the text already there must survive.
TEST_F(ShopTest, SpeedEffectLabels) {
    using W = shared::Lang::words;
    struct Case {
        W type;
        std::string text;
    };
    const Case cases[] = {
        {W::cleanHull, shared::Lang::Translate(W::dirtyHull) + " -10%"},
        {W::carbonSails, shared::Lang::Translate(W::improvePerformacesOf) + " 5%"},
        {W::changeSails, shared::Lang::Translate(W::oldSails) + " -10%"},
        {W::glasses, "as in the scene"},
    };
    globals().shoppableList = kItems;
    for (const auto& c : cases) {
        auto& o = Object("effect");
        o.AddComponent<engine::Text>().text = "as in the scene";
        o.AddComponent<frontend::DisplayPerformanceInfo>().type = c.type;
        tg.Step();
        EXPECT_EQ(o.GetComponent<engine::Text>()->text, c.text);
    }
}

}  // namespace
