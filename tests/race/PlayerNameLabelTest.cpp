/*
 * Checks the text a name label shows above a networked boat. A fake owner component sits on the
 * same boat object and supplies nickname, id and ownership; the label reads them while the game
 * steps, so changing a field and stepping once more is enough to see the new text or visibility.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/core/Game.h"
#include "platform/engine/ui/TextMesh.h"
#include "race/BoatOwner.h"
#include "race/PlayerNameLabel.h"
#include "support/TestGame.h"

namespace {

// The owner of a networked boat, as the online layer reports it.
struct FakeOwner : engine::Component, race::BoatOwner {
    bool owned = true;
    std::string nick;
    int id = 0;
    bool mine = false;
    bool hasOwner() const override { return owned; }
    std::string ownerNickName() const override { return nick; }
    int ownerUserId() const override { return id; }
    bool isMine() const override { return mine; }
};

// One owner state and the text expected for it. With no nickname the label falls back to the user
// id, as in "player17"; without an owner it stays empty even if a nickname is present.
struct LabelCase {
    const char* name;
    bool owned;
    std::string nick;
    int id;
    std::string label;
};

// Lets the test framework print the case by name instead of dumping its bytes.
void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.name;
}

class NameLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(NameLabel, ShowsTheOwnersNameInLowerCase) {
    const LabelCase& c = GetParam();
    support::TestGame t;
    auto& boat = t->CreateObject("NetworkBoat");
    auto& owner = boat.AddComponent<FakeOwner>();
    owner.owned = c.owned;
    owner.nick = c.nick;
    owner.id = c.id;
    auto& label = boat.AddComponent<race::PlayerNameLabel>();
    t.Step(2);
    ASSERT_NE(label.tm, nullptr);
    EXPECT_EQ(label.tm->text, c.label);

    // A name that changes during the race is followed.
    owner.nick = "ZOË";
    // Set for the case without an owner, so that every case ends with a visible name. The accented
    // capital takes two bytes in UTF-8, so lowering single ASCII letters would not be enough.
    owner.owned = true;
    t.Step();
    EXPECT_EQ(label.tm->text, "zoë");
}

INSTANTIATE_TEST_SUITE_P(
    Owners, NameLabel,
    ::testing::Values(LabelCase{"Ascii", true, "BoB", 5, "bob"},
                      LabelCase{"AccentedCapitals", true, "ÉLODIE", 5, "élodie"},
                      LabelCase{"GreekAndCyrillic", true, "ΣΟΦΊΑ ЖЕНЯ", 5, "σοφία женя"},
                      LabelCase{"NoNickname", true, "", 17, "player17"},
                      LabelCase{"NoOwner", false, "Bob", 17, ""}),
    [](const ::testing::TestParamInfo<LabelCase>& param) { return std::string(param.param.name); });

TEST(NameLabelOnTheOwnBoat, HiddenWhenSoSet) {
    support::TestGame t;
    auto& boat = t->CreateObject("NetworkBoat");
    auto& owner = boat.AddComponent<FakeOwner>();
    owner.nick = "Bob";
    owner.mine = true;
    auto& label = boat.AddComponent<race::PlayerNameLabel>();
    label.DisableOnOwnObjects = true;
    t.Step(2);
    ASSERT_NE(label.textGo, nullptr);
    EXPECT_FALSE(label.textGo->activeSelf());
    // Hiding is not final: once the boat is no longer the player's own, the next step shows the
    // label again with its text.
    owner.mine = false;
    t.Step();
    EXPECT_TRUE(label.textGo->activeSelf());
    EXPECT_EQ(label.tm->text, "bob");
}

}  // namespace
