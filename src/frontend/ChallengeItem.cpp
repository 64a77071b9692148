/*
 * Turns one challenge record into a list row, and the row's buttons into backend, network and chat
 * calls. AssignValues has to run first: it stores the record and derives the side, the opponent's
 * id and the peer id that the button actions rely on. StartRegatta publishes the record to Globals
 * and then chooses between a network regatta, the race scene and an accept request. Backend events
 * reach the row with an id, which it compares with its own before it acts.
 */
#include "frontend/ChallengeItem.h"

#include <string>

#include "backend/DBConnect.h"
#include "frontend/ChallengesList.h"
#include "online/ChatAgent.h"
#include "online/ChatButton.h"
#include "online/MyChatGui.h"
#include "online/NetworkManager.h"
#include "online/msgType.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "shared/Globals.h"
#include "shared/Lang.h"

namespace frontend {

namespace {

const engine::Color kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

// Template references may be unset, so a missing object is passed over here and in Colour.
void Show(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

void Colour(engine::GameObject* o, const engine::Color& c) {
    if (!o) return;
    if (auto* image = o->GetComponent<engine::Image>()) image->color = c;
}

int OwnId() {
    auto* g = shared::Globals::Instance();
    return g ? g->userData.user.id : 0;
}

}  // namespace

void ChallengeItem::Start() {
    if (auto* db = backend::DBConnect::Instance()) {
        existing_ =
            db->OnExistingChallengFired.Connect([this](int id) { OnExistingChallengFired(id); });
        declined_ = db->OnChallengeDecline.Connect([this](int id) { OnChallengeDecline(id); });
    }
}

void ChallengeItem::OnDestroy() {
    existing_.Disconnect();
    declined_.Disconnect();
}

// The last regatta decides. An empty or "0" challenged_time means the challenged player has yet to
// race it, so the turn is theirs; any other value, such as "41.5", passes the turn to the
// challenger.
bool ChallengeItem::PlayersTurn(const shared::ChallengeData& data, bool challenged) {
    if (!data.regattas.empty()) {
        const auto& last = data.regattas.back();
        const bool lastOpen = last.challenged_time.empty() || last.challenged_time == "0";
        return challenged ? lastOpen : !lastOpen;
    }
    return challenged || !data.date_accepts.empty();
}

void ChallengeItem::AssignValues(const shared::ChallengeData& data) {
    const int own = OwnId();
    isChallenged = data.challenged_id == own;
    numberOfMatches = static_cast<int>(data.regattas.size());
    const bool turn = PlayersTurn(data, isChallenged);

    auto* g = shared::Globals::Instance();
    // Stops at the shorter of the two lists: five regattas on a row with three dots colour only
    // the first three.
    for (std::size_t i = 0; i < data.regattas.size() && i < regattasStatus.size(); ++i) {
        const int winner = data.regattas[i].winner_id;
        // A winner_id of 0 marks a regatta without a winner yet, shown yellow; otherwise green is
        // the player's own win and red a loss.
        if (winner == 0) {
            engine::Debug::Log("regattasStatus" + std::to_string(i));
            Colour(regattasStatus[i], kYellow);
        } else if (g) {
            Colour(regattasStatus[i], winner == own ? g->green : g->red);
        }
    }
    challengeData = data;
    if (nickTxt) nickTxt->text = isChallenged ? data.challenger_nick : data.challenged_nick;

    using shared::Lang;
    if (data.winner_id != 0) {
        const bool won = data.winner_id == own;
        Show(startButton, false);
        if (statusTxt)
            statusTxt->text = Lang::Translate(won ? Lang::words::won : Lang::words::lost);
        if (g) SetBackground(won ? g->green : g->red);
        if (pointsTxt) pointsTxt->text.clear();
        Show(trash, false);
    } else {
        if (g) SetBackground(g->blue);
        if (statusTxt) {
            // With two regattas the status reads the translated word for match followed by "2";
            // with none it is empty.
            statusTxt->text = numberOfMatches > 0 ? Lang::Translate(Lang::words::match) + " " +
                                                        std::to_string(numberOfMatches)
                                                  : std::string();
        }
        if (pointsTxt) {
            pointsTxt->text =
                Lang::Translate(Lang::words::score) + " " + std::to_string(data.points_assigned);
        }
        Show(startButton, turn);
        // The start button and the wait mark are opposites, so an open challenge shows exactly one
        // of them.
        Show(wait, !turn);
        Show(trash, true);
    }
    opponentId = isChallenged ? data.challenger_id : data.challenged_id;
    opponentPeerId = shared::Globals::GetPeerIdFrom(opponentId);
    // The unread count is stored per opponent, so opponentId must be set before the key is built.
    const int unread = game().prefs().GetInt(online::ChatAgent::UnreadFromKey(opponentId), 0);
    if (unreadMessages) unreadMessages->text = unread > 0 ? std::to_string(unread) : "";
}

void ChallengeItem::SetBackground(const engine::Color& colour) {
    Colour(background, colour);
}

void ChallengeItem::ShowOnlineMark(bool isOnline) {
    Show(isOnlineFlag, isOnline);
}

// Coming online lifts the row to the top; going offline clears only the mark and leaves the row
// where it is.
void ChallengeItem::SetOnline(bool isOnline) {
    if (isOnline) transform().SetAsFirstSibling();
    ShowOnlineMark(isOnline);
}

void ChallengeItem::SetObjectState(bool state) {
    gameObject().SetActive(state);
}

void ChallengeItem::StartRegatta() {
    auto* g = shared::Globals::Instance();
    if (!g) return;
    // Set before any branch, so the current challenge and the player's side are in place whichever
    // way the regatta starts.
    g->currentChallenge = challengeData;
    g->isChallenged = challengeData.challenged_id == g->userData.user.id;
    if (auto* agent = online::ChatAgent::Instance()) agent->closeChat();
    const bool accepted = !challengeData.date_accepts.empty();
    // Only the challenged player invites to a real-time regatta: the challenger races
    // deferred against the first run's ghost.
    if (ChallengesList::IsOnline(opponentPeerId) && isChallenged) {
        // If the challenge is not accepted yet, this branch falls through to the accept request at
        // the end, even with the opponent online.
        if (accepted) {
            engine::Debug::Log("starting network regatta 2 or 3");
            if (auto* network = online::NetworkManager::Instance()) {
                network->StartNetworkRegatta(challengeData);
            }
            return;
        }
    } else if (accepted) {
        // The race scene continues the newest regatta, so the last record is handed over before
        // the scene loads.
        if (!challengeData.regattas.empty()) g->currentRegatta = challengeData.regattas.back();
        engine::Debug::Log("starting deffered regatta 2 or 3");
        game().sceneManager().LoadScene(kRaceScene);
        return;
    }
    auto* db = backend::DBConnect::Instance();
    // Accept and decline share request_, so one in flight holds back the other. The backend is
    // tested first, so that Begin is not called when there is nothing to send to.
    if (db && request_.Begin()) db->acceptChallenge(challengeData.id);
}

void ChallengeItem::DeclineRegatta() {
    auto* db = backend::DBConnect::Instance();
    if (db && request_.Begin()) db->declineChallenge(challengeData.id);
}

void ChallengeItem::OnChallengeDecline(int challengeId) {
    // The event reaches each connected row, and the id picks the one concerned. The destroyed test
    // keeps a repeated event from sending the message twice while the object is still waiting to
    // be removed.
    if (challengeId != challengeData.id || gameObject().destroyed()) return;
    game().Destroy(gameObject());
    // The other player hears of it, whichever side declined; that player's row, gone in
    // turn, answers to nobody, since this one is gone already.
    if (auto* agent = online::ChatAgent::Instance()) {
        agent->SendSystemMessage(online::msgType::challengeDeclined, opponentId,
                                 std::to_string(challengeId));
    }
}

void ChallengeItem::OnExistingChallengFired(int id) {
    // This id is the opponent's, not the challenge's as in OnChallengeDecline. Decided rows are
    // left out because Highlight ends in blue and would wipe out their green or red.
    if (id != opponentId || decided()) return;
    StartCoroutine(Highlight());
}

engine::Routine ChallengeItem::Highlight() {
    SetBackground(engine::Color::White());
    transform().SetAsFirstSibling();
    co_await engine::WaitForSeconds(kHighlightSeconds);
    // Blue is the colour AssignValues gives an undecided row, so the flash returns the row to its
    // normal look.
    if (auto* g = shared::Globals::Instance()) SetBackground(g->blue);
}

void ChallengeItem::Chat() {
    auto* agent = online::ChatAgent::Instance();
    if (!agent) return;
    if (agent->chatPanel) agent->chatPanel->SetActive(true);
    if (agent->chatGui) agent->chatGui->gameObject().SetActive(true);
    engine::Debug::Log("receiverId" + std::to_string(opponentId));
    const std::string nick =
        isChallenged ? challengeData.challenger_nick : challengeData.challenged_nick;
    agent->SetReceiver(nick, opponentId);
    // The counters are the chat agent's: it keeps them at 0 or more.
    agent->MarkConversationRead(opponentId);
    // Read only after the conversation is marked as read, since an earlier read would show the old
    // total.
    const int total = agent->localUnreadMessages;
    if (agent->chatButton) {
        if (auto* button = agent->chatButton->GetComponent<online::ChatButton>()) {
            button->SetText(total);
        }
        // The chat button stays visible only while unread messages remain.
        agent->chatButton->SetActive(total > 0);
    }
    if (unreadMessages) unreadMessages->text.clear();
}

}  // namespace frontend
