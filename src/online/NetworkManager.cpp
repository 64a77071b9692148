/*
 * Keeps the player connected to the realtime service and carries a live two-player match from
 * invitation to end. Start registers as the client's listener and hooks login, logout and scene
 * loads; connection events then lead to region choice, friend lookup and, after an unwanted drop,
 * a timed retry. StartNetworkRegatta sends an invitation, AcceptedByOpponent or RefusedByOpponent
 * handles the answer, and EnterMatchRoom joins the room for the race. Waits are times polled by
 * Update, where a negative value means not running; the ids of the awaited opponent and pending
 * inviter say whether a wait still matters.
 */
#include "online/NetworkManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "backend/DBConnect.h"
#include "online/ChatAgent.h"
#include "online/InvitationPayload.h"
#include "online/NetworkPlayerBoat.h"
#include "online/SystemAlerts.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/realtime/RealtimeClient.h"
#include "platform/realtime/RealtimeService.h"
#include "shared/Globals.h"
#include "shared/Lang.h"
#include "shared/MessageManager.h"
#include "shared/SceneNames.h"

namespace online {

namespace {

using engine::Debug;
using shared::Globals;
using shared::Lang;

// Without a MessageManager the text is dropped silently.
void Toast(std::string_view text) {
    if (auto* m = shared::MessageManager::Instance()) m->showMessage(text);
}

bool LoggedIn() {
    auto* g = Globals::Instance();
    return g && g->logged;
}

}  // namespace

void NetworkManager::Awake() {
    ClaimInstance();
}

void NetworkManager::Start() {
    // A second copy of the component stops here, so that events are not handled twice.
    if (!isInstance()) return;
    retry_.Reset(reconnectDelay, maxReconnectDelay);
    client_ = &game().Service<realtime::RealtimeService>().client();
    client_->AddListener(*this);
    // Registered under the name that CreatePlayer later passes to Instantiate.
    if (networkBoat) client_->RegisterPrefab(kBoatTemplate, networkBoat);
    if (auto* db = backend::DBConnect::Instance()) {
        login_ = db->OnLogin.Connect([this] {
            if (!client_->IsConnected()) enablePeer();
        });
        logout_ = db->OnLogout.Connect([this] { Disconnect(); });
    }
    connectedToMaster_ = OnConnectedToMasterEvent.Connect([this] { Connected(); });
    sceneLoaded_ = game().sceneManager().sceneLoaded.Connect(
        [this](const std::string& name, int) { OnSceneLoaded(name); });
}

void NetworkManager::OnDestroy() {
    // Only the instance added itself as listener in Start, so only it removes itself. The client
    // belongs to the service and may outlive this component.
    if (isInstance() && client_) client_->RemoveListener(*this);
    login_.Disconnect();
    logout_.Disconnect();
    connectedToMaster_.Disconnect();
    sceneLoaded_.Disconnect();
    Singleton<NetworkManager>::OnDestroy();
}

// Unscaled, so that waits go on while game time is slowed or stopped.
double NetworkManager::now() const {
    return game().clock().unscaledTime();
}

void NetworkManager::Update() {
    if (!client_) return;
    EndWaits(now());
    // Set by EndMatch, so the room is left on a later frame than the one ending the match. If a
    // new match has begun in between, the room is kept.
    if (leaveAfterMatch_) {
        leaveAfterMatch_ = false;
        if (!inSimoultaneousMatch && client_->InRoom()) client_->LeaveRoom();
    }
    if (deferredToastAt_ >= 0.0 && game().clock().unscaledTime() >= deferredToastAt_) {
        // Reset first, so that the toast appears once and not on every following frame.
        deferredToastAt_ = -1.0;
        Toast(Lang::Translate(Lang::words::refusesRegataStartDeferred));
    }
    if (reconnectAt_ >= 0.0 && game().clock().unscaledTime() >= reconnectAt_) {
        // Each scheduled time serves one try. A failed try comes back through OnDisconnected,
        // which schedules the next; after a logout nothing is tried and the chain ends.
        reconnectAt_ = -1.0;
        if (LoggedIn() && !client_->IsConnected()) enablePeer();
    }
}

// Back in the foreground: connected again, but only for a logged-in player (nobody else has
// anything to do on the service).
void NetworkManager::OnApplicationFocus(bool focus) {
    if (focus && client_ && LoggedIn() && !client_->IsConnected()) enablePeer();
}

void NetworkManager::OnApplicationPause(bool paused) {
    if (!paused && client_ && LoggedIn() && !client_->IsConnected()) enablePeer();
}

void NetworkManager::OnApplicationQuit() {
    Disconnect();
}

// --- connection -------------------------------------------------------------------------

void NetworkManager::enablePeer() {
    if (!client_) return;
    auto* g = Globals::Instance();
    // The player's own broker user, issued with the login.
    auto* db = backend::DBConnect::Instance();
    // Set before Connect, so that the attempt uses the secret of the current login.
    client_->SetCredential(db ? db->brokerSecret() : std::string());
    client_->Connect(g ? g->peerUserId : std::string());
}

void NetworkManager::Disconnect() {
    // Drops a pending retry, which would otherwise undo a wanted disconnect.
    reconnectAt_ = -1.0;
    if (client_) client_->Disconnect();
}

void NetworkManager::OnConnected() {
    Debug::Log("low level connected");
}

void NetworkManager::OnRegionListReceived(const std::vector<realtime::Region>& regions) {
    // Without a best region no connection is attempted here.
    if (const realtime::Region* best = realtime::BestRegion(regions)) {
        client_->ConnectToRegion(best->code);
    }
}

void NetworkManager::OnConnectedToMaster() {
    Debug::Log("OnConnectedToMaster");
    // Reaching the master ends the outage: the delays start over from reconnectDelay and the next
    // outage may toast again.
    retry_.Reset(reconnectDelay, maxReconnectDelay);
    outageToasted_ = false;
    // Runs Connected() through the handler attached in Start, along with any other subscriber.
    OnConnectedToMasterEvent.Raise();
}

void NetworkManager::Connected() {
    if (auto* g = Globals::Instance()) friends = g->friendsIds;
    UpdateFriendsAndRooms();
}

void NetworkManager::OnDisconnected(realtime::DisconnectCause cause) {
    const std::string name(realtime::ToString(cause));
    Debug::Log("OnDisconnected: " + name);
    // The game's own Disconnect ends here, with neither a toast nor a retry.
    if (cause == realtime::DisconnectCause::ClientDisconnect) return;
    if (!LoggedIn()) return;
    // One toast per outage, however many tries it takes.
    if (!outageToasted_) {
        outageToasted_ = true;
        Toast(name);
    }
    ScheduleReconnect();
}

void NetworkManager::ScheduleReconnect() {
    // Overwrites an earlier time, so at most one retry is pending.
    reconnectAt_ = game().clock().unscaledTime() + retry_.Take();
}

// --- friends ----------------------------------------------------------------------------

void NetworkManager::UpdateFriendsAndRooms() {
    if (!client_) return;
    // Connected but not yet ready means the connection is still being set up, so nothing is
    // started. In both cases the lookup is repeated by Connected() once the master is reached.
    if (!client_->IsConnectedAndReady()) {
        if (!client_->IsConnected()) enablePeer();
        return;
    }
    Debug::Log("looking for " + std::to_string(friends.size()) + "friends");
    if (!friends.empty()) {
        Debug::Log("refreshing friends list and room list");
        client_->FindFriends(friends);
    }
}

void NetworkManager::OnFriendListUpdate(const std::vector<realtime::FriendInfo>& friendsInfo) {
    std::string summary;
    for (const auto& f : friendsInfo) {
        // The check keeps a friend reported online in several updates from being listed twice.
        if (f.isOnline && !IsFriendOnline(f.userId)) friendsOnline.push_back(f.userId);
        summary += f.userId + (f.isOnline ? "y-" : "n-");
    }
    Debug::Log("updated friend list");
    Debug::Log(summary);
    if (auto* agent = ChatAgent::Instance()) agent->OnUpdatedOnlineFriendsEvent.Raise();
}

bool NetworkManager::IsFriendOnline(std::string_view peerId) const {
    return std::find(friendsOnline.begin(), friendsOnline.end(), peerId) != friendsOnline.end();
}

// --- room -------------------------------------------------------------------------------

void NetworkManager::enterRoom(const std::string& room_Name) {
    Debug::Log("entering room " + room_Name);
    if (!client_) return;
    // A leave still pending from the previous match would otherwise throw the player out of the
    // new room.
    leaveAfterMatch_ = false;
    // Join or create, so that it does not matter which of the two games arrives first.
    client_->JoinOrCreateRoom(room_Name, realtime::RoomOptions{2, true});
}

void NetworkManager::leaveRoom() {
    // Outside a match this does nothing, so a repeated call is harmless.
    if (!inSimoultaneousMatch) return;
    if (client_) {
        client_->DestroyPlayerObjects();
        // The home scene is loaded by OnLeftRoom, and only if the leave was really started. The
        // player's objects are destroyed first, while the room is still there.
        homeOnLeave_ = client_->LeaveRoom();
    }
    inSimoultaneousMatch = false;
    opponentDeadline_ = -1.0;
    if (auto* g = Globals::Instance()) g->instantRegattaOpponentId = 0;
}

void NetworkManager::OnCreatedRoom() {
    Debug::Log("created room");
}

void NetworkManager::OnJoinedRoom() {
    Debug::Log("onjoinedroom");
    // The second game to arrive sees both players here; the first learns of the other in
    // OnPlayerEnteredRoom. Either way the wait for the opponent is over.
    if (client_->playerCount() >= 2) opponentDeadline_ = -1.0;
    CreatePlayer();
}

void NetworkManager::CreatePlayer() {
    if (!client_) return;
    auto* g = Globals::Instance();
    engine::Vec3 position{0.0f};
    // The networked boat takes the place of the offline ship, which is hidden. Without a ship it
    // starts from the origin.
    if (engine::GameObject* ship = offlineShip.get()) {
        position = ship->transform().position();
        ship->SetActive(false);
    }
    // The challenger starts 10 units to one side of the challenged player.
    if (!g || !g->isChallenged) position.z += game().random().value() < 0.5f ? 10.0f : -10.0f;
    const std::string nick = g ? g->userData.user.name : std::string();
    client_->SetNickName(nick);
    engine::GameObject* boat = client_->Instantiate(
        kBoatTemplate, position, engine::Quaternion::Euler(0.0f, -90.0f, 0.0f), 0);
    player.Set(boat);
    Debug::Log("creating player " + nick);
}

void NetworkManager::OnJoinRoomFailed(int code, const std::string&) {
    Debug::LogError("JOIN ROOM FAILED " + std::to_string(code));
    Toast("JOIN ROOM FAILED");
}

void NetworkManager::OnLeftRoom() {
    Debug::Log("room left");
    // Only leaveRoom sets this flag; leaving through EndMatch or EndWaits does not lead home.
    if (homeOnLeave_) {
        homeOnLeave_ = false;
        game().sceneManager().LoadScene(shared::kHomeScene);
    }
}

void NetworkManager::OnPlayerEnteredRoom(const realtime::Player& p) {
    Debug::Log("player entered room " + p.nickName);
    if (client_->playerCount() >= 2) opponentDeadline_ = -1.0;
}

void NetworkManager::OnPlayerLeftRoom(const realtime::Player& p) {
    auto* g = Globals::Instance();
    // Without a current regatta (the race scene has cleared it) the leave counts as a
    // retirement too.
    const bool decided = g && g->currentRegatta && g->currentRegatta->winner_id != 0;
    // An opponent who finished and saved its time, then left, has not retired.
    if (decided || otherConcluded) {
        otherRetired = false;
        return;
    }
    otherRetired = true;
    Toast(p.nickName + Lang::Translate(Lang::words::abandoned));
}

// --- race side --------------------------------------------------------------------------

void NetworkManager::SetOfflineShip(engine::GameObject* ship) {
    offlineShip.Set(ship);
}

void NetworkManager::EnterMatchRoom() {
    // roomToJoin must be set by now; on the inviting side StartNetworkRegatta does that.
    enterRoom(roomToJoin);
    opponentDeadline_ = now() + kOpponentWaitSeconds;
}

void NetworkManager::StartStreaming() {
    // Reaches only the boats that exist at this moment; one created later is not touched.
    for (auto* boat : game().FindObjectsOfType<NetworkPlayerBoat>(true)) boat->streaming = true;
}

void NetworkManager::ResetOtherFlags() {
    otherRetired = false;
    otherConcluded = false;
}

// Unlike leaveRoom this loads no scene and leaves the room to the next Update.
void NetworkManager::EndMatch() {
    inSimoultaneousMatch = false;
    opponentDeadline_ = -1.0;
    if (auto* g = Globals::Instance()) g->instantRegattaOpponentId = 0;
    // Leaving now would tear at objects the ending scene is destroying.
    leaveAfterMatch_ = true;
}

// --- waits ------------------------------------------------------------------------------

namespace {

std::string NoAnswerText() {
    return Lang::InForce("no answer to the real-time invitation",
                         "nessuna risposta all'invito in tempo reale");
}

std::string OpponentMissingText() {
    return Lang::InForce("the opponent did not join the regatta",
                         "l'avversario non è entrato nella regata");
}

}  // namespace

// The wait counts from the moment the invitation is shown, not from when it was sent.
void NetworkManager::InvitationShown(int inviterId) {
    pendingInviterId = inviterId;
    invitationDeadline_ = now() + kAnswerWaitSeconds;
}

// Ends each wait that has run out or lost its purpose. An id of 0 means the matter was settled
// elsewhere, so the deadline is dropped without messages or toasts; an id still set at the
// deadline means nobody answered.
void NetworkManager::EndWaits(double t) {
    if (answerDeadline_ >= 0.0 && (awaitedOpponentId == 0 || t >= answerDeadline_)) {
        answerDeadline_ = -1.0;
        if (awaitedOpponentId != 0) {
            // The invitation or its answer was lost: the invited game hears that it is over.
            if (auto* agent = ChatAgent::Instance()) {
                agent->SendSystemMessage(msgType::cancelImmediate, awaitedOpponentId, "");
            }
            // Cleared only after the message above has used it.
            awaitedOpponentId = 0;
            if (auto* alerts = SystemAlerts::InScene()) alerts->HideOpponentWaitPanel();
            Toast(NoAnswerText());
        }
    }
    if (invitationDeadline_ >= 0.0 && (pendingInviterId == 0 || t >= invitationDeadline_)) {
        invitationDeadline_ = -1.0;
        if (pendingInviterId != 0) {
            // The inviter has stopped waiting by now.
            pendingInviterId = 0;
            if (auto* alerts = SystemAlerts::InScene()) alerts->HideImmediateMatchPanel();
        }
    }
    if (opponentDeadline_ >= 0.0 && t >= opponentDeadline_) {
        opponentDeadline_ = -1.0;
        // Holds both when the room was never entered and when the player sits in it alone. If the
        // match has ended meanwhile, only the deadline is dropped.
        if (inSimoultaneousMatch && (!client_->InRoom() || client_->playerCount() < 2)) {
            // Nobody is coming: the match is over, back to the lobby.
            client_->DestroyPlayerObjects();
            // The result is not kept in homeOnLeave_, so OnLeftRoom does not load the home scene
            // over the challenges scene loaded below.
            if (client_->InRoom()) client_->LeaveRoom();
            inSimoultaneousMatch = false;
            if (auto* g = Globals::Instance()) g->instantRegattaOpponentId = 0;
            Toast(OpponentMissingText());
            game().sceneManager().LoadScene(shared::kChallengesScene);
        }
    }
}

void NetworkManager::OnSceneLoaded(const std::string& name) {
    // Going to the race is how an invitation is meant to end, so it cancels nothing.
    if (name == shared::kRaceScene) return;
    // Leaving the screen of a wait ends it, and tells the other game.
    auto* agent = ChatAgent::Instance();
    // The inviting side withdraws its invitation, the invited side further down refuses the one it
    // received. The deadlines may stay set: with the ids at 0 EndWaits drops them quietly.
    if (awaitedOpponentId != 0) {
        if (agent) agent->SendSystemMessage(msgType::cancelImmediate, awaitedOpponentId, "");
        awaitedOpponentId = 0;
    }
    if (pendingInviterId != 0) {
        if (agent) agent->SendSystemMessage(msgType::refuseImmediate, pendingInviterId, "");
        pendingInviterId = 0;
    }
}

// --- invitation -------------------------------------------------------------------------

void NetworkManager::StartNetworkRegatta(const shared::ChallengeData& challengeData) {
    auto* g = Globals::Instance();
    if (!g) return;
    // Built from both peer ids and sent in the payload, so that the two games meet in the same
    // room.
    roomToJoin = InvitationPayload::RoomName(g->peerUserId, g->GetOpponentPeerId());
    // A current challenge already set is kept; the argument only fills a gap.
    if (!g->currentChallenge) g->currentChallenge = challengeData;
    // The tracks stay with the backend: the invitation carries none, of any regatta.
    auto clearTracks = [](shared::RegattaData& r) {
        r.challenged_path.clear();
        r.challenger_path.clear();
    };
    for (auto& r : g->currentChallenge->regattas) clearTracks(r);
    if (!challengeData.regattas.empty()) g->currentRegatta = challengeData.regattas.back();
    // Needed besides the loop above: this regatta was copied from the argument, whose tracks are
    // untouched, and not from the cleared list.
    if (g->currentRegatta) clearTracks(*g->currentRegatta);
    otherRetired = false;
    otherConcluded = false;

    InvitationPayload payload;
    payload.room = roomToJoin;
    payload.user = g->userData.user;
    payload.regatta = g->currentRegatta.value_or(shared::RegattaData{});
    payload.challenge = *g->currentChallenge;
    const auto& c = *g->currentChallenge;
    // The opponent is the other side of the challenge: for a challenged player the challenger,
    // otherwise the challenged one.
    const int opponentId = g->isChallenged ? c.challenger_id : c.challenged_id;
    const std::string opponentNick = g->isChallenged ? c.challenger_nick : c.challenged_nick;
    if (auto* agent = ChatAgent::Instance()) {
        agent->SendSystemMessage(msgType::peerRoomToJoin, opponentId, payload.Write());
    }
    // The id and the deadline belong together: without the id EndWaits would drop the wait at
    // once, without the deadline it would never time out.
    awaitedOpponentId = opponentId;
    answerDeadline_ = now() + kAnswerWaitSeconds;
    if (auto* alerts = SystemAlerts::InScene())
        alerts->ShowOpponentWaitPanel(opponentNick, opponentId);
}

void NetworkManager::AcceptedByOpponent(int senderId) {
    if (auto* g = Globals::Instance()) g->instantRegattaOpponentId = senderId;
    startingSimoultaneousMatch = false;
    inSimoultaneousMatch = true;
    otherRetired = false;
    otherConcluded = false;
    // Otherwise EndWaits would send a cancellation into the running match once the answer deadline
    // passed.
    awaitedOpponentId = 0;
    game().sceneManager().LoadScene(shared::kRaceScene);
}

void NetworkManager::RefusedByOpponent(const std::string& senderNick) {
    // Cleared before the scene change and the deadline, so that the refusing player is not sent a
    // cancellation as well.
    awaitedOpponentId = 0;
    Toast(senderNick + " " + Lang::Translate(Lang::words::refuse));
    if (auto* alerts = SystemAlerts::InScene()) alerts->HideOpponentWaitPanel();
    game().sceneManager().LoadScene(shared::kRaceScene);
    // The deferred start is told once the refusal could be read.
    deferredToastAt_ = game().clock().unscaledTime() + kToastReadSeconds;
}

void NetworkManager::CancelledByInviter(const std::string& senderNick) {
    // With the id at 0 neither EndWaits nor OnSceneLoaded acts on this invitation any more, so no
    // refusal goes back to the inviter.
    pendingInviterId = 0;
    Toast(senderNick + " " + Lang::Translate(Lang::words::cancel));
    if (auto* alerts = SystemAlerts::InScene()) alerts->HideImmediateMatchPanel();
}

void NetworkManager::OpponentConcluded(const std::string& senderNick, std::string_view timeText) {
    // Written with a decimal point whatever the culture; from_chars reads it the same way.
    float time = 0.0f;
    auto [end, ec] = std::from_chars(timeText.data(), timeText.data() + timeText.size(), time);
    // The whole text must be one number: "83.5" passes, "83,5" stops at the comma and is ignored.
    // from_chars also accepts "inf" and "nan", hence the finite check.
    if (ec != std::errc() || end != timeText.data() + timeText.size() || !std::isfinite(time) ||
        time < 0.0f) {
        Debug::LogWarning("otherConcluded without a race time: ignored");
        return;
    }
    // The word begins with its own blank.
    Toast(senderNick + Lang::Translate(Lang::words::concluded));
    otherTime = time;
    // From here on OnPlayerLeftRoom treats the opponent's leaving as normal and not as a
    // retirement.
    otherConcluded = true;
}

}  // namespace online
