/*
 * Requests the challenges at Start and builds the rows from whichever list event answers. A
 * current tournament with an id other than 0 selects that tournament's challenges, otherwise the
 * general list is asked for. Rebuild replaces the rows with new ones, while a change of the online
 * friends only re-marks and reorders those that exist. The connections are kept in lists_ and
 * plain_, and OnDestroy clears both.
 */
#include "frontend/ChallengesList.h"

#include <algorithm>

#include "backend/DBConnect.h"
#include "frontend/ChallengeItem.h"
#include "frontend/RowStack.h"
#include "online/ChatAgent.h"
#include "online/NetworkManager.h"
#include "platform/engine/io/Log.h"
#include "shared/Globals.h"
#include "shared/MessageManager.h"

namespace frontend {

bool ChallengesList::IsOnline(const std::string& peerId) {
    auto* network = online::NetworkManager::Instance();
    // Without a network manager everybody counts as offline.
    return network && std::find(network->friendsOnline.begin(), network->friendsOnline.end(),
                                peerId) != network->friendsOnline.end();
}

void ChallengesList::Start() {
    auto* db = backend::DBConnect::Instance();
    auto* g = shared::Globals::Instance();
    if (!db) return;
    if (g && g->currentTournament.id != 0) {
        db->tournamentsChallengesList(g->currentTournament.id);
    } else {
        db->challengesList();
    }
    lists_.push_back(db->OnChallengesReceived.Connect(
        [this](const std::vector<shared::ChallengeData>& c) { OnChallengesReceived(c); }));
    lists_.push_back(db->OnTournamentChallengesReceived.Connect(
        [this](const std::vector<shared::ChallengeData>& c) {
            OnTournamentChallengesReceived(c);
        }));
    plain_.push_back(db->OnLogout.Connect([this] { OnLogout(); }));
    if (auto* agent = online::ChatAgent::Instance()) {
        plain_.push_back(
            agent->OnUpdatedOnlineFriendsEvent.Connect([this] { OnUpdatedOnlineFriends(); }));
    }
    if (auto* m = shared::MessageManager::Instance()) m->showWait();
}

void ChallengesList::OnDestroy() {
    lists_.clear();
    plain_.clear();
}

void ChallengesList::OnChallengesReceived(const std::vector<shared::ChallengeData>& challenges) {
    Rebuild(challenges);
}

void ChallengesList::OnTournamentChallengesReceived(
    const std::vector<shared::ChallengeData>& challenges) {
    engine::Debug::Log("OnTournamentChallengesReceived");
    Rebuild(challenges);
    // Rebuild returns before its own hideWait when the list is empty, so a tournament without
    // challenges needs this call.
    if (auto* m = shared::MessageManager::Instance()) m->hideWait();
}

void ChallengesList::Rebuild(const std::vector<shared::ChallengeData>& challenges) {
    // An empty list leaves the present rows and the notice as they are.
    if (challenges.empty() || !scrollListMembers) return;
    if (noChallengesYet) noChallengesYet->SetActive(false);
    // Old rows go before new ones are made, because RemoveRows destroys whatever is under the
    // container and would take the new rows too.
    RemoveRows();
    for (const auto& challenge : challenges) {
        auto& row = game().Instantiate(listItem, engine::Vec3(0), engine::Quat(1, 0, 0, 0),
                                       &scrollListMembers->transform(), "Challenge");
        row.SetActive(true);
        auto* item = row.GetComponent<ChallengeItem>();
        if (!item) continue;
        // Fills in opponentPeerId, which the online test below reads.
        item->AssignValues(challenge);
        // Marked, not moved: building the list keeps its order.
        item->ShowOnlineMark(IsOnline(item->opponentPeerId));
        row.transform().SetAsLastSibling();
    }
    StackRows(*scrollListMembers);
    if (auto* m = shared::MessageManager::Instance()) m->hideWait();
}

void ChallengesList::RemoveRows() {
    if (!scrollListMembers) return;
    for (auto* child : scrollListMembers->transform().children()) {
        game().Destroy(child->gameObject());
    }
}

void ChallengesList::OnLogout() {
    RemoveRows();
    if (auto* g = shared::Globals::Instance()) {
        // An enrolment begun by this user must not carry over to the next login.
        g->enrollingTournament.id = 0;
        g->enrollingTournamentPassword.clear();
    }
}

std::vector<ChallengeItem*> ChallengesList::rows() const {
    std::vector<ChallengeItem*> out;
    if (!scrollListMembers) return out;
    for (auto* child : scrollListMembers->transform().children()) {
        // A destroyed row can still hang under the container, so it is left out here.
        if (child->gameObject().destroyed()) continue;
        if (auto* item = child->gameObject().GetComponent<ChallengeItem>()) out.push_back(item);
    }
    return out;
}

void ChallengesList::OnUpdatedOnlineFriends() {
    // rows() returns its own vector, so SetOnline can move siblings during the loop. Each online
    // row goes to the top in turn: with A, B, C and A and C online, the order becomes C, A, B.
    for (auto* row : rows()) {
        if (!row->decided()) row->SetOnline(IsOnline(row->opponentPeerId));
    }
    // The rows are stacked again because their sibling order may have changed.
    if (scrollListMembers) StackRows(*scrollListMembers);
}

}  // namespace frontend
