#include <gtest/gtest.h>

#include <string>

#include "platform/engine/core/Game.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UIRect.h"
#include "race/DeteriorationDisplay.h"
#include "race/EquipmentLink.h"
#include "shared/Globals.h"
#include "support/TestGame.h"

using race::DeteriorationDisplay;
using race::EquipmentLink;
using shared::Globals;
using shared::ShoppableData;

namespace {

ShoppableData Item(int id, int duration) {
    ShoppableData item;
    item.id = id;
    item.duration = duration;
    return item;
}

constexpr float kFull = 200.0f;

class DeteriorationDisplayTest : public ::testing::Test {
  protected:
    DeteriorationDisplayTest() {
        t->settings().Set("backend.site", "https://backend.test");
        g = &t->CreateObject("Globals").AddComponent<Globals>();
        g->shoppableList = {Item(1, 30), Item(2, 10), Item(3, 30), Item(4, 10), Item(5, 20)};
        auto& user = g->userData.user;
        user.id = 7;
        user.day_make_hull = 10;
        user.regatta_change_sail = 5;
        user.sunglasses = true;
        user.day_sunglasses = 15;
        EquipmentLink::Of(t.game()).shopListService = [this] { ++shopListRequests; };
    }

    engine::UIRect& Bar(const std::string& name, engine::GameObject* parent = nullptr) {
        auto& o = t->CreateObject(name, parent ? &parent->transform() : nullptr);
        auto& rect = o.AddComponent<engine::UIRect>();
        rect.size = {kFull, 20.0f};
        o.AddComponent<engine::Image>();
        return rect;
    }

    DeteriorationDisplay& Display() {
        auto& o = t->CreateObject("Equipment");
        d = &o.AddComponent<DeteriorationDisplay>();
        d->displayOnLogin = {&t->CreateObject("Panel")};
        d->displayOnLoginItalianVersion = {&t->CreateObject("PanelIta")};
        d->glassesObj = &t->CreateObject("GlassesRow");
        d->hullBar = &Bar("HullBar");
        d->sailsBar = &Bar("SailsBar");
        d->glassesBar = &Bar("GlassesBar", d->glassesObj);
        d->hullAlert = &t->CreateObject("HullAlert");
        d->sailAlert = &t->CreateObject("SailAlert");
        t.Step();
        return *d;
    }

    static engine::Color ColorOf(engine::UIRect* bar) {
        return bar->GetComponent<engine::Image>()->color;
    }
    engine::Color yellow() const { return DeteriorationDisplay::kYellow; }

    support::TestGame t;
    Globals* g = nullptr;
    DeteriorationDisplay* d = nullptr;
    int shopListRequests = 0;
};

}  // namespace

TEST(DeteriorationDisplayColour, GreenBelowPointSixYellowBelowPointEightThenRed) {
    const Globals* none = nullptr;
    const engine::Color green{0, 1, 0, 1}, red{1, 0, 0, 1};
    struct Case {
        float fraction;
        engine::Color colour;
    } cases[] = {{-0.5f, green},
                 {0.0f, green},
                 {0.59f, green},
                 {0.6f, DeteriorationDisplay::kYellow},
                 {0.79f, DeteriorationDisplay::kYellow},
                 {0.8f, red},
                 {1.0f, red},
                 {1.5f, red}};
    for (const auto& c : cases) {
        EXPECT_EQ(DeteriorationDisplay::BarColor(c.fraction, none), c.colour) << c.fraction;
    }
    EXPECT_FLOAT_EQ(DeteriorationDisplay::kYellow.g, 235.0f / 255.0f);
}

TEST_F(DeteriorationDisplayTest, ShopListDrawsTheThreeBarsWithColoursAndAlerts) {
    g->userData.user.day_make_hull = 4;        // 1 - 4/20 = 0.8
    g->userData.user.regatta_change_sail = 7;  // (10 - 7)/10 = 0.3
    g->userData.user.day_sunglasses = 12;      // 1 - 12/30 = 0.6
    auto& display = Display();
    EquipmentLink::Of(t.game()).OnShopListServicesReady.Raise();

    EXPECT_TRUE(display.displayOnLogin[0]->activeSelf());
    EXPECT_FALSE(display.displayOnLoginItalianVersion[0]->activeSelf());
    EXPECT_FLOAT_EQ(display.hullBar->size.x, 0.8f * kFull);
    EXPECT_EQ(ColorOf(display.hullBar), g->red);
    EXPECT_TRUE(display.hullAlert->activeSelf());
    EXPECT_FLOAT_EQ(display.sailsBar->size.x, 0.3f * kFull);
    EXPECT_EQ(ColorOf(display.sailsBar), g->green);
    EXPECT_FALSE(display.sailAlert->activeSelf());
    EXPECT_TRUE(display.glassesObj->activeSelf());
    EXPECT_NEAR(display.glassesStatus, 0.6f, 1e-6f);
    EXPECT_FLOAT_EQ(display.glassesBar->size.x, display.glassesStatus * kFull);
    EXPECT_EQ(ColorOf(display.glassesBar), yellow());
    EXPECT_EQ(display.hullBar->size.y, 20.0f);
}

TEST_F(DeteriorationDisplayTest, FractionsOutsideZeroToOneDrawClampedBars) {
    struct Case {
        int regattasLeft;
        float width;
        bool alert;
    } cases[] = {{15, 0.0f, false}, {-5, kFull, true}, {0, kFull, true}};
    auto& display = Display();
    for (const auto& c : cases) {
        g->userData.user.regatta_change_sail = c.regattasLeft;
        display.OnShopListServicesReady();
        EXPECT_FLOAT_EQ(display.sailsBar->size.x, c.width) << c.regattasLeft;
        EXPECT_EQ(display.sailAlert->activeSelf(), c.alert) << c.regattasLeft;
    }
}

TEST_F(DeteriorationDisplayTest, NegativeDayCountsDrawFullRedBars) {
    g->userData.user.day_make_hull = -1;
    g->userData.user.day_sunglasses = -3;
    auto& display = Display();
    display.OnShopListServicesReady();
    EXPECT_FLOAT_EQ(display.hullBar->size.x, kFull);
    EXPECT_EQ(ColorOf(display.hullBar), g->red);
    EXPECT_TRUE(display.hullAlert->activeSelf());
    EXPECT_FLOAT_EQ(display.glassesStatus, 1.0f);
    EXPECT_FLOAT_EQ(display.glassesBar->size.x, kFull);
    EXPECT_EQ(ColorOf(display.glassesBar), g->red);
}

TEST_F(DeteriorationDisplayTest, MissingShopItemOrZeroDurationHidesThatRow) {
    g->shoppableList = {Item(1, 0), Item(2, 10), Item(3, 30), Item(4, 10)};  // no hull cleaning
    g->hullStatus = 0.9f;
    auto& display = Display();
    display.OnShopListServicesReady();
    EXPECT_FALSE(display.hullBar->gameObject().activeSelf());
    EXPECT_FALSE(display.hullAlert->activeSelf());
    EXPECT_TRUE(display.sailsBar->gameObject().activeSelf());
    EXPECT_FALSE(display.glassesObj->activeSelf());

    // The items arrive with the next shop list: the rows come back.
    g->shoppableList = {Item(1, 30), Item(2, 10), Item(3, 30), Item(4, 10), Item(5, 20)};
    EquipmentLink::Of(t.game()).OnShopListServicesReady.Raise();
    EXPECT_TRUE(display.hullBar->gameObject().activeSelf());
    EXPECT_TRUE(display.glassesObj->activeSelf());
    EXPECT_FLOAT_EQ(display.hullBar->size.x, 0.5f * kFull);
}

TEST_F(DeteriorationDisplayTest, UserWithoutSunglassesHasNoSunglassesRow) {
    g->userData.user.sunglasses = false;
    auto& display = Display();
    display.OnShopListServicesReady();
    EXPECT_FALSE(display.glassesObj->activeSelf());
}

TEST_F(DeteriorationDisplayTest, PurchasesRedrawTheirBarAndHideItsAlert) {
    g->userData.user.day_make_hull = 2;
    g->userData.user.regatta_change_sail = 1;
    auto& display = Display();
    auto& link = EquipmentLink::Of(t.game());
    link.OnShopListServicesReady.Raise();
    ASSERT_TRUE(display.hullAlert->activeSelf());
    ASSERT_TRUE(display.sailAlert->activeSelf());

    g->hullStatus = 0.1f;  // the backend client updates the wear before it raises
    link.OnCleanHullBought.Raise();
    EXPECT_FLOAT_EQ(display.hullBar->size.x, 0.1f * kFull);
    EXPECT_EQ(ColorOf(display.hullBar), g->green);
    EXPECT_FALSE(display.hullAlert->activeSelf());

    g->hullStatus = 0.85f;
    link.OnLightHullBought.Raise();
    EXPECT_FLOAT_EQ(display.hullBar->size.x, 0.85f * kFull);
    EXPECT_FALSE(display.hullAlert->activeSelf());  // a purchase never shows the alert

    g->sailStatus = 0.7f;
    link.OnNewSailBought.Raise();
    EXPECT_FLOAT_EQ(display.sailsBar->size.x, 0.7f * kFull);
    EXPECT_EQ(ColorOf(display.sailsBar), yellow());
    EXPECT_FALSE(display.sailAlert->activeSelf());
    g->sailStatus = 0.0f;
    link.OnCarbonSailBought.Raise();
    EXPECT_FLOAT_EQ(display.sailsBar->size.x, 0.0f);
}

TEST_F(DeteriorationDisplayTest, LoginAsksForTheShopListAndLogoutResetsTheBars) {
    g->logged = true;
    t->prefs().SetString("lang", "ita");
    auto& display = Display();
    EXPECT_EQ(shopListRequests, 1);  // logged in when it started
    auto& link = EquipmentLink::Of(t.game());
    link.OnLogin.Raise();
    EXPECT_EQ(shopListRequests, 2);

    link.OnShopListServicesReady.Raise();
    EXPECT_TRUE(display.displayOnLoginItalianVersion[0]->activeSelf());
    ASSERT_LT(display.hullBar->size.x, kFull);
    link.OnLogout.Raise();
    EXPECT_FALSE(display.displayOnLogin[0]->activeSelf());
    EXPECT_FALSE(display.displayOnLoginItalianVersion[0]->activeSelf());
    EXPECT_FLOAT_EQ(display.hullBar->size.x, kFull);
    EXPECT_FLOAT_EQ(display.sailsBar->size.x, kFull);
    EXPECT_FLOAT_EQ(display.glassesBar->size.x, kFull);

    // In English the Italian objects are left as they are at logout.
    t->prefs().SetString("lang", "eng");
    display.displayOnLoginItalianVersion[0]->SetActive(true);
    link.OnLogout.Raise();
    EXPECT_TRUE(display.displayOnLoginItalianVersion[0]->activeSelf());
}

TEST_F(DeteriorationDisplayTest, DestroyedDisplayHearsNoMoreEvents) {
    Display();
    auto& link = EquipmentLink::Of(t.game());
    EXPECT_EQ(link.OnShopListServicesReady.size(), 1u);
    t->Destroy(d->gameObject());
    t.Step();
    EXPECT_TRUE(link.OnLogin.empty());
    EXPECT_TRUE(link.OnCarbonSailBought.empty());
    link.OnShopListServicesReady.Raise();
    link.OnLogout.Raise();
}
