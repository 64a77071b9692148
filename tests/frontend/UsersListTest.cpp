// The users list: rows in the ranking's order with online rows pulled up, own row, tournament
// columns, the name filter and suggestions, the chat and challenge buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/BackendFixture.h"
#include "frontend/AutoCompleteItem.h"
#include "frontend/Autocomplete.h"
#include "frontend/UserItem.h"
#include "frontend/UsersList.h"
#include "online/ChatButton.h"
#include "online/OnlinePlayer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"

namespace {

using frontend::UserItem;
using frontend::UsersList;
using shared::UserData;
// Runs the users list against a scripted backend and online network and checks rows, ordering,
// badges and requests. A test opens the list, which asks for a ranking, then answers that request
// and reads the rows built from it. The current tournament, set before opening, decides which
// ranking is fetched, which win counts are shown and which challenge request is sent. Unread
// counts are kept in preferences and shared between the rows and the chat button. The last two
// tests attach a search box, first as a filter over the rows and then as a source of suggestions.
constexpr const char* kRank = "/api/v1/game/getrank";
constexpr const char* kTournamentRank = "/api/v1/tournament/getrank";

// Win counts are offsets of the id, so a value names both its column and its player. Player 3 has
// 13 challenges and 23 regattas, while player 2 has 32 and 42 inside a tournament. Columns that
// were mixed up would therefore show a wrong number.
UserData Player(int id, const std::string& name, int position) {
    UserData u;
    u.id = id;
    u.name = name;
    u.position = position;
    u.num_challenges_win = 10 + id;
    u.num_regattas_win = 20 + id;
    u.tournament_challenge_win = 30 + id;
    u.tournament_regatta_win = 40 + id;
    u.num_tournaments_win = id;
    return u;
}

void Row(engine::GameObject& o) {
    auto& game = o.game();
    // Creates a named child with a text component and returns the component, which stays owned by
    // its game object.
    auto text = [&](const char* name) {
        return &game.CreateObject(name, &o.transform()).AddComponent<engine::Text>();
    };
    auto& item = o.AddComponent<UserItem>();
    item.nickTxt = text("nick");
    item.positionTxt = text("position");
    item.wonChallengesTxt = text("challenges");
    item.wonRegattaTxt = text("regattas");
    item.wonTournamentsTxt = text("tournaments");
    item.unreadMessages = text("unread");
    item.chatIcon = &game.CreateObject("chatIcon", &o.transform()).AddComponent<engine::Image>();
    item.isOnlineFlag = &game.CreateObject("online", &o.transform());
    item.challenge = &game.CreateObject("challenge", &o.transform()).AddComponent<engine::Button>();
}

// Holds one online player logged in as user 1, "me". The list itself is opened by the tests,
// because some must set preferences, online friends or a tournament first.
class UsersListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scope is held in a local and so lasts to the end of the block. Tests take their own,
        // and the looped one takes a new one on each pass.
        auto s = p.Scope();
        p.SetLoggedIn(1, "me");
    }
    engine::GameObject& Object(const std::string& name, engine::GameObject* parent = nullptr) {
        return p.tg->CreateObject(name, parent ? &parent->transform() : nullptr);
    }
    // Wires the list and runs one step, which sends the ranking request. No answer is given here,
    // so there are no rows until AnswerRank.
    void OpenList() {
        auto& root = Object("Users");
        list = &root.AddComponent<UsersList>();
        list->item = Row;
        list->scrollListMembers = &Object("Content", &root);
        list->noUsersYet = &Object("NoUsers", &root);
        p.tg.Step();
    }
    // The path has to match the ranking the list asked for; inside a tournament that is
    // kTournamentRank, not the default. The three steps let the answer arrive and the rows be
    // built.
    void AnswerRank(const std::vector<UserData>& users, const char* path = kRank) {
        p.transport->QueueResponseFor(path, 200,
                                      R"({"status":"success","code":200,"msg":"ok","data":)" +
                                          shared::WriteJson(users) + "}");
        p.tg.Step(3);
    }
    // Reads the nicks in the list's own row order, which is what the ordering checks compare.
    std::vector<std::string> Nicks() const {
        std::vector<std::string> out;
        for (auto* r : list->rows()) out.push_back(r->nickTxt->text);
        return out;
    }
    UserItem& RowNamed(const std::string& nick) {
        for (auto* r : list->rows()) {
            if (r->nickTxt->text == nick) return *r;
        }
        throw std::runtime_error("no row " + nick);
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        for (const auto& r : p.transport->requests()) out.push_back(web::UrlPath(r.url));
        return out;
    }
    std::size_t Count(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& x : Paths()) n += x == path;
        // The comparison yields 0 or 1, so the sum is the number of requests to exactly this path
        // since the test began.
        return n;
    }

    // Must stay above p: members are built in declaration order and p's initialiser calls
    // chat.Maker(). Destruction runs in reverse, so chat also outlives p.
    online_test::HubChat chat;
    online_test::OnlinePlayer p{chat.Maker()};
    UsersList* list = nullptr;
};

TEST_F(UsersListTest, RowsComeInRankingOrderAndOnlineRowsMoveUp) {
    auto s = p.Scope();
    // Friends are named by "sail" plus the user id, so these are players 2 and 4, shown as B and
    // D.
    p.network->friendsOnline = {"sail2", "sail4"};
    OpenList();
    AnswerRank({Player(5, "A", 1), Player(2, "B", 2), Player(3, "C", 3), Player(4, "D", 4)});
    // Online rows go to the top one after another in row order. From A, B, C, D, moving B gives B,
    // A, C, D, and moving D then gives D, B, A, C. Offline rows keep their ranking order.
    EXPECT_EQ(Nicks(), (std::vector<std::string>{"D", "B", "A", "C"}));
    EXPECT_TRUE(RowNamed("B").isOnlineFlag->activeSelf());
    EXPECT_FALSE(RowNamed("A").isOnlineFlag->activeSelf());
    EXPECT_FALSE(list->noUsersYet->activeSelf());
    // The same pass now starts from D, B, A, C. D is already on top and B is moved above it, so
    // the two online rows swap places.
    list->OnUpdatedOnlineFriendList();
    EXPECT_EQ(Nicks(), (std::vector<std::string>{"B", "D", "A", "C"}));
    // Going offline only loses the mark.
    p.network->friendsOnline = {"sail2"};
    list->OnUpdatedOnlineFriendList();
    EXPECT_EQ(Nicks(), (std::vector<std::string>{"B", "D", "A", "C"}));
    EXPECT_FALSE(RowNamed("D").isOnlineFlag->activeSelf());

    // An empty ranking keeps the rows.
    p.db->usersList();
    AnswerRank({});
    EXPECT_EQ(Nicks().size(), 4u);
}

TEST_F(UsersListTest, OwnRowOtherRowsAndTheirBadges) {
    auto s = p.Scope();
    // Stored before the list opens, so the badge of player 2 has to come from the preference and
    // not from a message notice.
    p.tg->prefs().SetInt("unreadFrom2", 2);
    OpenList();
    AnswerRank({Player(1, "me", 1), Player(2, "ann", 2), Player(3, "bob", 3)});
    auto& own = RowNamed("me");
    // The player can't challenge or chat with themselves, so the own row has its button disabled
    // and its chat icon hidden.
    EXPECT_FALSE(own.challenge->interactable);
    EXPECT_FALSE(own.chatIcon->gameObject().activeSelf());
    auto& ann = RowNamed("ann");
    EXPECT_TRUE(ann.challenge->interactable);
    EXPECT_EQ(ann.unreadMessages->text, "2");
    EXPECT_EQ(ann.chatIcon->color, p.globals->red);
    auto& bob = RowNamed("bob");
    // With nothing unread the badge is empty text, not "0", and the icon is white instead of red.
    EXPECT_EQ(bob.unreadMessages->text, "");
    EXPECT_EQ(bob.chatIcon->color, engine::Color::White());
    EXPECT_EQ(bob.positionTxt->text, "3");
    EXPECT_EQ(bob.wonChallengesTxt->text, "13");
    EXPECT_EQ(bob.wonRegattaTxt->text, "23");

    // A notice for another user changes nothing; one for the row shows its count.
    p.agent->OnNewMessageFrom.Raise(9, 4);
    EXPECT_EQ(bob.unreadMessages->text, "");
    // The arguments are the sender's id and the count. The earlier notice from 9 matches no row
    // here, so bob's badge stayed empty.
    p.agent->OnNewMessageFrom.Raise(3, 4);
    EXPECT_EQ(bob.unreadMessages->text, "4");
    EXPECT_EQ(bob.chatIcon->color, p.globals->red);

    bob.Challenge();
    p.tg.Step();
    // Asserted first so that the last request is known to be the challenge before its field is
    // read.
    ASSERT_EQ(Count("/api/v1/challenge/create"), 1u);
    EXPECT_EQ(backend_test::FieldValue(p.transport->requests().back(), "idChallenged"), "3");
}

TEST_F(UsersListTest, InsideATournamentItsRankingAndColumns) {
    auto s = p.Scope();
    // Set before opening, because the first request already depends on it.
    p.globals->currentTournament.id = 7;
    OpenList();
    EXPECT_EQ(Count(kTournamentRank), 1u);
    EXPECT_EQ(Count(kRank), 0u);
    AnswerRank({Player(2, "ann", 1)}, kTournamentRank);
    auto& ann = RowNamed("ann");
    // The tournament columns are 30 + 2 and 40 + 2. The general counts of the same player would
    // have read 12 and 22.
    EXPECT_EQ(ann.wonChallengesTxt->text, "32");
    EXPECT_EQ(ann.wonRegattaTxt->text, "42");
    EXPECT_EQ(ann.wonTournamentsTxt->text, "2");

    p.db->OnLogin.Raise();                 // a login completed while the tournament is open
    p.db->OnNewUserOnTournament.Raise(8);  // another tournament: nothing
    p.tg.Step();
    // Two events were raised before this step but just one request was added. The login reloads
    // the tournament ranking, and the notice for tournament 8 is ignored because 7 is open.
    EXPECT_EQ(Count(kTournamentRank), 2u);
    p.db->OnNewUserOnTournament.Raise(7);
    p.tg.Step();
    EXPECT_EQ(Count(kTournamentRank), 3u);
    EXPECT_EQ(Count(kRank), 0u);

    ann.Challenge();
    p.tg.Step();
    ASSERT_EQ(Count("/api/v1/tournament/openchallenge"), 1u);
    // Inside a tournament the same button uses a different request, which has to carry the
    // tournament's id.
    EXPECT_EQ(backend_test::FieldValue(p.transport->requests().back(), "idTournament"), "7");
}

TEST_F(UsersListTest, TheChatButtonReadsTheConversationAndCountsDown) {
    struct Case {
        int fromPlayer, total;
        bool buttonShown;
        std::string badge;
    };
    // Opening a chat takes that player's unread count off the total. 5 - 3 leaves 2 and keeps the
    // chat button with its badge. 3 - 3 leaves 0 and hides it. 2 - 4 would be -2, is held at 0 and
    // hides it too.
    for (const Case& c : {Case{3, 5, true, "2"}, Case{3, 3, false, ""}, Case{4, 2, false, ""}}) {
        SCOPED_TRACE(c.total);
        auto s = p.Scope();
        auto& prefs = p.tg->prefs();
        prefs.SetInt("unreadFrom2", c.fromPlayer);
        prefs.SetInt("unreadMessages", c.total);
        // Switched on each time, since the previous pass may have hidden it; a button found hidden
        // afterwards was then hidden by this pass.
        p.agent->chatButton->SetActive(true);
        // The list is opened on the first pass and reused. Asking for the ranking again makes the
        // rows pick up the newly stored unread counts.
        if (!list) OpenList();
        p.db->usersList();
        AnswerRank({Player(2, "ann", 1)});
        auto& ann = RowNamed("ann");
        ann.Chat();
        // The fallback of -1 makes a missing entry fail, so the count must really have been stored
        // as 0.
        EXPECT_EQ(prefs.GetInt("unreadFrom2", -1), 0);
        // Never below 0, whatever the stored counts were.
        EXPECT_EQ(prefs.GetInt("unreadMessages", -1), std::max(0, c.total - c.fromPlayer));
        EXPECT_EQ(p.buttonShown(), c.buttonShown);
        if (c.buttonShown) {
            EXPECT_EQ(p.badge(), c.badge);
        }
        EXPECT_TRUE(p.agent->chatPanel->activeSelf());
        EXPECT_EQ(p.agent->receiver, 2);
        EXPECT_EQ(ann.unreadMessages->text, "");
        EXPECT_EQ(ann.chatIcon->color, engine::Color::White());
    }
}

TEST_F(UsersListTest, TheNameFilterIgnoresLetterCase) {
    auto s = p.Scope();
    OpenList();
    auto& field = Object("Search").AddComponent<engine::InputField>();
    auto& box = field.gameObject().AddComponent<frontend::Autocomplete>();
    box.inputField = &field;
    // The box works on the container that holds the user rows, so filtering hides and shows
    // existing rows instead of creating new ones.
    box.resultsParent = list->scrollListMembers;
    box.Awake();  // connects to the field set above
    AnswerRank({Player(2, "MARIO", 1), Player(3, "Anna", 2), Player(4, "ÉLODIE", 3)});
    struct Case {
        std::string search;
        bool mario, anna, elodie;
    };
    // The match may fall anywhere in the name: "ar" finds MARIO and "AN" finds Anna. "élo" finds
    // ÉLODIE, so case folding has to cover accented letters as well as ASCII. An empty search
    // shows all three rows again.
    for (const Case& c : {Case{"ar", true, false, false}, Case{"AN", false, true, false},
                          Case{"élo", false, false, true}, Case{"", true, true, true}}) {
        SCOPED_TRACE(c.search);
        field.SetText(c.search);
        EXPECT_EQ(RowNamed("MARIO").gameObject().activeSelf(), c.mario);
        EXPECT_EQ(RowNamed("Anna").gameObject().activeSelf(), c.anna);
        EXPECT_EQ(RowNamed("ÉLODIE").gameObject().activeSelf(), c.elodie);
    }
    // Matches none of the names, so all rows are hidden before the new ranking arrives. The field
    // still holds "zz" when the rows are checked.
    field.SetText("zz");
    // A new ranking shows every row until the text changes again.
    p.db->usersList();
    AnswerRank({Player(2, "MARIO", 1), Player(3, "Anna", 2)});
    for (auto* r : list->rows()) EXPECT_TRUE(r->gameObject().activeSelf());
}

TEST_F(UsersListTest, SuggestionsFromTheFixedList) {
    auto s = p.Scope();
    auto& field = Object("Search").AddComponent<engine::InputField>();
    auto& box = field.gameObject().AddComponent<frontend::Autocomplete>();
    // Turns the box from filtering rows to offering suggestions, which are built with resultItem
    // under resultsParent and shown in choicesPanel.
    box.filterResults = false;
    box.inputField = &field;
    box.resultsParent = &Object("Choices");
    box.choicesPanel = &Object("Panel");
    // Builds one suggestion: a button to press, the item that writes into the search field, and a
    // child label whose text shown() reads.
    box.resultItem = [&field](engine::GameObject& o) {
        o.AddComponent<engine::Button>();
        o.AddComponent<frontend::AutoCompleteItem>().inputField = &field;
        o.game().CreateObject("Label", &o.transform()).AddComponent<engine::Text>();
    };
    box.Awake();
    auto shown = [&] {
        std::vector<std::string> out;
        for (auto* c : box.resultsParent->transform().children()) {
            // Suggestions from the previous search may still be among the children after being
            // destroyed, so they are skipped.
            if (!c->gameObject().destroyed()) {
                out.push_back(c->gameObject().GetComponentInChildren<engine::Text>()->text);
            }
        }
        return out;
    };
    field.SetText("on");
    // Matching is by substring, not by prefix: both Lond-on and Lisb-on contain "on".
    EXPECT_EQ(shown(), (std::vector<std::string>{"London", "Lisbon"}));
    EXPECT_TRUE(box.choicesPanel->activeSelf());
    field.SetText("ON");  // suggestions match letter case exactly
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(box.choicesPanel->activeSelf());
    field.SetText("Ro");
    p.tg.Step();
    // Takes the last child directly, without the filter in shown(); the step before it lets the
    // earlier suggestions be cleared.
    auto* rome = box.resultsParent->transform().children().back();
    ASSERT_TRUE(rome->gameObject().GetComponent<engine::Button>()->Press());
    // Pressing a suggestion puts its full name in the field. The panel must end up closed even
    // though the field's text has just changed to a name from the list.
    EXPECT_EQ(field.text(), "Rome");
    EXPECT_FALSE(box.choicesPanel->activeSelf());
}

}  // namespace
