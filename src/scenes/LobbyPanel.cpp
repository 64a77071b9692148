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

GameObject& Marker(engine::Game& game, GameObject& parent, const char* name, Vec2 anchor,
                   Vec2 size) {
    auto& o = Child(game, parent, name);
    Rect(o, anchor, {0, 0}, size);
    o.AddComponent<engine::Image>();
    return o;
}

void ChallengeRow(GameObject& row) {
    auto& game = row.game();
    Rect(row, {0.5f, 1.0f}, {0, -40}, {360, 72});
    auto& item = row.AddComponent<frontend::ChallengeItem>();
    auto& background = Marker(game, row, "Background", {0.5f, 0.5f}, {360, 72});
    item.background = &background;
    item.nickTxt = &MenuLabel(game, row, "Nick", {0.3f, 0.7f}, {200, 30}, 22);
    item.statusTxt = &MenuLabel(game, row, "Status", {0.3f, 0.3f}, {200, 24}, 16);
    item.pointsTxt = &MenuLabel(game, row, "Points", {0.6f, 0.3f}, {120, 24}, 16);
    item.unreadMessages = &MenuLabel(game, row, "Unread", {0.92f, 0.8f}, {40, 24}, 16);
    item.isOnlineFlag = &Marker(game, row, "Online", {0.05f, 0.8f}, {12, 12});
    for (int i = 0; i < 3; ++i) {
        item.regattasStatus.push_back(
            &Marker(game, row, "Dot", {0.55f + 0.06f * static_cast<float>(i), 0.7f}, {14, 14}));
    }
    auto& start = MenuButton(game, row, "StartRegatta", {0.8f, 0.5f}, {90, 40}, "Race", "Gareggia");
    start.onClick.Add([&item] { item.StartRegatta(); });
    item.startButton = &start.gameObject();
    item.wait = &Marker(game, row, "Waiting", {0.8f, 0.5f}, {40, 40});
    auto& trash = MenuButton(game, row, "Decline", {0.95f, 0.25f}, {36, 30}, "X", "X");
    trash.onClick.Add([&item] { item.DeclineRegatta(); });
    item.trash = &trash.gameObject();
    MenuButton(game, row, "ChallengeChat", {0.95f, 0.7f}, {36, 30}, "...", "...")
        .onClick.Add([&item] { item.Chat(); });
}

void UserRow(GameObject& row) {
    auto& game = row.game();
    Rect(row, {0.5f, 1.0f}, {0, -30}, {420, 56});
    auto& item = row.AddComponent<frontend::UserItem>();
    item.positionTxt = &MenuLabel(game, row, "Position", {0.06f, 0.5f}, {40, 30}, 20);
    item.nickTxt = &MenuLabel(game, row, "Nick", {0.3f, 0.5f}, {160, 30}, 20);
    item.wonChallengesTxt = &MenuLabel(game, row, "WonChallenges", {0.52f, 0.5f}, {40, 30}, 18);
    item.wonRegattaTxt = &MenuLabel(game, row, "WonRegattas", {0.6f, 0.5f}, {40, 30}, 18);
    item.wonTournamentsTxt = &MenuLabel(game, row, "WonTournaments", {0.68f, 0.5f}, {40, 30}, 18);
    item.isOnlineFlag = &Marker(game, row, "Online", {0.01f, 0.8f}, {10, 10});
    auto& challenge =
        MenuButton(game, row, "ChallengeUser", {0.8f, 0.5f}, {90, 40}, "Challenge", "Sfida");
    challenge.onClick.Add([&item] { item.Challenge(); });
    item.challenge = &challenge;
    auto& chat = MenuButton(game, row, "UserChat", {0.94f, 0.5f}, {40, 40}, "...", "...");
    chat.onClick.Add([&item] { item.Chat(); });
    item.chatIcon = chat.GetComponent<engine::Image>();
    item.unreadMessages = &MenuLabel(game, chat.gameObject(), "Unread", {0.8f, 0.8f}, {24, 20}, 14);
}

}  // namespace

void AddLobbyPanel(engine::Game& game, GameObject& canvas, GameObject& content) {
    auto& challenges = Child(game, content, "ChallengesPanel");
    Rect(challenges, {0.17f, 0.5f}, {0, 0}, {380, 500});
    auto& challengeRows = ScrollView(game, challenges, "ChallengeScroll", "ChallengeRows",
                                     {0.5f, 0.5f}, {0, 0}, {380, 500})
                              .content->gameObject();
    auto& list = challenges.AddComponent<frontend::ChallengesList>();
    list.listItem = ChallengeRow;
    list.scrollListMembers = &challengeRows;
    list.noChallengesYet = &WordLabel(game, challenges, "NoChallengesYet", {0.5f, 0.5f}, {360, 40},
                                      20, shared::Lang::words::yourChallenges)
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

    auto& search = MenuInput(game, content, "UserSearch", {0.52f, 0.88f}, "Search", "Cerca");
    auto& box = search.gameObject().AddComponent<frontend::Autocomplete>();
    box.inputField = &search;
    box.resultsParent = &userRows;
    box.filterResults = true;

    auto& name = MenuLabel(game, canvas, "TournamentName", {0.5f, 0.85f}, {600, 40}, 26);
    name.gameObject().AddComponent<frontend::SetTournamentName>();
    name.gameObject().AddComponent<frontend::ShowIfTournament>();
    for (auto* child : canvas.transform().children()) {
        if (child->gameObject().name() == "BackButton") {
            child->gameObject().AddComponent<frontend::TournamentBackButton>();
        }
    }
}

}  // namespace scenes
