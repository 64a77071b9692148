/*
 * Builds the widget trees of the challenges list and the users list and connects them to the
 * frontend components that run them. ChallengeRow and UserRow are not called here: AddLobbyPanel
 * hands them to the two list components as row builders, and each gives its row an item component
 * holding pointers to the row's widgets. The buttons of a row call back into that same item.
 * AddLobbyPanel must run after AddMenuScreen, because it looks for the title and the back button
 * among the canvas's children.
 */
#include "scenes/LobbyPanel.h"

#include "frontend/Autocomplete.h"
#include "frontend/ChallengeItem.h"
#include "frontend/ChallengesList.h"
#include "frontend/SetTournamentName.h"
#include "frontend/ShowIfTournament.h"
#include "frontend/TournamentBackButton.h"
#include "frontend/UserItem.h"
#include "frontend/UsersList.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "scenes/MenuWidgets.h"
#include "scenes/SceneBuild.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vec2;

// The mark of an opponent who is online now.
constexpr engine::Color kOnline{0.25f, 0.85f, 0.35f, 1.0f};

// A bare Image without text or click handling. It returns the object, so the caller can set a
// colour or sprite and keep a pointer to it.
GameObject& Marker(engine::Game& game, GameObject& parent, const char* name, Vec2 anchor,
                   Vec2 size) {
    auto& o = Child(game, parent, name);
    Rect(o, anchor, {0, 0}, size);
    o.AddComponent<engine::Image>();
    return o;
}

// A challenge: the opponent and the state on the left, the turn's control and the chat on
// the right, the decline control at the far left, well away from the chat.
void ChallengeRow(GameObject& row) {
    auto& game = row.game();
    constexpr engine::Vec2 kRow{380, 80};
    // The row hangs from its parent's top edge: 44 is half its height of 80 plus a gap of 4.
    Rect(row, {0.5f, 1.0f}, {0, -44}, kRow);
    auto& item = row.AddComponent<frontend::ChallengeItem>();
    auto& background = Marker(game, row, "Background", {0.5f, 0.5f}, kRow);
    item.background = &background;
    item.isOnlineFlag = &Marker(game, row, "Online", {0.03f, 0.85f}, {10, 10});
    item.isOnlineFlag->GetComponent<engine::Image>()->color = kOnline;
    auto& nick = MenuLabel(game, row, "Nick", {0.33f, 0.72f}, {220, 30}, 22);
    nick.ellipsis = true;
    item.nickTxt = &nick;
    item.statusTxt = &MenuLabel(game, row, "Status", {0.26f, 0.28f}, {104, 24}, 16);
    item.pointsTxt = &MenuLabel(game, row, "Points", {0.51f, 0.28f}, {90, 24}, 16);
    item.unreadMessages = &MenuLabel(game, row, "Unread", {0.94f, 0.88f}, {36, 18}, 14);
    // Three dots pushed from left to right, so the index in regattasStatus is the position on
    // screen: x is 0.67, 0.725 and 0.78 of the row. They share one name, so they are told apart
    // only by that index.
    for (int i = 0; i < 3; ++i) {
        item.regattasStatus.push_back(
            &Marker(game, row, "Dot", {0.67f + 0.055f * static_cast<float>(i), 0.84f}, {14, 14}));
    }
    auto& start =
        MenuButton(game, row, "StartRegatta", {0.745f, 0.36f}, {96, 40}, "Race", "Gareggia");
    // item refers to the component on the row, not to a local copy, so the captured reference
    // outlives this function for as long as the row keeps its component.
    start.onClick.Add([&item] { item.StartRegatta(); });
    item.startButton = &start.gameObject();
    // Waiting for the opponent's turn: the spinner of a wait.
    auto& wait = Marker(game, row, "Waiting", {0.745f, 0.36f}, {36, 36});
    // It has the same centre as the start button, so the two are alternatives for one place.
    wait.GetComponent<engine::Image>()->sprite = "wait";
    item.wait = &wait;
    // In a row 380 wide it spans about 4 to 38, short of the status text that begins near 47.
    auto& trash = MenuButton(game, row, "Decline", {0.055f, 0.3f}, {34, 30}, "X", "X");
    trash.onClick.Add([&item] { item.DeclineRegatta(); });
    item.trash = &trash.gameObject();
    MenuButton(game, row, "ChallengeChat", {0.94f, 0.42f}, {40, 40}, "...", "...")
        .onClick.Add([&item] { item.Chat(); });
}

void UserRow(GameObject& row) {
    auto& game = row.game();
    Rect(row, {0.5f, 1.0f}, {0, -30}, {440, 56});
    auto& item = row.AddComponent<frontend::UserItem>();
    item.positionTxt = &MenuLabel(game, row, "Position", {0.05f, 0.5f}, {36, 30}, 20);
    auto& nick = MenuLabel(game, row, "Nick", {0.26f, 0.5f}, {140, 30}, 20);
    nick.ellipsis = true;
    item.nickTxt = &nick;
    item.wonChallengesTxt = &MenuLabel(game, row, "WonChallenges", {0.46f, 0.5f}, {32, 30}, 18);
    item.wonRegattaTxt = &MenuLabel(game, row, "WonRegattas", {0.54f, 0.5f}, {32, 30}, 18);
    item.wonTournamentsTxt = &MenuLabel(game, row, "WonTournaments", {0.62f, 0.5f}, {32, 30}, 18);
    item.isOnlineFlag = &Marker(game, row, "Online", {0.01f, 0.8f}, {8, 8});
    item.isOnlineFlag->GetComponent<engine::Image>()->color = kOnline;
    auto& challenge =
        MenuButton(game, row, "ChallengeUser", {0.78f, 0.5f}, {100, 40}, "Challenge", "Sfida");
    challenge.onClick.Add([&item] { item.Challenge(); });
    item.challenge = &challenge;
    auto& chat = MenuButton(game, row, "UserChat", {0.955f, 0.5f}, {38, 40}, "...", "...");
    chat.onClick.Add([&item] { item.Chat(); });
    // MenuControl puts the background Image on the button's own object, which is why this lookup
    // finds it.
    item.chatIcon = chat.GetComponent<engine::Image>();
    // A child of the chat button rather than of the row, so it moves and hides with the button.
    item.unreadMessages = &MenuLabel(game, chat.gameObject(), "Unread", {0.8f, 0.8f}, {24, 20}, 14);
}

}  // namespace

// In the 1200-wide content of AddMenuScreen the challenges span 14 to 394 and the users 404 to
// 844; the rest on the right stays free.
void AddLobbyPanel(engine::Game& game, GameObject& canvas, GameObject& content) {
    auto& challenges = Child(game, content, "ChallengesPanel");
    Rect(challenges, {0.17f, 0.5f}, {0, 0}, {380, 500});
    // The list's heading above its rows, never under them.
    WordLabel(game, challenges, "ChallengesHeading", {0.5f, 1.0f}, {380, 36}, 22,
              shared::Lang::words::yourChallenges)
        .gameObject()
        .GetComponent<engine::UIRect>()
        ->anchoredPosition = {0, -18};
    // Stands on the panel's bottom edge: 460 of 500 leaves the top 40 for the heading, which is 36
    // high.
    auto& challengeRows = ScrollView(game, challenges, "ChallengeScroll", "ChallengeRows",
                                     {0.5f, 0.0f}, {0, 0}, {380, 460}, {0.5f, 0.0f})
                              .content->gameObject();
    auto& list = challenges.AddComponent<frontend::ChallengesList>();
    list.listItem = ChallengeRow;
    list.scrollListMembers = &challengeRows;
    // A sibling of the scroll view and not a child of challengeRows, so it is not one of the rows.
    list.noChallengesYet =
        &MenuLabel(game, challenges, "NoChallengesYet", {0.5f, 0.5f}, {360, 40}, 20, "...")
             .gameObject();

    auto& users = Child(game, content, "UsersPanel");
    // Low enough for the search field above it to stay clear of the screen's title.
    Rect(users, {0.52f, 0.42f}, {0, 0}, {440, 420});
    auto& userRows =
        ScrollView(game, users, "UserScroll", "UserRows", {0.5f, 0.5f}, {0, 0}, {440, 420})
            .content->gameObject();
    auto& ranking = users.AddComponent<frontend::UsersList>();
    ranking.item = UserRow;
    ranking.scrollListMembers = &userRows;
    ranking.noUsersYet =
        &MenuLabel(game, users, "NoUsersYet", {0.5f, 0.5f}, {400, 40}, 20, "...").gameObject();

    // In content 520 high the users panel ends at about 428 and this field, 56 high, begins at
    // about 430. Moving or enlarging either one makes them overlap.
    auto& search = MenuInput(game, content, "UserSearch", {0.52f, 0.88f}, "Search", "Cerca");
    auto& box = search.gameObject().AddComponent<frontend::Autocomplete>();
    box.inputField = &search;
    // The search shares the row container of the users list, so the scroll view has to be built
    // first.
    box.resultsParent = &userRows;
    box.filterResults = true;

    // Inside a tournament its name takes the screen title's place.
    auto& name = MenuLabel(game, canvas, "TournamentName", {0.5f, 0.82f}, {800, 70}, 40);
    name.ellipsis = true;
    name.gameObject().AddComponent<frontend::SetTournamentName>();
    name.gameObject().AddComponent<frontend::ShowIfTournament>();
    // Matches direct children by name, so renaming "BackButton" or "Title" in AddMenuScreen
    // silently drops these components. A screen made without a back scene has no back button to
    // match.
    for (auto* child : canvas.transform().children()) {
        if (child->gameObject().name() == "BackButton") {
            child->gameObject().AddComponent<frontend::TournamentBackButton>();
        }
        if (child->gameObject().name() == "Title") {
            // The name label keeps the component's default; false makes the title its opposite, as
            // both occupy the same place on the canvas.
            child->gameObject().AddComponent<frontend::ShowIfTournament>().showInside = false;
        }
    }
}

}  // namespace scenes
