#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Game.h"
#include "shared/Globals.h"
#include "support/TestGame.h"

using shared::Globals;
using shared::ShoppableData;

namespace {

ShoppableData Item(int id, int duration, std::string udm = "D", std::string slug = "") {
    ShoppableData item;
    item.id = id;
    item.duration = duration;
    item.udm = std::move(udm);
    item.slug = std::move(slug);
    return item;
}

class GlobalsTest : public ::testing::Test {
  protected:
    GlobalsTest() {
        t->settings().Set("backend.site", "https://backend.test");
        logConnection = t->log().logMessageReceived.Connect(
            [this](engine::LogLevel level, const std::string& line) {
                if (level == engine::LogLevel::Warning) warnings.push_back(line);
                lines.push_back(line);
            });
    }
    Globals& Create(const std::string& name = "Globals") {
        return t->CreateObject(name).AddComponent<Globals>();
    }

    support::TestGame t;
    std::vector<std::string> warnings;
    std::vector<std::string> lines;
    engine::Event<void(engine::LogLevel, const std::string&)>::Connection logConnection;
};

TEST_F(GlobalsTest, StartsWithEmptyRecordsTheSiteAndAStoredDifficulty) {
    Globals& g = Create();
    EXPECT_EQ(Globals::Instance(), &g);
    EXPECT_EQ(g.site, "https://backend.test");
    EXPECT_EQ(g.userData.user.id, 0);
    EXPECT_TRUE(g.userData.access_token.empty());
    ASSERT_TRUE(g.currentChallenge.has_value());
    EXPECT_EQ(g.currentChallenge->id, 0);
    ASSERT_TRUE(g.currentRegatta.has_value());
    EXPECT_TRUE(g.shoppableList.empty());
    EXPECT_TRUE(g.friendsIds.empty());
    EXPECT_FALSE(g.InsideTournament());
    EXPECT_EQ(g.difficultyLevel, 0);
    ASSERT_TRUE(t->prefs().HasKey("difficultyLevel"));
    EXPECT_EQ(t->prefs().GetInt("difficultyLevel", -1), 0);
    EXPECT_TRUE(t->prefs().IsProtected("userdata"));
    EXPECT_TRUE(t->prefs().IsProtected("password"));
}

TEST_F(GlobalsTest, ReadsAStoredDifficulty) {
    t->prefs().SetInt("difficultyLevel", 2);
    EXPECT_EQ(Create().difficultyLevel, 2);
}

TEST_F(GlobalsTest, ASecondCopyDisappearsAndLeavesTheFirstUntouched) {
    Globals& g = Create();
    g.logged = true;
    g.userData.user.id = 42;
    g.friendsIds = {"sail7"};
    t->prefs().SetInt("difficultyLevel", 3);

    Create("Globals (2)");
    t.Step();
    EXPECT_EQ(Globals::Instance(), &g);
    EXPECT_EQ(t->Find("Globals (2)"), nullptr);
    EXPECT_TRUE(g.logged);
    EXPECT_EQ(g.userData.user.id, 42);
    EXPECT_EQ(g.friendsIds, std::vector<std::string>{"sail7"});
    EXPECT_EQ(g.difficultyLevel, 0);
}

TEST_F(GlobalsTest, ServiceIds) {
    EXPECT_EQ(Globals::GetPeerIdFrom(42), "sail42");
    EXPECT_EQ(Globals::GetPeerIdFrom(0), "sail0");
    struct Case {
        const char* peerId;
        int id;
        bool warns;
    };
    const Case cases[] = {
        {"sail42", 42, false}, {"sail0", 0, false},  {"sail42l7", 42, false},
        {"sail", 0, true},     {"", 0, true},        {"bob", 0, true},
        {"sailx", 0, true},    {"sail42x", 0, true}, {"sail99999999999", 0, true},
    };
    for (const auto& c : cases) {
        warnings.clear();
        EXPECT_EQ(Globals::GetIdFromPeerId(c.peerId), c.id) << c.peerId;
        EXPECT_EQ(!warnings.empty(), c.warns) << c.peerId;
    }
}

TEST_F(GlobalsTest, TheOpponentDependsOnWhoWasChallenged) {
    Globals& g = Create();
    g.userData.user.id = 2;
    shared::ChallengeData challenge;
    challenge.challenger_id = 1;
    challenge.challenger_nick = "Ann";
    challenge.challenged_id = 2;
    challenge.challenged_nick = "Bob";

    g.SetChallengeResult(challenge);
    EXPECT_TRUE(g.isChallenged);
    EXPECT_EQ(g.GetOpponentId(), 1);
    EXPECT_EQ(g.GetOpponentName(), "Ann");
    EXPECT_EQ(g.GetOpponentPeerId(), "sail1");

    g.userData.user.id = 1;
    g.SetChallengeResult(challenge);
    EXPECT_FALSE(g.isChallenged);
    EXPECT_EQ(g.GetOpponentId(), 2);
    EXPECT_EQ(g.GetOpponentName(), "Bob");

    g.currentChallenge.reset();
    EXPECT_EQ(g.GetOpponentId(), 0);
    EXPECT_EQ(g.GetOpponentName(), "");
}

TEST_F(GlobalsTest, InsideTournamentFollowsTheTournamentId) {
    Globals& g = Create();
    g.currentTournament.id = 5;
    EXPECT_TRUE(g.InsideTournament());
    g.currentTournament.id = 0;  // leaving a tournament
    EXPECT_FALSE(g.InsideTournament());
}

TEST_F(GlobalsTest, ShopLookups) {
    Globals& g = Create();
    EXPECT_FALSE(g.FindById(1).has_value());
    EXPECT_FALSE(g.FindBySlug("glasses").has_value());
    g.shoppableList = {Item(1, 30, "D", "glasses"), Item(2, 20, "R", "carbon"),
                       Item(2, 99, "R", "again")};
    EXPECT_EQ(g.FindById(2)->duration, 20);
    EXPECT_EQ(g.FindBySlug("glasses")->id, 1);
    EXPECT_FALSE(g.FindBySlug("Glasses").has_value());
    EXPECT_FALSE(g.FindById(6).has_value());
}

TEST_F(GlobalsTest, DurationTextInBothLanguages) {
    Globals& g = Create();
    g.shoppableList = {Item(2, 10, "R"), Item(3, 30, "days"), Item(5, 7, "r")};
    EXPECT_EQ(g.GetDurationStringByShoppableId(2), "DURATION: 10 regattas");
    EXPECT_EQ(g.GetDurationStringByShoppableId(3), "DURATION: 30 days");
    EXPECT_EQ(g.GetDurationStringByShoppableId(5), "DURATION: 7 days");
    EXPECT_EQ(g.GetDurationStringByShoppableId(4), "");
    t->prefs().SetString("lang", "ita");
    EXPECT_EQ(g.GetDurationStringByShoppableId(2), "DURATA: 10 regate");
    EXPECT_EQ(g.GetDurationStringByShoppableId(3), "DURATA: 30 giorni");
}

TEST_F(GlobalsTest, NewLineReplace) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"a\\nb", "a\nb"},          {"no pair here", "no pair here"},
        {"\\n\\n", "\n\n"},         {"a\\", "a\\"},
        {"\\\\n", "\\\n"},          {"a\nb", "a\nb"},
        {"\\t and n", "\\t and n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Globals::newLineReplace(c.in), c.out) << c.in;
}

TEST_F(GlobalsTest, HullWear) {
    Globals& g = Create();
    g.shoppableList = {Item(3, 30), Item(5, 10)};
    struct Case {
        bool lighthull;
        int dayLigthHull;
        int dayMakeHull;
        float expected;
    };
    const Case cases[] = {
        {true, 15, 0, 0.5f}, {true, -1, 5, 1.0f},   {true, 30, 0, 0.0f},    {true, 0, 10, 1.0f},
        {false, 0, 5, 0.5f}, {false, 30, -3, 1.0f}, {false, 15, 20, -1.0f},
    };
    for (const auto& c : cases) {
        g.userData.user.lighthull = c.lighthull;
        g.userData.user.day_ligth_hull = c.dayLigthHull;
        g.userData.user.day_make_hull = c.dayMakeHull;
        g.updateHullStatus();
        EXPECT_FLOAT_EQ(g.hullStatus, c.expected) << c.lighthull << " " << c.dayLigthHull;
    }
    g.userData.user.lighthull = true;
    g.userData.user.day_ligth_hull = 15;
    lines.clear();
    g.updateHullStatus();
    EXPECT_EQ(lines, std::vector<std::string>{"remaining = dayMakeHull(15 / daysTotal30"});
}

TEST_F(GlobalsTest, SailWearHasNoLimits) {
    Globals& g = Create();
    g.shoppableList = {Item(2, 20, "R"), Item(4, 10, "R")};
    struct Case {
        bool carbonsails;
        int carbonLeft;
        int changeLeft;
        float expected;
    };
    const Case cases[] = {
        {true, 5, 0, 0.75f}, {true, 25, 0, -0.25f}, {true, -2, 0, 1.1f},
        {true, 20, 0, 0.0f}, {false, 0, 5, 0.5f},   {false, 20, 0, 1.0f},
    };
    for (const auto& c : cases) {
        g.userData.user.carbonsails = c.carbonsails;
        g.userData.user.regatta_carbon_sail = c.carbonLeft;
        g.userData.user.regatta_change_sail = c.changeLeft;
        g.updateSailStatus();
        EXPECT_FLOAT_EQ(g.sailStatus, c.expected) << c.carbonsails << " " << c.carbonLeft;
    }
}

TEST_F(GlobalsTest, WearWithoutItsShopItemIsLeftAsItWas) {
    Globals& g = Create();
    g.hullStatus = 0.25f;
    g.sailStatus = 0.5f;
    g.userData.user.lighthull = true;
    g.userData.user.day_ligth_hull = 3;
    g.userData.user.carbonsails = true;

    g.updateHullStatus();  // empty shop list
    g.updateSailStatus();
    EXPECT_EQ(g.hullStatus, 0.25f);
    EXPECT_EQ(g.sailStatus, 0.5f);
    EXPECT_EQ(warnings.size(), 2u);

    g.shoppableList = {Item(2, 0, "R"), Item(3, 0)};
    warnings.clear();
    g.updateHullStatus();
    g.updateSailStatus();
    EXPECT_EQ(g.hullStatus, 0.25f);
    EXPECT_EQ(g.sailStatus, 0.5f);
    EXPECT_EQ(warnings.size(), 2u);

    // A negative count needs no item: the hull is worn.
    g.shoppableList.clear();
    g.userData.user.day_ligth_hull = -1;
    g.updateHullStatus();
    EXPECT_EQ(g.hullStatus, 1.0f);
}

}  // namespace
