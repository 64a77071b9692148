// The chat panel: public lines and commands of the input line, bubbles, the chat button, the
// lift while typing, the development controls and the name picker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OnlinePlayer.h"
#include "backend/OnlineLink.h"
#include "online/ChatButton.h"
#include "online/ChatDisconnectButton.h"
#include "online/MsgItem.h"
#include "online/MyNamePickGui.h"
#include "online/inputfieldFocused.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/UIRect.h"
#include "race/RaceLink.h"

namespace {

using online::MessageData;
using online_test::HubChat;
using online_test::OnlinePlayer;
using online_test::Pump;

// Two players share one in-process chat: ann (id 42) types and bob (id 7) is the witness of what
// arrives. They appear in the chat as sail42 and sail7. The tests act in ann's game and pump both
// games until the effect shows, since nothing sent is there at once.
class ChatPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ann.SetLoggedIn(42, "ann");
        bob.SetLoggedIn(7, "bob");
        // The scope object lives for one pass of the loop, so ann's is released before bob's is
        // taken.
        for (auto* p : {&ann, &bob}) {
            auto s = p->Scope();
            p->agent->Connect();
        }
        // Both must be subscribed before a test types, or bob could miss the line as it is sent. A
        // failed assertion here also keeps the test body from running.
        ASSERT_TRUE(Pump({&ann, &bob},
                         [&] { return ann.agent->chatSubscribed && bob.agent->chatSubscribed; }));
        auto s = ann.Scope();
        ann.agent->chatPanel->SetActive(true);
        ann.tg.Step();
    }
    // Goes the way of the player: the text is put into the input line and then sent. The scope
    // ends on return, so callers can pump both games right after.
    void Type(const std::string& line) {
        auto s = ann.Scope();
        ann.agent->chatGui->InputFieldChat->SetText(line);
        ann.agent->chatGui->OnClickSend();
    }
    // Keeps the order of the panel's items, so a test can check the order of the lines as well as
    // their text.
    std::vector<std::string> ShownTexts() {
        std::vector<std::string> out;
        for (auto* item : ann.agent->chatGui->shownItems()) {
            out.push_back(item->GetComponent<online::MsgItem>()->text->text);
        }
        return out;
    }
    // Null until the subscription has arrived, which is why the tests use it as a condition for
    // Pump. It is looked up anew on each call.
    const chat::ChatChannel* Channel(OnlinePlayer& p, const std::string& name) {
        return p.agent->chatClient->FindChannel(name);
    }

    // Declared before the players, whose constructors take a maker from it. Members are destroyed
    // in reverse order, so the hub also outlives both of them.
    HubChat chat;
    OnlinePlayer ann{chat.Maker()};
    OnlinePlayer bob{chat.Maker()};
};

TEST_F(ChatPanelTest, PublicLineCarriesItsTimeMarkAndTheChannelShowsNewestFirst) {
    Type("hello");
    Type("again");
    // Four lines are the two status lines of the joins and the two typed here.
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return Channel(bob, "regatta")->messageCount() >= 4; }));
    const auto& lines = Channel(bob, "regatta")->messages();
    // The channel stores the oldest line first, so "hello" is the last but one; the panel below
    // turns the order round.
    const auto read = online::ChatAgent::ReadChannelLine(lines[lines.size() - 2]);
    EXPECT_EQ(read.body, "hello");
    // The mark is in milliseconds. From 2^38 (about 2.75e11) on, neighbouring floats are 32768
    // apart, so 70000 allows for a little more than two steps.
    EXPECT_NEAR(read.mark, online::ChatAgent::getTime(), 70000.0f);  // float steps of 32 s
    EXPECT_EQ(Channel(bob, "regatta")->senders().back(), "sail42");
    {
        auto s = ann.Scope();
        // Starting from zero makes the later check meaningful: a value above zero must then have
        // been written after this line.
        ann.tg->prefs().SetFloat("lastChatRead", 0.0f);
        ann.agent->chatGui->ShowChannel("regatta");
    }
    ann.tg.Step();
    // The status lines of both joins are not shown.
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"<color=red>sail42:</color> again",
                                                      "<color=red>sail42:</color> hello"}));
    EXPECT_GT(ann.tg->prefs().GetFloat("lastChatRead"), 0.0f);
    EXPECT_EQ(ann.agent->chatGui->selectedChannelName, "regatta");
    {
        auto s = ann.Scope();
        ann.agent->chatGui->ShowChannel("nowhere");
    }
    EXPECT_TRUE(ann.Logged("ShowChannel failed to find channel: nowhere"));
}

TEST_F(ChatPanelTest, CommandsOfTheInputLine) {
    {
        auto s = bob.Scope();
        // Bob has to follow ann's status before she changes it. Waiting until he sees her online
        // keeps that first notice apart from the one for state 3.
        bob.agent->ReceiveStatusUpdatesFor("sail42");
    }
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return bob.network->IsFriendOnline("sail42"); }));
    Type("\\state 3");
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return bob.Logged("sail42 is 3. Msg:i am state 3"); }));
    // The list after \s is split into its names, while \j takes the first word and ignores
    // "fourth". The test waits for "third", typed last, and expects the other two to be there by
    // then.
    Type("\\s lobby, club");
    Type("\\j third fourth");
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return Channel(ann, "third") != nullptr; }));
    EXPECT_NE(Channel(ann, "lobby"), nullptr);
    EXPECT_NE(Channel(ann, "club"), nullptr);
    EXPECT_EQ(Channel(ann, "fourth"), nullptr);
    Type("\\u club");
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return ann.Logged("unsubscribed"); }));
    // Raw text to Bob's service id: his game drops it.
    Type("\\msg sail7 hi there");
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return bob.Logged("from sail42 dropped"); }));
    // Both commands lack an argument. No reply is expected; the game just has to go on and handle
    // the next line.
    Type("\\msg sail7");
    Type("\\state");
    Type("\\bogus x");
    EXPECT_TRUE(ann.Logged("The command '\\bogus' is invalid."));
    // "test" goes to oneself privately, and to the channel as a line.
    Type("test");
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return ann.Logged("from sail42 dropped"); }));
    ASSERT_TRUE(Pump({&ann, &bob}, [&] {
        return online::ChatAgent::ReadChannelLine(Channel(bob, "regatta")->messages().back())
                   .body == "test";
    }));
    // Lets everything still under way arrive first, because a zero read too early would prove
    // nothing. Neither the raw private texts nor the channel lines may count as unread messages.
    online_test::Settle({&ann, &bob});
    EXPECT_EQ(bob.pref("unreadMessages"), 0);

    // With a conversation open, a command is a typed line.
    {
        auto s = ann.Scope();
        ann.agent->SetReceiver("bob", 7);
    }
    Type("\\state 3");
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return bob.pref("unreadFrom42") == 1; }));
    // Each game stores a conversation under the id of the other player, so bob finds ann's lines
    // under 42 while she would find his under 7. New messages go to the end of the list.
    auto stored = online::MessagesData::Read(bob.tg->prefs().GetString("user42chat"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->messages.back().text, "\\state 3");
    EXPECT_EQ(stored->messages.back().receiverNick, "bob");
}

TEST_F(ChatPanelTest, AConversationWithAPlayerHasItsInputLine) {
    auto s = ann.Scope();
    auto& input = ann.agent->chatGui->InputFieldChat->gameObject();
    input.SetActive(false);  // as the notices' view leaves it
    // Opening the conversation has to switch the input line on by itself, or a player coming from
    // the notices could not answer.
    ann.agent->SetReceiver("bob", 7);
    EXPECT_TRUE(input.activeSelf());
    EXPECT_EQ(ann.agent->chatGui->receiver->text, "bob");
}

TEST_F(ChatPanelTest, AConversationOpensAtItsNewestLineAndAChannelAtItsTop) {
    auto s = ann.Scope();
    auto& gui = *ann.agent->chatGui;
    auto* view = gui.ChatScroller->gameObject().GetComponentInParent<engine::ScrollRect>();
    ASSERT_NE(view, nullptr);
    online::MessagesData stored;
    for (int i = 0; i < 12; ++i) {
        MessageData m;
        m.senderId = 7;
        m.text = "line " + std::to_string(i);
        stored.messages.push_back(m);
    }
    // Stored before the conversation is opened, since SetReceiver fills the panel from this list.
    // Twelve one-line bubbles at 45 units each, gap included, take 540 units.
    ann.tg->prefs().SetString("user7chat", stored.ToJson());
    // Neither end of the list: 0 is the bottom and 1 the top, so both later checks show that the
    // panel moved the view itself.
    view->SetVerticalNormalizedPosition(0.6f);
    ann.agent->SetReceiver("bob", 7);
    ann.tg.Step();
    EXPECT_EQ(view->verticalNormalizedPosition(), 0.0f);
    // The newest bubble sits in the view, at its bottom.
    const auto* viewRect = view->GetComponent<engine::UIRect>();
    const auto* last = gui.shownItems().back()->GetComponent<engine::UIRect>();
    // The view and the bubble have different parents, so their lower edges are compared in screen
    // coordinates.
    const float viewBottom = viewRect->LocalToScreen({0, viewRect->rect().yMin()}).y;
    const float lastBottom = last->LocalToScreen({0, last->rect().yMin()}).y;
    EXPECT_NEAR(lastBottom, viewBottom + online::MyChatGui::kItemGap, 0.5f);
    ASSERT_NE(Channel(ann, "regatta"), nullptr);
    gui.ShowChannel("regatta");
    EXPECT_EQ(view->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ChatPanelTest, BubblesGrowWithTheirLinesAndShowWhoWroteThem) {
    auto s = ann.Scope();
    auto& gui = *ann.agent->chatGui;
    // Growth is measured against this height, so the test doesn't depend on what the scroller
    // holds at the start.
    const float before = gui.ChatScroller->size.y;
    MessageData mine;
    mine.senderId = 42;
    mine.text = "two\nlines";
    mine.time = "then";
    gui.AddMessage(mine);
    auto* bubble = gui.shownItems().back()->GetComponent<online::MsgItem>();
    // A bubble takes 20 units plus 20 for each line: two lines make 60, and the scroller grows by
    // 65 with the gap of 5.
    EXPECT_EQ(bubble->rect->size.y, 60.0f);
    EXPECT_EQ(gui.ChatScroller->size.y, before + 65.0f);
    EXPECT_EQ(bubble->date->text, "then");
    // The sender id decides the colours. Ann's own id 42 gives white on blue; another id gives
    // blue text on the bubble's normal colour.
    EXPECT_EQ(bubble->background->color, ann.globals->blue);
    EXPECT_EQ(bubble->text->color, engine::Color::White());
    MessageData theirs;
    theirs.senderId = 7;
    theirs.text = "one";
    gui.AddMessage(theirs);
    bubble = gui.shownItems().back()->GetComponent<online::MsgItem>();
    EXPECT_EQ(bubble->rect->size.y, 40.0f);
    EXPECT_EQ(gui.ChatScroller->size.y, before + 65.0f + 45.0f);
    EXPECT_EQ(bubble->background->color, bubble->normalColor);
    EXPECT_EQ(bubble->text->color, ann.globals->blue);
    // Each bubble under the one before, from the scroller's top.
    const auto items = gui.shownItems();
    ASSERT_GE(items.size(), 2u);
    const auto* last = items[items.size() - 1]->GetComponent<engine::UIRect>();
    const auto* previous = items[items.size() - 2]->GetComponent<engine::UIRect>();
    // With the pivot at the top, the position names the upper edge. The distance between two
    // bubbles is then the height of the upper one plus the gap, here 60 + 5, and y falls as the
    // list grows.
    EXPECT_EQ(last->pivot.y, 1.0f);
    EXPECT_EQ(last->anchoredPosition.y, previous->anchoredPosition.y - 65.0f);
    EXPECT_EQ(-last->anchoredPosition.y + 45.0f, gui.ChatScroller->size.y);
    // A long line wraps in its bubble, which grows with the wrapped lines (here the estimate of
    // a game without a display: 42 glyphs a line in a bubble 300 wide at size 14).
    MessageData longOne;
    longOne.senderId = 7;
    longOne.text = std::string(100, 'w');
    gui.AddMessage(longOne);
    // 100 glyphs at 42 a line need three lines, so the height is 20 + 3 * 20 = 80.
    EXPECT_EQ(gui.shownItems().back()->GetComponent<online::MsgItem>()->rect->size.y, 80.0f);
}

TEST_F(ChatPanelTest, ChatButtonBadgeAndPress) {
    auto s = ann.Scope();
    auto* button = ann.agent->chatButton->GetComponent<online::ChatButton>();
    button->SetText(12);
    EXPECT_EQ(ann.badge(), "12");
    engine::PointerEvent press;
    button->OnPointerDown(press);
    EXPECT_TRUE(ann.Logged("ChatButton Was Clicked."));
    // The press only asks for the scene, and the next step loads it. The button is pressed again
    // afterwards, so it has to outlive the scene change.
    EXPECT_EQ(ann.tg->sceneManager().pendingScene(), std::optional<std::string>("Challenges"));
    ann.tg.Step();
    button->OnPointerDown(press);  // already there: nothing
    EXPECT_FALSE(ann.tg->sceneManager().loadPending());
}

TEST_F(ChatPanelTest, PanelLiftsWhileTyping) {
    auto s = ann.Scope();
    auto* lift =
        ann.agent->chatGui->InputFieldChat->gameObject().GetComponent<online::inputfieldFocused>();
    ASSERT_NE(lift, nullptr);
    auto& rect = *lift->chatRect;
    // Works out the upper edge from the current pivot, position and height. With a pivot of 0.5
    // and a height of 600 it lies 300 above the anchored position.
    const auto top = [&] { return rect.anchoredPosition.y + (1 - rect.pivot.y) * rect.size.y; };
    const float height = rect.size.y, topAtRest = top();
    EXPECT_FLOAT_EQ(lift->dim, height / 3.0f);
    ann.agent->chatGui->InputFieldChat->ActivateInputField();
    ann.tg.Step();
    // The lower edge rises from 5 to dim and the height shrinks by the same amount, so the upper
    // edge stays put. A panel 600 high has dim 200 and becomes 600 - 195 = 405 high.
    EXPECT_FLOAT_EQ(lift->bottomOffset(), lift->dim);
    EXPECT_FLOAT_EQ(rect.size.y, height - (lift->dim - 5.0f));
    EXPECT_FLOAT_EQ(top(), topAtRest);
    ann.agent->chatGui->InputFieldChat->DeactivateInputField();
    ann.tg.Step();
    // Leaving the field must restore the exact height, or the panel would shrink a little more
    // each time the player types.
    EXPECT_FLOAT_EQ(lift->bottomOffset(), 5.0f);
    EXPECT_FLOAT_EQ(rect.size.y, height);
    EXPECT_FLOAT_EQ(top(), topAtRest);
}

TEST_F(ChatPanelTest, DevelopmentControlsAndTheNamePicker) {
    auto s = ann.Scope();
    auto& kept = ann.tg->CreateObject("Kept");
    // Set before the first step, because an object whose flag is still false is gone after it.
    kept.AddComponent<online::ChatDisconnectButton>().inEditor = true;
    auto& gone = ann.tg->CreateObject("Gone");
    gone.AddComponent<online::ChatDisconnectButton>();
    // Goes away together with its object in the step below, so the reference must not be used
    // after that.
    auto& action = gone.AddComponent<online::DisconnectInEditor>();
    ann.tg.Step();
    EXPECT_EQ(ann.tg->Find("Gone"), nullptr);
    EXPECT_NE(ann.tg->Find("Kept"), nullptr);
    (void)action;
    kept.AddComponent<online::DisconnectInEditor>().Disconnect();
    ASSERT_TRUE(Pump({&ann}, [&] { return !ann.agent->chatConnected; }));

    ann.globals->userName = "ÀNNA Ölund";
    auto& picker = ann.tg->CreateObject("NamePick");
    auto& input =
        ann.tg->CreateObject("Name", &picker.transform()).AddComponent<engine::InputField>();
    auto& pick = picker.AddComponent<online::MyNamePickGui>();
    pick.idInput = &input;
    pick.chatPanel = ann.agent->chatPanel;
    // The fixture left the panel open. It is closed here so that its opening by StartChat can be
    // seen.
    ann.agent->chatPanel->SetActive(false);
    ann.tg.Step();
    // The step fills the field from the user name in lower case, accented letters included, so a
    // conversion of ASCII letters alone would fail.
    EXPECT_EQ(input.text(), "ànna ölund");
    input.SetText("ZOË");
    // Takes the edited name, puts it in lower case, keeps it in both the globals and the
    // preferences, and swaps the picker for the chat panel.
    pick.StartChat();
    EXPECT_TRUE(ann.agent->chatPanel->activeSelf());
    EXPECT_FALSE(picker.activeSelf());
    EXPECT_EQ(ann.globals->userName, "zoë");
    EXPECT_EQ(ann.tg->prefs().GetString("NamePickUserName"), "zoë");
}

// A fresh installation (nothing read yet) joining later: the channel's history is unread,
// its status lines are not.
TEST_F(ChatPanelTest, HistoryFetchedOnJoiningIsUnreadOnAFreshInstallation) {
    Type("hello");
    // Two status lines and "hello". The line has to be in the channel before carl connects, so
    // that it reaches him as history.
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return Channel(bob, "regatta")->messageCount() >= 3; }));
    OnlinePlayer carl(chat.Maker());
    carl.SetLoggedIn(9, "carl");
    {
        auto s = carl.Scope();
        carl.agent->Connect();
    }
    ASSERT_TRUE(Pump({&ann, &bob, &carl}, [&] { return !carl.agent->unReadMessages.empty(); }));
    // In the unread list the colon stands after the closing colour tag, while the panel's own
    // lines have it inside.
    EXPECT_EQ(carl.agent->unReadMessages,
              (std::vector<std::string>{"<color=red>sail42</color>: hello"}));
    EXPECT_EQ(carl.badge(), "1");
    EXPECT_EQ(carl.toast(), "<color=red>sail42</color>: hello");
}

// What the race and the backend client ask of the chat, through the game's links.
TEST_F(ChatPanelTest, LinksCloseTheChatAndHideItsButton) {
    auto s = ann.Scope();
    // Shown first, so that finding it hidden proves the link did it; the same is done again before
    // HideChatButton.
    ann.agent->chatButton->SetActive(true);
    auto* race = race::RaceLinks::Online();
    ASSERT_NE(race, nullptr);
    race->closeChat();
    EXPECT_FALSE(ann.agent->chatPanel->activeSelf());
    EXPECT_FALSE(ann.buttonShown());
    ann.agent->chatButton->SetActive(true);
    backend::OnlineLink::Of(ann.tg.game()).HideChatButton();
    EXPECT_FALSE(ann.buttonShown());
    backend::OnlineLink::Of(ann.tg.game()).DisconnectChat();
    ASSERT_TRUE(Pump({&ann}, [&] { return !ann.agent->chatConnected; }));
}

// An agent without a chat button shows the channel in its panel as lines arrive.
TEST_F(ChatPanelTest, WithoutAChatButtonThePanelFollowsTheChannel) {
    OnlinePlayer carl(chat.Maker());
    carl.SetLoggedIn(9, "carl");
    {
        auto s = carl.Scope();
        // Removed before connecting, so the agent is already without a button when the
        // subscription arrives.
        carl.agent->chatButton = nullptr;
        carl.agent->Connect();
    }
    ASSERT_TRUE(Pump({&ann, &bob, &carl}, [&] { return carl.agent->chatSubscribed; }));
    EXPECT_TRUE(carl.agent->intoChat);
    EXPECT_EQ(carl.agent->chatGui->selectedChannelName, "regatta");
    Type("hello");
    // Runs again on each round of Pump and searches all items, as the line need not be the only
    // one shown.
    auto shown = [&] {
        for (auto* item : carl.agent->chatGui->shownItems()) {
            if (item->GetComponent<online::MsgItem>()->text->text ==
                "<color=red>sail42:</color> hello") {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(Pump({&ann, &bob, &carl}, shown));
    // A line that the panel shows as it arrives must not be counted as unread too.
    EXPECT_TRUE(carl.agent->unReadMessages.empty());
}

}  // namespace
