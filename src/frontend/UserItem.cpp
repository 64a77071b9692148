/*
 * Shows one user, filled from either of two records. A ranking record is kept in userData, which
 * Challenge and Chat require; a card's UserInfo leaves only its id in cardUserId_, so a card
 * filled that way displays but starts nothing. The unread count comes from the preferences when
 * the item is filled and from the chat agent's event afterwards. Chat opens the agent's panel for
 * this user, marks the conversation read and resets the unread marks.
 */
#include "frontend/UserItem.h"

#include <algorithm>
#include <string>

#include "backend/DBConnect.h"
#include "online/ChatAgent.h"
#include "online/ChatButton.h"
#include "online/MyChatGui.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "shared/Globals.h"

namespace frontend {

namespace {
void SetText(engine::Text* t, int value) {
    if (t) t->text = std::to_string(value);
}
}  // namespace

void UserItem::Start() {
    if (auto* agent = online::ChatAgent::Instance()) {
        newMessage_ = agent->OnNewMessageFrom.Connect(
            [this](int id, int unread) { OnNewMessageFrom(id, unread); });
    }
}

void UserItem::OnDestroy() {
    // The callback captures this, so the connection must end with the item.
    newMessage_.Disconnect();
}

void UserItem::ShowUnread(int userId) {
    // A missing count reads as 0 and a negative one is raised to 0, so both leave the label empty
    // and the icon white. A count of 3 shows "3" and a red icon.
    const int n = std::max(0, game().prefs().GetInt(online::ChatAgent::UnreadFromKey(userId), 0));
    if (unreadMessages) unreadMessages->text = n > 0 ? std::to_string(n) : std::string();
    auto* g = shared::Globals::Instance();
    if (chatIcon && g) chatIcon->color = n > 0 ? g->red : engine::Color::White();
}

void UserItem::AssignValues(const shared::UserData& data) {
    auto* g = shared::Globals::Instance();
    // Players cannot chat with or challenge themselves, so their own row loses both. Without
    // globals no row counts as the player's own.
    const bool own = g && data.id == g->userData.user.id;
    if (own) {
        if (chatIcon) chatIcon->gameObject().SetActive(false);
        if (challenge) challenge->interactable = false;
    } else {
        if (challenge) challenge->interactable = true;
        ShowUnread(data.id);
    }
    userData = data;
    if (nickTxt) nickTxt->text = data.name;
    SetText(positionTxt, data.position);
    // Inside a tournament the challenge and regatta wins are those of the tournament, outside it
    // the overall ones. The number of tournaments won is the same field in both cases.
    const bool inside = g && g->InsideTournament();
    SetText(wonChallengesTxt, inside ? data.tournament_challenge_win : data.num_challenges_win);
    SetText(wonRegattaTxt, inside ? data.tournament_regatta_win : data.num_regattas_win);
    SetText(wonTournamentsTxt, data.num_tournaments_win);
}

void UserItem::AssignValues(const shared::UserInfo& data) {
    // Only the id is kept from a card, and userData is left as it was.
    cardUserId_ = data.id;
    if (nickTxt) nickTxt->text = data.name;
    SetText(wonChallengesTxt, data.num_challenges_win);
    SetText(positionTxt, data.position_id);
    SetText(wonTournamentsTxt, data.num_tournaments_win);
    SetText(wonRegattaTxt, data.num_regattas_win);
    ShowUnread(data.id);
}

void UserItem::SetOnline(bool isOnline) {
    // Each row set online moves to the front, so the last one set comes first. Going offline
    // changes the flag but not the place.
    if (isOnline) transform().SetAsFirstSibling();
    if (isOnlineFlag) isOnlineFlag->SetActive(isOnline);
}

void UserItem::SetObjectState(bool state) {
    gameObject().SetActive(state);
}

void UserItem::Challenge() {
    // A card has no ranking record: nobody to challenge from it.
    auto* db = backend::DBConnect::Instance();
    auto* g = shared::Globals::Instance();
    // Begin() comes last, so it is not called when the user, the backend or the globals are
    // missing; if it returns false, no challenge is created.
    if (!userData || !db || !g || !creation_.Begin()) return;
    if (g->InsideTournament()) {
        db->createTournamentChallenge(userData->id);
    } else {
        db->createChallenge(userData->id);
    }
}

void UserItem::Chat() {
    auto* agent = online::ChatAgent::Instance();
    if (!userData || !agent) return;
    // The panel, the chat view and its input are separate objects and each is optional, so each is
    // activated by itself.
    if (agent->chatPanel) agent->chatPanel->SetActive(true);
    if (agent->chatGui) {
        if (agent->chatGui->InputFieldChat) {
            agent->chatGui->InputFieldChat->gameObject().SetActive(true);
        }
        agent->chatGui->gameObject().SetActive(true);
    }
    engine::Debug::Log("receiverId" + std::to_string(userData->id));
    agent->SetReceiver(userData->name, userData->id);
    // The counters are the chat agent's: it keeps them at 0 or more.
    agent->MarkConversationRead(userData->id);
    // Read only after the conversation was marked read, or the button would show the old total. At
    // 0 the button is hidden instead of showing a number.
    const int total = agent->localUnreadMessages;
    if (agent->chatButton) {
        if (total <= 0) {
            agent->chatButton->SetActive(false);
        } else if (auto* button = agent->chatButton->GetComponent<online::ChatButton>()) {
            button->SetText(total);
        }
    }
    // Gives the item the look that ShowUnread gives it for a count of 0, without reading the
    // preferences again.
    if (unreadMessages) unreadMessages->text.clear();
    if (chatIcon) chatIcon->color = engine::Color::White();
}

void UserItem::OnNewMessageFrom(int id, int unread) {
    // The event arrives for messages from other users too, so only the id shown here is accepted;
    // id 0 stands for no user.
    if (id == 0 || id != shownUserId()) return;
    // The count comes with the event, so the preferences are not read here.
    if (unreadMessages) unreadMessages->text = std::to_string(unread);
    if (auto* g = shared::Globals::Instance(); chatIcon && g) chatIcon->color = g->red;
}

}  // namespace frontend
