/*
 * Fills the ranking screen from the backend and marks which of its players are online. Start asks
 * for a ranking and connects the handlers, and OnDestroy ends those connections. A list that
 * arrives, general or tournament, goes through OnUsersReceived, which replaces the rows and then
 * marks them from NetworkManager's friendsOnline. A login or a new player in the open tournament
 * asks for the ranking again, and a logout empties the list. The rows live only as children of
 * scrollListMembers, where rows() finds them again.
 */
#include "frontend/UsersList.h"

#include <algorithm>

#include "backend/DBConnect.h"
#include "frontend/RowStack.h"
#include "frontend/UserItem.h"
#include "online/ChatAgent.h"
#include "online/NetworkManager.h"
#include "platform/engine/io/Log.h"
#include "shared/Globals.h"
#include "shared/MessageManager.h"

namespace frontend {

void UsersList::Start() {
    RequestRanking();
    if (auto* db = backend::DBConnect::Instance()) {
        auto received = [this](const std::vector<shared::UserData>& u) { OnUsersReceived(u); };
        lists_.push_back(db->OnUsersReceived.Connect(received));
        lists_.push_back(db->OnRankReceived.Connect(received));
        plain_.push_back(db->OnLogin.Connect([this] { OnLogin(); }));
        plain_.push_back(db->OnLogout.Connect([this] { OnLogout(); }));
        joined_ = db->OnNewUserOnTournament.Connect([this](int id) { OnNewUserOnTournament(id); });
    }
    if (auto* agent = online::ChatAgent::Instance()) {
        plain_.push_back(
            agent->OnUpdatedOnlineFriendsEvent.Connect([this] { OnUpdatedOnlineFriendList(); }));
    }
    if (auto* m = shared::MessageManager::Instance()) m->showWait();
}

void UsersList::OnDestroy() {
    // The handlers capture this component, so their connections must not outlive it.
    plain_.clear();
    lists_.clear();
    joined_.Disconnect();
}

void UsersList::RequestRanking() {
    auto* db = backend::DBConnect::Instance();
    auto* g = shared::Globals::Instance();
    if (!db || !g) return;
    if (g->InsideTournament()) {
        db->tournamentRank(g->currentTournament.id);
    } else {
        db->usersList();
    }
}

void UsersList::OnLogin() {
    RequestRanking();
}

void UsersList::OnUsersReceived(const std::vector<shared::UserData>& users) {
    if (users.empty()) return;
    if (noUsersYet) {
        noUsersYet->SetActive(false);
        auto* g = shared::Globals::Instance();
        engine::Debug::Log(
            std::string(g && g->InsideTournament() ? "tournament ranking" : "general ranking") +
            ": placeholder shown " + (noUsersYet->activeSelf() ? "true" : "false"));
    }
    RemoveRows();
    InstantiateUsers(users);
    if (auto* m = shared::MessageManager::Instance()) m->hideWait();
    // Has to come after InstantiateUsers, since it marks and moves the rows that exist at this
    // moment.
    OnUpdatedOnlineFriendList();
}

void UsersList::InstantiateUsers(const std::vector<shared::UserData>& users) {
    if (!scrollListMembers) return;
    for (const auto& record : users) {
        auto& row = game().Instantiate(item, engine::Vec3(0), engine::Quat(1, 0, 0, 0),
                                       &scrollListMembers->transform(), "User");
        row.SetActive(true);
        if (auto* user = row.GetComponent<UserItem>()) user->AssignValues(record);
        // Sending each new row to the end keeps the rows in the order of the records.
        row.transform().SetAsLastSibling();
    }
}

void UsersList::RemoveRows() {
    if (!scrollListMembers) return;
    for (auto* child : scrollListMembers->transform().children()) {
        game().Destroy(child->gameObject());
    }
}

void UsersList::OnLogout() {
    RemoveRows();
}

void UsersList::OnNewUserOnTournament(int tournamentId) {
    auto* g = shared::Globals::Instance();
    auto* db = backend::DBConnect::Instance();
    // Only the tournament on screen matters: with tournament 5 open, a player joining tournament 8
    // asks for nothing.
    if (!g || !db || !g->InsideTournament() || g->currentTournament.id != tournamentId) return;
    db->tournamentRank(tournamentId);
}

std::vector<UserItem*> UsersList::rows() const {
    std::vector<UserItem*> out;
    if (!scrollListMembers) return out;
    for (auto* child : scrollListMembers->transform().children()) {
        // A row destroyed by RemoveRows can still be among the children when the new rows are
        // marked right after it; without this test the old rows would be marked and moved too.
        if (child->gameObject().destroyed()) continue;
        if (auto* user = child->gameObject().GetComponent<UserItem>()) out.push_back(user);
    }
    return out;
}

void UsersList::OnUpdatedOnlineFriendList() {
    auto* network = online::NetworkManager::Instance();
    // A snapshot: each online row moves to the top as it is visited.
    for (auto* row : rows()) {
        // A row without a ranking record has no id to look up, and reading the empty optional
        // would be undefined.
        if (!row->userData) continue;
        // friendsOnline holds peer ids, not user ids, so the id is converted before the search.
        // Without a NetworkManager the row counts as offline.
        const std::string peer = shared::Globals::GetPeerIdFrom(row->userData->id);
        const bool online =
            network && std::find(network->friendsOnline.begin(), network->friendsOnline.end(),
                                 peer) != network->friendsOnline.end();
        row->SetOnline(online);
    }
    if (scrollListMembers) StackRows(*scrollListMembers);
}

}  // namespace frontend
