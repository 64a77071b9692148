// The shop and points requests and the equipment display's link: over real HTTP against the
// stand-in backend, and with scripted answers for the wear values, faults and diagnostics.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "backend/StandInClientTest.h"
#include "race/EquipmentLink.h"

namespace {

using backend_test::BackendTest;
using backend_test::LoginAnswer;
using Fields = std::vector<std::pair<std::string, std::string>>;
using Names = std::vector<std::string>;

// Names every event of the shop road as it is raised, on the client and on the equipment
// display's link.
struct EventLog {
    Names names;
    // The wear each purchase event saw.
    std::vector<std::pair<float, float>> wearSeen;

    void Attach(backend::DBConnect& db, race::EquipmentLink& link, const shared::Globals& g) {
        auto purchase = [this, &g](const char* name) {
            return [this, &g, name] {
                names.push_back(name);
                wearSeen.emplace_back(g.sailStatus, g.hullStatus);
            };
        };
        auto plain = [this](const char* name) { return [this, name] { names.push_back(name); }; };
        db.OnGlassesBought.Add(purchase("glasses"));
        db.OnCarbonSailBought.Add(purchase("carbon sails"));
        db.OnLightHullBought.Add(purchase("light hull"));
        db.OnNewSailBought.Add(purchase("new sail"));
        db.OnCleanHullBought.Add(purchase("clean hull"));
        db.OnShopListServicesReady.Add(plain("shop list"));
        db.OnUserUpdate.Add(plain("user"));
        link.OnCarbonSailBought.Add(plain("link carbon sails"));
        link.OnLightHullBought.Add(plain("link light hull"));
        link.OnNewSailBought.Add(plain("link new sail"));
        link.OnCleanHullBought.Add(plain("link clean hull"));
        link.OnShopListServicesReady.Add(plain("link shop list"));
        link.OnLogin.Add(plain("link login"));
        link.OnLogout.Add(plain("link logout"));
    }
    void Clear() {
        names.clear();
        wearSeen.clear();
    }
};

class ShopWireTest : public backend_test::StandInClientTest {
  protected:
    void SetUp() override {
        StandInClientTest::SetUp();
        events.Attach(db(), race::EquipmentLink::Of(tg.game()), globals());
    }
    void Buy(int item) {
        auto shoppable = globals().FindById(item);
        ASSERT_TRUE(shoppable) << item;
        db().purchaseService(*shoppable);
        Settle();
    }
    EventLog events;
};

TEST_F(ShopWireTest, ShopRoadAndItsWireFormat) {
    const int ann = Account("ann");  // 20 points, new standard sails, a hull cleaned today
    EXPECT_EQ(events.names, Names{"link login"});
    server.ClearRequests();
    logLines.clear();
    events.Clear();
    auto& user = globals().userData.user;

    // As the equipment display asks for it.
    auto& equipment = race::EquipmentLink::Of(tg.game());
    ASSERT_TRUE(equipment.shopListService);
    equipment.shopListService();
    Settle();
    EXPECT_EQ(events.names, (Names{"shop list", "link shop list"}));
    ASSERT_EQ(globals().shoppableList.size(), 5u);
    for (int id = 1; id <= 5; ++id) EXPECT_EQ(globals().shoppableList[id - 1].id, id);
    EXPECT_EQ(globals().FindById(4)->duration, 20);

    globals().sailStatus = globals().hullStatus = 0.5f;
    events.Clear();
    Buy(4);  // sail change, 15 points
    EXPECT_EQ(events.names, (Names{"new sail", "link new sail", "user"}));
    ASSERT_EQ(events.wearSeen.size(), 1u);
    EXPECT_EQ(events.wearSeen[0].first, 0.0f);  // the new sails, recomputed before the event
    EXPECT_EQ(globals().hullStatus, 0.5f);
    EXPECT_EQ(user.total_point, 5);
    EXPECT_EQ(user.regatta_change_sail, 20);

    events.Clear();
    Buy(1);  // sunglasses, 10 points: not enough
    EXPECT_EQ(toast(), "Not enough points");
    EXPECT_TRUE(events.names.empty());
    EXPECT_EQ(user.total_point, 5);
    EXPECT_FALSE(user.sunglasses);

    db().addPoints(50);
    Settle();
    EXPECT_EQ(events.names, Names{"user"});
    EXPECT_EQ(user.total_point, 55);

    events.Clear();
    Buy(5);  // hull cleaning, 10 points
    EXPECT_EQ(events.names, (Names{"clean hull", "link clean hull", "user"}));
    EXPECT_EQ(globals().hullStatus, 0.0f);
    EXPECT_EQ(user.total_point, 45);

    events.Clear();
    globals().sailStatus = globals().hullStatus = 0.5f;
    Buy(1);
    EXPECT_EQ(events.names, (Names{"glasses", "user"}));
    EXPECT_TRUE(user.sunglasses);
    EXPECT_EQ(user.day_sunglasses, 30);
    EXPECT_EQ(globals().sailStatus, 0.5f);  // sunglasses wear nothing
    EXPECT_EQ(globals().hullStatus, 0.5f);

    events.Clear();
    db().logout();
    EXPECT_EQ(events.names, Names{"link logout"});

    struct Wire {
        const char* method;
        const char* path;
        Fields fields;
    };
    const Wire expected[] = {
        {"GET", "/api/v1/shop/listservice", {}},
        {"POST", "/api/v1/shop/purchaseservice", {{"id_service", "4"}}},
        {"POST", "/api/v1/shop/purchaseservice", {{"id_service", "1"}}},
        {"POST", "/api/v1/user/addpoint", {{"id_user", std::to_string(ann)}, {"point", "50"}}},
        {"POST", "/api/v1/shop/purchaseservice", {{"id_service", "5"}}},
        {"POST", "/api/v1/shop/purchaseservice", {{"id_service", "1"}}},
    };
    const auto received = server.requests();
    ASSERT_EQ(received.size(), std::size(expected));
    for (std::size_t i = 0; i < received.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(received[i].method, expected[i].method);
        EXPECT_EQ(received[i].path, expected[i].path);
        EXPECT_EQ(received[i].query, "");
        EXPECT_EQ(received[i].fields, expected[i].fields);
        EXPECT_TRUE(received[i].authorization);
    }
    EXPECT_TRUE(Logged(server.baseUrl() + "/api/v1/shop/listservice"));
    EXPECT_TRUE(Logged(server.baseUrl() + "/api/v1/shop/purchaseserviceid_service4"));
}

// Scripted answers -------------------------------------------------------------------------

shared::ShoppableData Item(int id, int duration) {
    shared::ShoppableData item;
    item.id = id;
    item.duration = duration;
    return item;
}

class ShopTest : public backend_test::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        tg.Step();
        SetLoggedIn("tok", 42);
        globals().shoppableList = {Item(1, 30), Item(2, 20), Item(3, 30), Item(4, 20), Item(5, 30)};
        events.Attach(db(), race::EquipmentLink::Of(tg.game()), globals());
    }
    void Buy(int item) {
        auto shoppable = globals().FindById(item);
        ASSERT_TRUE(shoppable) << item;
        db().purchaseService(*shoppable);
    }
    EventLog events;
};

TEST_F(ShopTest, EachPurchaseRecomputesItsWearBeforeItsEvent) {
    struct Case {
        int item;
        const char* user;  // the record the backend answers with
        Names events;
        float sail, hull;  // wear after the purchase; 0.9 = untouched
    };
    const Case cases[] = {
        {1, R"({"id":42,"sunglasses":true,"day_sunglasses":30})", {"glasses", "user"}, 0.9f, 0.9f},
        {2,
         R"({"id":42,"carbonsails":true,"regatta_carbon_sail":5})",
         {"carbon sails", "link carbon sails", "user"},
         0.75f,
         0.9f},
        {3,
         R"({"id":42,"lighthull":true,"day_ligth_hull":15})",
         {"light hull", "link light hull", "user"},
         0.9f,
         0.5f},
        {4,
         R"({"id":42,"regatta_change_sail":15})",
         {"new sail", "link new sail", "user"},
         0.25f,
         0.9f},
        {5,
         R"({"id":42,"day_make_hull":24})",
         {"clean hull", "link clean hull", "user"},
         0.9f,
         0.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        events.Clear();
        globals().userData.user.total_point = 99;
        globals().sailStatus = globals().hullStatus = 0.9f;
        transport->QueueResponse(
            200, std::string(R"({"status":true,"code":200,"msg":"ok","data":)") + c.user + "}");
        Buy(c.item);
        tg.Step();
        EXPECT_EQ(events.names, c.events);
        ASSERT_EQ(events.wearSeen.size(), 1u);
        EXPECT_FLOAT_EQ(events.wearSeen[0].first, c.sail);
        EXPECT_FLOAT_EQ(events.wearSeen[0].second, c.hull);
        EXPECT_FLOAT_EQ(globals().sailStatus, c.sail);
        EXPECT_FLOAT_EQ(globals().hullStatus, c.hull);
        EXPECT_EQ(globals().userData.user.total_point, 0);  // the record was replaced whole
    }
}

TEST_F(ShopTest, RefusedOrFailedAnswersChangeNothing) {
    struct Case {
        const char* name;
        bool fail;
        int status;
        const char* body;
        const char* toast;
    };
    const Case cases[] = {
        {"not enough points", false, 200,
         R"({"status":false,"code":402,"msg":"Not enough points","data":null})",
         "Not enough points"},
        {"HTTP 401", false, 401, R"({"code":401,"msg":"Unauthenticated."})", "network error"},
        {"unreachable", true, 0, "", "network error"},
    };
    const auto items = globals().shoppableList;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.Clear();
        globals().userData.user.total_point = 8;
        globals().sailStatus = globals().hullStatus = 0.9f;
        for (int request = 0; request < 2; ++request) {
            if (c.fail) {
                transport->QueueFailure();
            } else {
                transport->QueueResponse(c.status, c.body);
            }
        }
        Buy(2);
        db().shopListService();
        tg.Step();
        EXPECT_EQ(toast(), c.toast);
        EXPECT_TRUE(events.names.empty());
        EXPECT_EQ(globals().userData.user.total_point, 8);
        EXPECT_EQ(globals().sailStatus, 0.9f);
        EXPECT_EQ(globals().shoppableList.size(), items.size());  // the list stays
    }

    transport->QueueResponse(200, R"({"status":true,"code":200,"msg":"ok","data":[]})");
    db().shopListService();
    tg.Step();
    EXPECT_TRUE(globals().shoppableList.empty());
    EXPECT_EQ(events.names, (Names{"shop list", "link shop list"}));
}

TEST_F(ShopTest, DiagnosticsKeepSessionHeadersOut) {
    const std::string body = R"({"status":true,"code":200,"msg":"ok","data":{"id":42}})";
    db().shopListService();
    EXPECT_TRUE(Logged(std::string(kSite) + "/api/v1/shop/listservice"));  // before sending
    logLines.clear();
    transport->QueueResponse(200, R"({"status":true,"code":200,"msg":"ok","data":[]})");
    tg.Step();
    ASSERT_FALSE(logLines.empty());
    EXPECT_EQ(logLines.front(), "POST successful!");

    logLines.clear();
    transport->QueueResponse(200, body,
                             {{"Content-Type", "application/json"}, {"Set-Cookie", "session=abc"}});
    db().purchaseService(Item(3, 30));  // the empty list above holds no item
    tg.Step();
    const Names expected = {
        std::string(kSite) + "/api/v1/shop/purchaseserviceid_service3",
        "POST successful!",
        "RESPONSEContent-Type: \t[application/json]\nSet-Cookie: \t[<hidden>]\n",
        body,
    };
    auto first = std::find(logLines.begin(), logLines.end(), expected[0]);
    ASSERT_LE(first + 4, logLines.end());
    EXPECT_EQ(Names(first, first + 4), expected);
    for (const auto& line : logLines) EXPECT_EQ(line.find("session=abc"), std::string::npos);
}

TEST_F(BackendTest, EquipmentLinkFollowsTheLoginAndServesTheShopListWhileTheClientLives) {
    auto& equipment = race::EquipmentLink::Of(tg.game());
    int logins = 0, logouts = 0;
    bool loggedAtLogin = false;
    equipment.OnLogin.Add([&] {
        ++logins;
        loggedAtLogin = globals().logged;
    });
    equipment.OnLogout.Add([&] { ++logouts; });
    tg.Step();  // the start logs out
    EXPECT_EQ(logouts, 1);

    transport->QueueResponseFor("/api/v1/user/login", 200,
                                LoginAnswer("tok", 42, "ann@example.com"));
    db().login("ann@example.com", "pw");
    tg.Step();
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(loggedAtLogin);  // Globals was updated first

    AddClient();  // a duplicate leaves the link to the first client
    tg.Step();
    ASSERT_TRUE(equipment.shopListService);
    equipment.shopListService();
    const auto& last = *transport->lastRequest();
    EXPECT_EQ(last.url, std::string(kSite) + "/api/v1/shop/listservice");
    ASSERT_NE(last.header("Authorization"), nullptr);
    EXPECT_EQ(*last.header("Authorization"), "Bearer tok");

    tg->Destroy(db().gameObject());
    tg.Step();
    EXPECT_FALSE(equipment.shopListService);
}

}  // namespace
