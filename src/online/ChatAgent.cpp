/*
 * Runs the player's chat session and turns what arrives into stored conversations, unread counts,
 * toasts and race or match events. Update drives it: the client is serviced, changed stores are
 * written, held challenge requests expire and due refreshes and retries go out. A private message
 * is parsed, its claimed sender is compared with the service's, and Dispatch then handles typed
 * lines, new challenge requests and the other types separately, the last only if Accepts agrees.
 * Private and system counts live in the preferences, unread channel lines in memory. Connecting
 * needs a login whose peer id is already in Globals.
 */
#include "online/ChatAgent.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <exception>

#include "backend/DBConnect.h"
#include "online/ChatButton.h"
#include "online/MyChatGui.h"
#include "online/NetworkManager.h"
#include "online/OnlineBridge.h"
#include "platform/chat/ChatNames.h"
#include "platform/chat/ChatService.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/text/TextList.h"
#include "platform/engine/text/Utf8Check.h"
#include "platform/engine/ui/InputField.h"
#include "race/RaceControlManager.h"
#include "shared/Globals.h"
#include "shared/Lang.h"
#include "shared/MessageManager.h"

namespace online {

namespace {

using engine::Debug;
using shared::Globals;

std::string Join(const std::vector<std::string>& items, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += separator;
        out += items[i];
    }
    return out;
}

// A whole decimal integer and nothing else.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12" gives 12, while "12a", " 12", an empty text and a
    // number beyond the range of int give nothing.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

bool Contains(std::string_view line, std::string_view marker) {
    return line.find(marker) != std::string_view::npos;
}

}  // namespace

// Creation, settings and lifecycle ------------------------------------------------------------

void ChatAgent::Awake() {
    // An agent that loses the claim stops here. Start and OnDestroy ask isInstance() for the same
    // reason, so a second agent connects no handlers and neither writes the stores nor ends the
    // client.
    if (!ClaimInstance()) return;
    ReadSettings();
    game().Service<OnlineBridge>();
}

// Values set beforehand win: only an empty app id, an empty channel list or a negative history
// length is filled from the settings. A history length of 0 is therefore a real choice and stays.
void ChatAgent::ReadSettings() {
    auto& settings = game().settings();
    if (ChatAppId.empty()) ChatAppId = settings.GetOr(kAppIdSetting, "regatta");
    if (ChannelsToJoinOnConnect.empty()) {
        ChannelsToJoinOnConnect =
            engine::text::SplitList(settings.GetOr(kChannelsSetting, "regatta"));
    }
    if (HistoryLengthToFetch < 0) {
        // A setting that is not a number falls back to 20, "-5" becomes 0, and a larger number is
        // cut to kHistoryLimit.
        HistoryLengthToFetch =
            std::clamp(ParseInt(settings.GetOr(kHistorySetting, "20")).value_or(20), 0,
                       chat::ChatNames::kHistoryLimit);
    }
}

void ChatAgent::Start() {
    if (!isInstance()) return;
    // Connections, so that an event that dies first (teardown) is no trouble.
    auto add = [this](auto& event, auto handler) {
        using C = decltype(event.Connect(std::move(handler)));
        // The signatures differ, so C differs from event to event, while connections_ holds them
        // all in one list. A shared_ptr still destroys its object as the C it was made with.
        connections_.push_back(std::make_shared<C>(event.Connect(std::move(handler))));
    };
    if (auto* db = backend::DBConnect::Instance()) {
        add(db->OnLogin, [this] {
            if (ChatAppId.empty()) {
                Debug::LogError(
                    "You need to set the chat app ID in the inspector in order to continue.");
            }
        });
        add(db->OnLogout, [this] { OnLogout(); });
        add(db->OnChallengesReceived,
            [this](const std::vector<shared::ChallengeData>& l) { OnListArrived(l, false); });
        add(db->OnTournamentChallengesReceived,
            [this](const std::vector<shared::ChallengeData>& l) { OnListArrived(l, true); });
        add(db->OnRankReceived, [this](const std::vector<shared::UserData>&) {
            // An arriving ranking counts as the answer to an announcement of a new player. When
            // Answered returns true, the announcement is raised again, for the tournament id that
            // was stored last.
            if (!newUserOnTournament_.Answered(now())) return;
            if (auto* d = backend::DBConnect::Instance()) {
                d->InvokeNewUserOnTournament(newUserTournamentId_);
            }
        });
    }
    add(game().sceneManager().sceneLoaded,
        [this](const std::string& name, int) { OnSceneLoaded(name); });
    add(OnNewMessageFrom, [](int id, int) { Debug::Log("new messageFrom " + std::to_string(id)); });
    add(OnNewMessageFromSys, [](int) { Debug::Log("new message From system "); });
    add(OnImmediateMatchFromSys, [this](const MessageData& m) {
        // OnSceneLoaded sets this flag for the race scene, where an invitation is refused at once.
        // The text can stay empty, because the receiving side uses only the sender's id and nick
        // of a refusal.
        if (autorespondImmediateMatch) SendSystemMessage(msgType::refuseImmediate, m.senderId, "");
        Debug::Log("immediateMatch from " + m.senderNick);
    });
    add(OnUpdatedOnlineFriendsEvent, [] { Debug::Log("OnUpdatedOnlineFriendsList"); });
}

void ChatAgent::OnDestroy() {
    // The handlers go first, so that no event calls into an agent that is being taken apart. The
    // stores are written next, and both guarded steps come before the base class has its turn,
    // because they depend on isInstance().
    connections_.clear();
    if (isInstance()) FlushStores();
    if (isInstance()) EndClient();
    Singleton<ChatAgent>::OnDestroy();
}

void ChatAgent::EndClient() {
    CancelRetry();
    if (chatClient) {
        // The thread is stopped before the client is destroyed, here and wherever else a running
        // session is given up.
        chatClient->StopThread();
        chatClient.reset();
    }
}

void ChatAgent::Update() {
    // Servicing comes before FlushStores, so that messages stored during this call reach the
    // preferences in the same frame.
    if (chatClient) chatClient->Service();
    FlushStores();
    ExpireHeld();
    if (auto* db = backend::DBConnect::Instance()) {
        // These are the refreshes that Ask did not let through at once. The two tournament
        // requests use the id stored last, not the one of the first request.
        const double t = now();
        if (challengeList_.Due(t)) db->challengesList();
        if (tournamentList_.Due(t)) db->tournamentsChallengesList(tournamentListId_);
        if (newUserOnTournament_.Due(t)) db->InvokeNewUserOnTournament(newUserTournamentId_);
    }
    if (retryPending_ && game().clock().unscaledTime() >= retryAt_) {
        // The flag drops before Connect, because ScheduleRetry does nothing while a retry is
        // pending and a new failure must be able to schedule the next one. The unscaled clock lets
        // the wait run on while the game time is stopped.
        retryPending_ = false;
        if (IsLoggedIn()) Connect();
    }
}

void ChatAgent::OnSceneLoaded(const std::string& name) {
    // The stored count is read again, and the unread channel lines held in memory are added: 3
    // stored and 2 lines make a badge of 5.
    localUnreadMessages = game().prefs().GetInt(kUnreadMessagesKey, 0);
    const int total = localUnreadMessages + static_cast<int>(unReadMessages.size());
    autorespondImmediateMatch = name == kRaceScene;
    // With nothing unread, the badge and the button stay as the scene has them.
    if (total > 0) {
        SetBadge(total);
        if (chatButton) chatButton->SetActive(name != kRaceScene);
    }
}

void ChatAgent::OnLogout() {
    // Nothing of the previous player may connect or be shown for the next one.
    if (auto* g = Globals::Instance()) g->peerUserId.clear();
    // With peerUserId cleared, IsLoggedIn() is false, so a disconnect that arrives after this
    // schedules no retry either.
    CancelRetry();
    outageToastShown_ = false;
    receiver = 0;
    receiverName.clear();
    localUnreadMessages = 0;
    unReadMessages.clear();
    unreadSeen_.clear();
    // The buffered lists are dropped and not written. The flag is cleared with them, so that a
    // later FlushStores has nothing of this player to write.
    stores_.clear();
    storesDirty_ = false;
    challenges_.clear();
    tournamentChallenges_.clear();
    held_.clear();
    challengeList_.Reset();
    tournamentList_.Reset();
    newUserOnTournament_.Reset();
}

void ChatAgent::SetPaused(bool paused) {
    isPaused = paused;
    if (pausedLabel) pausedLabel->SetActive(paused);
}

void ChatAgent::OnApplicationFocus(bool focus) {
    SetPaused(!focus);
    // Needs a client from an earlier Connect, so regaining the focus does not open the first
    // session by itself.
    if (focus && chatClient && chatClient->state() == chat::ChatState::Disconnected) Connect();
}

void ChatAgent::OnApplicationPause(bool paused) {
    SetPaused(paused);
    if (auto* race = game().FindObjectOfType<race::RaceControlManager>()) race->PauseRace();
    // From here on only a return to the foreground counts, and only when a chat client was made
    // before.
    if (paused || !chatClient) return;
    auto* network = NetworkManager::Instance();
    // A real-time match is not resumed after a pause: its room is left and the home scene loaded.
    if (network && network->inSimoultaneousMatch) {
        network->leaveRoom();
        game().sceneManager().LoadScene(backend::DBConnect::kHomeScene);
    }
    if (chatClient->state() == chat::ChatState::Disconnected) Connect();
}

void ChatAgent::OnApplicationQuit() {
    FlushStores();
    if (!chatClient) return;
    // The engine quits once every component has heard it: the session is ended here, at once.
    quitting = true;
    CancelRetry();
    // Because quitting is already set, an OnDisconnected caused by this call returns before the
    // toast and the retry.
    chatClient->Disconnect();
    chatClient->StopThread();
    Debug::Log("quit");
}

// Connection -----------------------------------------------------------------------------------

bool ChatAgent::ConnectedAs(const std::string& peerId) const {
    // The user id is compared too, because after a change of player the earlier session can stay
    // up until Connect replaces it.
    return chatConnected && chatClient && chatClient->userId() == peerId;
}

bool ChatAgent::IsLoggedIn() const {
    const auto* g = Globals::Instance();
    // The peer id must be the one derived from the user record. While it is empty or still belongs
    // to another player, nobody counts as logged in and Connect refuses.
    return g && g->logged && g->userData.user.id > 0 &&
           g->peerUserId == Globals::GetPeerIdFrom(g->userData.user.id);
}

void ChatAgent::Connect() {
    if (!IsLoggedIn()) {
        Debug::Log("chat: nobody is logged in, not connecting");
        return;
    }
    const std::string me = Globals::Instance()->peerUserId;
    if (chatClient && chatClient->state() != chat::ChatState::Disconnected) {
        // A connection is under way or up: its OnConnected hands over the friends.
        if (chatClient->userId() == me) return;
        // Another player logged in meanwhile: that session is not theirs.
        Debug::Log("chat: the session of " + chatClient->userId() + " ends");
        chatClient->StopThread();
        chatClient.reset();
        // These are the values OnDisconnected would set. They are set here as well, so that the
        // new session starts from them without depending on a callback of the old client.
        chatConnected = false;
        chatSubscribed = false;
        intoChat = false;
        if (auto* network = NetworkManager::Instance()) network->friendsOnline.clear();
    }
    // This attempt takes the place of a waiting retry.
    CancelRetry();
    // The old client goes before the new one is made, so that two clients do not report to this
    // listener side by side.
    chatClient.reset();
    chatClient = game().Service<chat::ChatService>().CreateClient(*this);
    Debug::Log("Connecting to chat as: " + me);
    // The player's own broker user, issued with the login.
    if (auto* db = backend::DBConnect::Instance()) chatClient->SetCredential(db->brokerSecret());
    // The credential is handed over before this call, which opens the session.
    chatClient->Connect(ChatAppId, "1.0", me);
}

void ChatAgent::Disconnect() {
    if (chatClient) chatClient->Disconnect();
}

void ChatAgent::DisconnectChat() {
    // Disconnect alone would leave a waiting retry in place, and Update would then connect again.
    CancelRetry();
    Disconnect();
}

void ChatAgent::ScheduleRetry() {
    // Only one retry waits at a time. Returning before Take() means that a second report of the
    // same loss neither draws another wait nor moves the time already set.
    if (retryPending_) return;
    retryPending_ = true;
    const float wait = retry_.Take();
    retryAt_ = game().clock().unscaledTime() + wait;
    Debug::Log(fmt::format("chat: reconnecting in {:g} s", wait));
}

void ChatAgent::CancelRetry() {
    retryPending_ = false;
}

void ChatAgent::ReceiveStatusUpdatesFor(const std::string& friendId) {
    auto* g = Globals::Instance();
    if (!g) return;
    auto& ids = g->friendsIds;
    // A friend already listed ends the call here, so the list stays free of duplicates and nothing
    // is handed over again.
    if (std::find(ids.begin(), ids.end(), friendId) != ids.end()) return;
    ids.push_back(friendId);
    if (auto* network = NetworkManager::Instance()) network->friends = ids;
    HandFriends();
}

void ChatAgent::HandFriends() {
    auto* g = Globals::Instance();
    // When the chat is not ready, the friends are not lost: they stay in Globals, and OnConnected
    // adds them once the session is up. The network refresh below happens in either case.
    if (g && chatClient && chatClient->CanChat() && !g->friendsIds.empty()) {
        chatClient->AddFriends(g->friendsIds);
    }
    if (auto* network = NetworkManager::Instance()) network->UpdateFriendsAndRooms();
}

void ChatAgent::RememberChallenges(const std::vector<shared::ChallengeData>& challenges) {
    // The new list replaces the old one whole, so that a challenge no longer listed stops vouching
    // for its players in KnownPlayer.
    challenges_.clear();
    for (const auto& c : challenges) challenges_[c.id] = {c.challenger_id, c.challenged_id};
}

bool ChatAgent::KnownPlayer(int userId) const {
    const auto* g = Globals::Instance();
    // The player's own id is refused before the search, since it can stand on one side of a listed
    // challenge and would otherwise be found there.
    if (!g || userId <= 0 || userId == g->userData.user.id) return false;
    for (const auto* list : {&challenges_, &tournamentChallenges_}) {
        for (const auto& [id, players] : *list) {
            // Either side will do: a challenge between 3 and 7 makes 7 known to player 3 and 3
            // known to player 7.
            if (players.first == userId || players.second == userId) return true;
        }
    }
    return false;
}

double ChatAgent::now() const {
    return game().clock().unscaledTime();
}

// Listener: connection, channels, presence ------------------------------------------------------

void ChatAgent::OnDebugMessage(chat::ChatDebugLevel level, const std::string& message) {
    switch (level) {
        case chat::ChatDebugLevel::Warning:
            Debug::LogWarning(message);
            break;
        case chat::ChatDebugLevel::Error:
            Debug::LogError(message);
            break;
        default:
            Debug::Log(message);
    }
}

void ChatAgent::OnConnected() {
    if (!ChannelsToJoinOnConnect.empty()) {
        chatClient->Subscribe(ChannelsToJoinOnConnect, HistoryLengthToFetch);
    }
    auto* g = Globals::Instance();
    // Friends added while the chat was down are handed over here, since HandFriends skips them
    // without a ready session.
    if (g && !g->friendsIds.empty()) chatClient->AddFriends(g->friendsIds);
    chatClient->SetOnlineStatus(chat::ChatUserStatus::Online);
    chatConnected = true;
    // A successful connection ends the outage, so the next loss starts its waits anew and may show
    // its own toast.
    retry_.Reset();
    outageToastShown_ = false;
    Debug::Log("connected to chat");
}

void ChatAgent::OnDisconnected() {
    Debug::Log("disconnected");
    chatConnected = false;
    intoChat = false;
    chatSubscribed = false;
    if (auto* network = NetworkManager::Instance()) network->friendsOnline.clear();
    OnUpdatedOnlineFriendsEvent.Raise();
    // The state is cleared and the listeners are told before any of the returns, so the online
    // marks also go out after a disconnect that was wanted. Only the toast and the retry depend on
    // the cause.
    if (quitting) return;
    const auto cause = chatClient ? chatClient->disconnectedCause() : chat::DisconnectCause::None;
    // A disconnect asked for by this side, or one that comes after a logout, is no outage.
    if (cause == chat::DisconnectCause::ClientDisconnected || !IsLoggedIn()) return;
    // Lost or never made: one toast per outage, then retries further and further apart.
    if (!outageToastShown_) {
        outageToastShown_ = true;
        Toast(shared::Lang::Translate(shared::Lang::words::connectionProblems));
    }
    ScheduleRetry();
}

void ChatAgent::OnSubscribed(const std::vector<std::string>& channels) {
    chatSubscribed = true;
    Debug::Log("OnSubscribed: " + Join(channels, ", "));
    // The chat button decides the mode: with one, only its badge is updated; without one, the
    // agent counts as being in the chat and shows the first channel.
    if (chatButton) {
        SetBadge(localUnreadMessages + static_cast<int>(unReadMessages.size()));
    } else {
        intoChat = true;
        if (chatGui && !channels.empty()) chatGui->ShowChannel(channels.front());
    }
    // Announces the player in each joined channel. The receiving agents recognise the marker in
    // OnGetMessages and do not count such a line as unread.
    for (const auto& channel : channels) chatClient->PublishMessage(channel, kOnlineMarker);
}

void ChatAgent::OnUnsubscribed(const std::vector<std::string>&) {
    Debug::Log("unsubscribed");
    intoChat = false;
    chatSubscribed = false;
}

void ChatAgent::OnGetMessages(const std::string& channelName,
                              const std::vector<std::string>& senders,
                              const std::vector<std::string>& messages) {
    Debug::Log("OnGetMessages " + channelName);
    // This pass only logs; the counting loop further down makes the same test itself and skips
    // such a line. The list of senders may be shorter than the list of messages, hence the index
    // test.
    for (std::size_t i = 0; i < messages.size(); ++i) {
        if (!IsUtf8(messages[i]) || (i < senders.size() && !IsUtf8(senders[i]))) {
            Debug::LogWarning("a line of " + channelName + " that is not UTF-8 was left out");
        }
    }
    if (!chatButton) {
        const bool status = std::any_of(messages.begin(), messages.end(),
                                        [](const auto& line) { return IsStatusLine(line); });
        if (status) {
            if (auto* network = NetworkManager::Instance()) network->UpdateFriendsAndRooms();
        }
        if (chatGui) chatGui->OnGetMessages(channelName, senders, messages);
        return;
    }
    const float lastRead = game().prefs().GetFloat(kLastChatReadKey, 0.0f);
    bool presenceChanged = false;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const std::string& line = messages[i];
        const std::string sender = i < senders.size() ? senders[i] : std::string();
        if (!IsUtf8(line) || !IsUtf8(sender)) continue;
        if (Contains(line, kOnlineMarker) || Contains(line, kLeftClanMarker)) {
            Debug::Log(line);
            continue;
        }
        // These two markers only note that presence changed, so that a batch with many of them
        // causes one refresh after the loop.
        if (Contains(line, kOutFromCavesMarker) || Contains(line, kInCaveMarker)) {
            presenceChanged = true;
            continue;
        }
        const ChannelLine read = ReadChannelLine(line);
        // A negative mark means that no time could be read from the line. A mark not above the
        // last reading is old, as lines from the fetched history can be: with a last reading of
        // 500, a line marked 500 is skipped and one marked 501 is added.
        if (read.mark < 0.0f || read.mark <= lastRead) continue;
        AddUnread("<color=red>" + sender + "</color>: " + read.body);
    }
    if (presenceChanged) {
        if (auto* network = NetworkManager::Instance()) network->UpdateFriendsAndRooms();
    }
    if (!unReadMessages.empty()) {
        SetBadge(static_cast<int>(unReadMessages.size()));
        ShowButtonFor(static_cast<int>(unReadMessages.size()));  // so that they can be read
        Toast(unReadMessages.back());
    }
}

// Keeps unReadMessages free of duplicates with the help of unreadSeen_, a set of the same entries,
// so that a line delivered again, for example with the history after a reconnect, is listed once.
void ChatAgent::AddUnread(std::string entry) {
    if (unreadSeen_.size() != unReadMessages.size()) {  // the list was changed from outside
        unreadSeen_ = {unReadMessages.begin(), unReadMessages.end()};
    }
    // The set takes a copy here, because the entry is moved into the list on the next line.
    if (!unreadSeen_.insert(entry).second) return;  // listed already
    unReadMessages.push_back(std::move(entry));
    if (unReadMessages.size() > kMaxUnreadLines) {
        // The oldest line leaves both containers. If it stayed in the set, the sizes would differ
        // and the next call would rebuild the set.
        unreadSeen_.erase(unReadMessages.front());
        unReadMessages.erase(unReadMessages.begin());
    }
}

void ChatAgent::OnStatusUpdate(const std::string& user, int status, const std::string& message) {
    Debug::LogWarning("status: " + user + " is " + std::to_string(status) + ". Msg:" + message);
    if (auto* network = NetworkManager::Instance()) {
        auto& online = network->friendsOnline;
        // The search keeps friendsOnline free of duplicates and lets a repeated offline report
        // pass without effect. A status other than these two leaves the list alone, and the event
        // after the block is raised in any case.
        auto it = std::find(online.begin(), online.end(), user);
        if (status == chat::ChatUserStatus::Online) {
            if (it == online.end()) online.push_back(user);
            Debug::Log(user + " is online");
        } else if (status == chat::ChatUserStatus::Offline) {
            if (it != online.end()) online.erase(it);
            Debug::Log(user + " is offline");
        }
    }
    OnUpdatedOnlineFriendsEvent.Raise();
}

// Public channel lines ---------------------------------------------------------------------------

ChatAgent::ChannelLine ChatAgent::ReadChannelLine(const std::string& line) {
    // A line holds a time mark, this separator and the body, which a second separator may end.
    // Both "5000#t#hi" and "5000#t#hi#t#x" give mark 5000 and body "hi": in the second one the
    // separators are at 4 and 9, so the body has 9 - 4 - 3 = 2 characters.
    constexpr std::string_view kMark = "#t#";
    const auto first = line.find(kMark);
    if (first == std::string::npos) return {};
    const auto second = line.find(kMark, first + kMark.size());
    ChannelLine out;
    out.body = line.substr(first + kMark.size(), second == std::string::npos
                                                     ? std::string::npos
                                                     : second - first - kMark.size());
    const std::string_view head(line.data(), first);
    float mark = 0.0f;
    auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), mark);
    // The whole head must be one finite number: an empty head, "5000x" and "inf" all give -1,
    // which OnGetMessages skips.
    out.mark =
        ec == std::errc{} && end == head.data() + head.size() && std::isfinite(mark) ? mark : -1.0f;
    return out;
}

bool ChatAgent::IsUtf8(std::string_view text) {
    return engine::text::IsValidUtf8(text);
}

bool ChatAgent::IsStatusLine(std::string_view line) {
    return Contains(line, kOnlineMarker) || Contains(line, kInCaveMarker) ||
           Contains(line, kOutFromCavesMarker) || Contains(line, kLeftClanMarker);
}

// Milliseconds since midnight, local time, on 29 September 2017; tm counts years from 1900 and
// months from 0, so month 8 is September. The result is a float like the marks it is compared
// with, and around 2.9E+11 neighbouring floats are 32768 apart, so times closer than that can give
// the same mark.
float ChatAgent::getTime() {
    std::tm epoch{};
    epoch.tm_year = 2017 - 1900;
    epoch.tm_mon = 8;
    epoch.tm_mday = 29;
    // A negative value lets mktime find out by itself whether daylight saving time applied on that
    // day.
    epoch.tm_isdst = -1;
    const std::time_t start = std::mktime(&epoch);
    const auto now = std::chrono::system_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now.time_since_epoch()).count() -
                      static_cast<double>(start) * 1000.0;
    return static_cast<float>(std::nearbyint(ms));
}

std::string ChatAgent::TimeMarkText(float mark) {
    // The shortest text that reads back to the same float, with a decimal point whatever the
    // user's language, in exponent form for large values ("2.934568E+11").
    char buffer[48];
    const float magnitude = std::fabs(mark);
    // 5000 is written as "5000" and ten million as "1E+07". Within these limits the fixed form
    // stays far shorter than the buffer, and zero is kept out of the exponent form on purpose.
    const bool exponent = magnitude >= 1e7f || (magnitude != 0.0f && magnitude < 1e-5f);
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, mark,
                      exponent ? std::chars_format::scientific : std::chars_format::fixed);
    if (ec != std::errc{}) return "0";
    std::string text(buffer, end);
    for (auto& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

// Sending --------------------------------------------------------------------------------------

void ChatAgent::SendSystemMessage(msgType type, int receiverId, const std::string& text) {
    const auto* g = Globals::Instance();
    if (!g) return;
    MessageData m;
    // This has to be the logged-in player's own id: the receiving agent drops a message whose
    // senderId does not lead to the peer id the service reports.
    m.senderId = g->userData.user.id;
    m.senderNick = g->userData.user.name;
    m.receiverId = receiverId;
    m.time = LocalTimeText();
    m.text = text;
    m.type = type;
    // The text is built and logged before the checks, so a message that is then dropped can still
    // be found in the log.
    const std::string json = m.ToJson();
    Debug::Log(json);
    if (receiverId <= 0) {
        Debug::LogWarning("system message without a receiver dropped");
        return;
    }
    if (!chatClient || !chatClient->CanChat()) {
        Debug::Log("chat not connected: message not sent");
        return;
    }
    if (!chatClient->SendPrivateMessage(Globals::GetPeerIdFrom(receiverId), json)) {
        Debug::LogWarning("system message refused by the chat service (too long?)");
    }
}

void ChatAgent::SendPrivateMessage(const std::string& json) {
    // The JSON is read only to check it and to find the receiver; what is sent is the text as it
    // was passed in.
    auto m = MessageData::Read(json);
    if (!m || m->receiverId <= 0) {
        Debug::LogWarning("not a valid message");
        return;
    }
    if (!chatClient || !chatClient->CanChat()) {
        Debug::Log("chat not connected: message not sent");
        return;
    }
    if (!chatClient->SendPrivateMessage(Globals::GetPeerIdFrom(m->receiverId), json)) {
        Debug::LogWarning("message refused by the chat service (too long?)");
    }
}

// Receipt --------------------------------------------------------------------------------------

void ChatAgent::OnPrivateMessage(const std::string& sender, const std::string& message,
                                 const std::string& channelName) {
    Debug::Log(channelName);
    std::string why;
    auto m = MessageData::Read(message, &why);
    if (!m) {
        Debug::LogWarning("private message from " + sender + " dropped: " + why);
        return;
    }
    // The senderId inside the message is only a claim, while the service itself names the sender.
    // A message claiming id 7 passes only if it comes from the peer id made from 7; everything
    // after this point relies on senderId.
    if (Globals::GetPeerIdFrom(m->senderId) != sender) {
        Debug::LogWarning("private message from " + sender + " claims sender " +
                          std::to_string(m->senderId) + ": dropped");
        return;
    }
    Debug::Log(MsgTypeName(m->type));
    // An exception thrown while one message is handled ends here, so it does not travel up into
    // the chat client that made the call.
    try {
        Dispatch(sender, *m);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("private message not handled: ") + e.what());
    }
}

// Decides whether a message fits what this game is waiting for now, by its type and its sender. An
// id of 0 stands for nobody, which is why each such id is tested before it is compared. Without a
// NetworkManager the match messages that depend on it are refused.
bool ChatAgent::Accepts(const MessageData& m, bool ownCopy) const {
    const auto* g = Globals::Instance();
    const auto* network = NetworkManager::Instance();
    const int opponent = g ? g->instantRegattaOpponentId : 0;
    switch (m.type) {
        case msgType::startCountDown:
        case msgType::enablePlayButton:
            // Of the player's own copies, Dispatch lets only enablePlayButton come this far.
            return ownCopy || (opponent != 0 && m.senderId == opponent);
        case msgType::acceptImmediate:
        case msgType::refuseImmediate:
            return network && network->awaitedOpponentId != 0 &&
                   m.senderId == network->awaitedOpponentId;
        case msgType::cancelImmediate:
            return network && network->pendingInviterId != 0 &&
                   m.senderId == network->pendingInviterId;
        case msgType::otherConcluded:
            return network && network->inSimoultaneousMatch && opponent != 0 &&
                   m.senderId == opponent;
        case msgType::challengeAccept:
        case msgType::challengeYourTurn:
        case msgType::regattaWon:
        case msgType::regattaLost:
        case msgType::challengeWon:
        case msgType::challengeLost:
            // About a challenge of the lists, so from its other player.
            return KnownPlayer(m.senderId);
        case msgType::joinedTournament: {
            // Only the tournament shown here has a ranking to refresh.
            const auto id = ParseInt(m.text);
            // An id of 0 means that no tournament is open, so a text of "0" cannot match.
            return id && g && g->currentTournament.id != 0 && *id == g->currentTournament.id;
        }
        case msgType::challengeDeclined: {
            const auto id = ParseInt(m.text);
            if (!id || !g) return false;
            std::pair<int, int> players;
            // The declined id is looked up in the ordinary list first and in the tournament list
            // only if it is not there. An id in neither list is refused.
            if (auto it = challenges_.find(*id); it != challenges_.end()) {
                players = it->second;
            } else if (auto t = tournamentChallenges_.find(*id); t != tournamentChallenges_.end()) {
                players = t->second;
            } else {
                return false;
            }
            // Sent by one player of that challenge to the other (either may decline it).
            const auto [challenger, challenged] = players;
            const int self = g->userData.user.id;
            // For a challenge between 3 and 7, player 7 accepts the decline only from 3, and
            // player 3 only from 7.
            return (challenger == self && challenged == m.senderId) ||
                   (challenged == self && challenger == m.senderId);
        }
        default:
            // An invitation into a room, peerRoomToJoin, passes here without a condition. A type
            // that Dispatch does not know passes too and ends in its empty default case.
            return true;
    }
}

void ChatAgent::Dispatch(const std::string& sender, const MessageData& m) {
    const auto* g = Globals::Instance();
    // After a logout the peer id is empty, and no message counts as the player's own.
    const bool ownCopy = g && !g->peerUserId.empty() && sender == g->peerUserId;
    // Typed lines come before the test for own copies, because there the copy is wanted:
    // HandleTypedLine stores it in the conversation with its receiver.
    if (m.type == msgType::text) {
        HandleTypedLine(m, ownCopy);
        return;
    }
    // The service's copy of this game's own message: only the two race messages act on it.
    if (ownCopy && m.type != msgType::enablePlayButton) return;
    const bool newChallenge =
        m.type == msgType::challengeRequest || m.type == msgType::tournamentChallengeRequest;
    if (newChallenge) {
        // A player of no listed challenge: believed once a list shows the new challenge.
        if (KnownPlayer(m.senderId)) {
            HandleNewChallenge(m, false);
        } else {
            Hold(m);
        }
        return;
    }
    // Has to come before the switch, as the cases below repeat none of these checks.
    if (!Accepts(m, ownCopy)) {
        Debug::LogWarning(MsgTypeName(m.type) + " from " + sender + " not expected now: ignored");
        return;
    }
    auto* network = NetworkManager::Instance();
    auto* db = backend::DBConnect::Instance();
    switch (m.type) {
        case msgType::challengeYourTurn:
        case msgType::regattaWon:
        case msgType::regattaLost:
        case msgType::challengeWon:
        case msgType::challengeLost:
            HandleMessageFromSystem(m);
            RefreshChallenges();
            break;
        case msgType::challengeAccept:
            HandleMessageFromSystem(m);
            // The player who accepted becomes a friend, so that their online state is followed
            // from now on.
            ReceiveStatusUpdatesFor(sender);
            RefreshChallenges();
            break;
        case msgType::startCountDown:
            // Without a race in the scene there is nothing to start, and the message has no
            // effect.
            if (auto* race = game().FindObjectOfType<race::RaceControlManager>()) {
                race->PlayCount(1);
            }
            break;
        case msgType::enablePlayButton:
            if (auto* race = game().FindObjectOfType<race::RaceControlManager>()) {
                race->EnablePlay();
            }
            break;
        case msgType::peerRoomToJoin:
            OnImmediateMatchFromSys.Raise(m);
            break;
        case msgType::acceptImmediate:
            if (network) network->AcceptedByOpponent(m.senderId);
            break;
        case msgType::refuseImmediate:
            if (network) network->RefusedByOpponent(m.senderNick);
            break;
        case msgType::cancelImmediate:
            if (network) network->CancelledByInviter(m.senderNick);
            break;
        case msgType::otherConcluded:
            if (network) network->OpponentConcluded(m.senderNick, m.text);
            break;
        case msgType::joinedTournament:
            // The result is used without a test, here and for a declined challenge, because
            // Accepts has already refused a text that is not a number.
            AnnounceNewUserOnTournament(*ParseInt(m.text));
            break;
        case msgType::challengeDeclined:
            if (db) db->InvokeChallengeDeclined(*ParseInt(m.text));
            HandleChallengeDeclinedMessageFromSystem(m);
            break;
        default:
            break;
    }
}

void ChatAgent::HandleTypedLine(const MessageData& m, bool ownCopy) {
    // The size is checked before anything is stored, counted or shown, so an oversized line leaves
    // only a log entry.
    if (m.text.size() > kMaxTypedLineBytes) {
        Debug::LogWarning("typed line from " + std::to_string(m.senderId) + " dropped: " +
                          std::to_string(m.text.size()) + " bytes, longer than a line can be");
        return;
    }
    if (ownCopy) {
        // The player's own line is filed under its receiver and the other's under its sender, so
        // both halves share one key: for a talk with player 7 the own copy has receiverId 7 and
        // the answer senderId 7.
        SaveInConversation(m.receiverId, m);
    } else {
        SaveInConversation(m.senderId, m);
        // A line counts as unread unless the panel is on screen with this very conversation open.
        // It is stored in both cases.
        if (!(chatPanelShown() && receiver == m.senderId)) {
            // CountUnread raises the total and UpdateMsgCounterFor the sender's share, each by
            // one. They belong together, because MarkConversationRead later takes the share off
            // the total.
            const int total = CountUnread();
            UpdateMsgCounterFor(m.senderId);
            if (total > 0) {
                ShowButtonFor(total);
                if (auto* messages = shared::MessageManager::Instance()) {
                    messages->ShowUnreadMessages(total);
                }
            }
        }
    }
    if (chatGui) chatGui->AddMessage(m);
}

namespace {

// The tournament a tournament challenge request names after its last "|" (the nickname may
// hold one); the text keeps the notice before it.
std::optional<int> SplitTournamentChallenge(std::string& text) {
    // Searching from the end leaves a bar in the nickname alone: "a|b calls|12" gives 12 and keeps
    // "a|b calls". With "a calls|x" the text is cut as well but no number is returned, and a text
    // without a bar stays whole.
    const auto bar = text.rfind('|');
    if (bar == std::string::npos) return std::nullopt;
    auto tournament = ParseInt(std::string_view(text).substr(bar + 1));
    text.resize(bar);
    return tournament;
}

}  // namespace

// Shows and stores the notice of a new challenge. With listArrived set, the list that proves the
// challenge has just come in, so no other one is requested.
void ChatAgent::HandleNewChallenge(const MessageData& m, bool listArrived) {
    if (m.type == msgType::challengeRequest) {
        HandleMessageFromSystem(m);
        if (!listArrived) RefreshChallenges();
        return;
    }
    // The notice is a copy, so that the toast and the stored entry go without the tournament
    // number.
    MessageData notice = m;
    const auto tournament = SplitTournamentChallenge(notice.text);
    HandleMessageFromSystem(notice);
    const auto* g = Globals::Instance();
    // The list is fetched again only for the tournament that is open; for another one the notice
    // alone has to do.
    if (!listArrived && tournament && g && g->currentTournament.id != 0 &&
        *tournament == g->currentTournament.id) {
        RefreshTournamentChallenges(*tournament);
    }
}

// Keeps a request from an unknown player until OnListArrived finds its challenge or ExpireHeld
// gives it up. At most one is held for each sender and kMaxHeld in all.
void ChatAgent::Hold(const MessageData& m) {
    const auto* g = Globals::Instance();
    std::optional<int> tournament;
    if (m.type == msgType::tournamentChallengeRequest) {
        // The split is made on a copy, since the held message needs its number when
        // HandleNewChallenge splits it later.
        std::string text = m.text;
        tournament = SplitTournamentChallenge(text);
        // Only the open tournament's list can show it.
        if (!tournament || !g || g->currentTournament.id == 0 ||
            *tournament != g->currentTournament.id) {
            Debug::LogWarning(MsgTypeName(m.type) + " from " + std::to_string(m.senderId) +
                              ", a player of no listed challenge: ignored");
            return;
        }
    }
    auto same = std::find_if(held_.begin(), held_.end(),
                             [&](const Held& h) { return h.message.senderId == m.senderId; });
    const bool again = same != held_.end();
    // A newer request replaces the sender's earlier one and goes to the end with a new time. This
    // keeps held_ ordered by age, which ExpireHeld relies on.
    if (again) held_.erase(same);
    // When the list is full, the request held longest makes room.
    if (held_.size() >= kMaxHeld) held_.erase(held_.begin());
    held_.push_back(Held{m, now()});
    Debug::Log(MsgTypeName(m.type) + " from " + std::to_string(m.senderId) +
               " held until a challenge list shows it");
    if (again) return;  // its refresh is asked already
    if (tournament) {
        RefreshTournamentChallenges(*tournament);
    } else {
        RefreshChallenges();
    }
}

void ChatAgent::OnListArrived(const std::vector<shared::ChallengeData>& list, bool tournament) {
    const auto* g = Globals::Instance();
    // An answer that arrives after a logout must not fill the lists again that OnLogout has just
    // emptied.
    if (!g || !g->logged) return;
    auto* db = backend::DBConnect::Instance();
    if (tournament) {
        tournamentChallenges_.clear();
        for (const auto& c : list) {
            tournamentChallenges_[c.id] = {c.challenger_id, c.challenged_id};
        }
        // When Answered returns true, the list is requested once more, with the tournament id
        // stored last.
        if (tournamentList_.Answered(now()) && db) {
            db->tournamentsChallengesList(tournamentListId_);
        }
    } else {
        RememberChallenges(list);
        if (challengeList_.Answered(now()) && db) db->challengesList();
    }
    const int self = g->userData.user.id;
    for (std::size_t i = 0; i < held_.size();) {
        const int sender = held_[i].message.senderId;
        const bool shown = std::any_of(list.begin(), list.end(), [&](const auto& c) {
            // The direction matters: a request from 7 to player 3 is shown by a challenge with
            // challenger 7 and challenged 3, not by one that 3 sent to 7.
            return c.challenger_id == sender && c.challenged_id == self;
        });
        if (!shown) {
            // The index moves on only when nothing was erased; after an erase the next request
            // already stands at the same index.
            ++i;
            continue;
        }
        // The message is copied out and its entry erased before it is handled, since a reference
        // into held_ would not survive the erase.
        const MessageData m = held_[i].message;
        held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
        HandleNewChallenge(m, true);
    }
}

void ChatAgent::ExpireHeld() {
    if (held_.empty()) return;
    const double t = now();
    // The oldest request is in front, so the loop can stop at the first one that has not waited
    // kHeldSeconds yet.
    while (!held_.empty() && t - held_.front().since >= kHeldSeconds) {
        Debug::LogWarning(MsgTypeName(held_.front().message.type) + " from " +
                          std::to_string(held_.front().message.senderId) +
                          ": no list showed its challenge, ignored");
        held_.erase(held_.begin());
    }
}

void ChatAgent::RefreshChallenges() {
    auto* db = backend::DBConnect::Instance();
    // When Ask refuses, nothing is sent here; Update and OnListArrived send the request later,
    // when Due or Answered returns true.
    if (db && challengeList_.Ask(now())) db->challengesList();
}

void ChatAgent::RefreshTournamentChallenges(int tournamentId) {
    auto* db = backend::DBConnect::Instance();
    // The id is stored even if Ask refuses, so that a request sent later is for the tournament
    // asked for last.
    tournamentListId_ = tournamentId;
    if (db && tournamentList_.Ask(now())) db->tournamentsChallengesList(tournamentId);
}

void ChatAgent::AnnounceNewUserOnTournament(int tournamentId) {
    auto* db = backend::DBConnect::Instance();
    newUserTournamentId_ = tournamentId;
    // The announcement is held back in the same way, and the answer that ends its round is the
    // ranking handled in Start.
    if (db && newUserOnTournament_.Ask(now())) db->InvokeNewUserOnTournament(tournamentId);
}

// Notices, counters, stores ----------------------------------------------------------------------

void ChatAgent::HandleMessageFromSystem(const MessageData& messageData) {
    // An oversized notice is dropped before it is shown, counted or stored.
    if (messageData.text.size() > kMaxNoticeBytes) {
        Debug::LogWarning("notice from " + std::to_string(messageData.senderId) +
                          " dropped: " + std::to_string(messageData.text.size()) +
                          " bytes, longer than a notice can be");
        return;
    }
    Toast(messageData.text);
    const int total = CountUnread();
    // Raises the system share by the same one that CountUnread has just added to the total, so
    // that MarkSystemRead can take it off again.
    UpdateMsgCounterForSystem();
    SaveInSystemAlert(messageData);
    ShowButtonFor(total);
}

void ChatAgent::HandleChallengeDeclinedMessageFromSystem(const MessageData& messageData) {
    // The toast is built from the nick and a translated word, while the message itself is stored
    // as it came.
    Toast(messageData.senderNick + " " + shared::Lang::Translate(shared::Lang::words::refuse));
    const int total = CountUnread();
    UpdateMsgCounterForSystem();
    SaveInSystemAlert(messageData);
    ShowButtonFor(total);
}

// Adds one to the stored total and returns it together with the unread channel lines: with 4
// stored and 2 lines it stores 5, and shows and returns 7. A negative stored value counts as 0.
int ChatAgent::CountUnread() {
    auto& prefs = game().prefs();
    localUnreadMessages = std::max(0, prefs.GetInt(kUnreadMessagesKey, 0)) + 1;
    prefs.SetInt(kUnreadMessagesKey, localUnreadMessages);
    const int total = localUnreadMessages + static_cast<int>(unReadMessages.size());
    SetBadge(total);
    return total;
}

void ChatAgent::SetBadge(int total) {
    if (!chatButton) return;
    if (auto* button = chatButton->GetComponent<ChatButton>()) button->SetText(total);
}

void ChatAgent::ShowButtonFor(int total) {
    // A total of 0 leaves the button as it is; otherwise it is shown, or hidden while a race is in
    // the scene.
    if (total > 0 && chatButton) chatButton->SetActive(!RaceInScene());
}

bool ChatAgent::RaceInScene() const {
    return game().FindObjectOfType<race::RaceControlManager>() != nullptr;
}

void ChatAgent::Toast(std::string_view text) {
    if (auto* messages = shared::MessageManager::Instance()) messages->showMessage(text);
}

void ChatAgent::UpdateMsgCounterFor(int id) {
    auto& prefs = game().prefs();
    const std::string key = UnreadFromKey(id);
    const int unread = std::max(0, prefs.GetInt(key, 0)) + 1;
    prefs.SetInt(key, unread);
    Debug::Log(key + " " + std::to_string(unread));
    // Listeners receive the sender's own count, not the total, so that a row can show the badge of
    // its player.
    OnNewMessageFrom.Raise(id, unread);
}

void ChatAgent::UpdateMsgCounterForSystem() {
    auto& prefs = game().prefs();
    const int unread = std::max(0, prefs.GetInt(kUnreadFromSysKey, 0)) + 1;
    prefs.SetInt(kUnreadFromSysKey, unread);
    Debug::Log(std::string(kUnreadFromSysKey) + " " + std::to_string(unread));
    OnNewMessageFromSys.Raise(unread);
}

void ChatAgent::MarkConversationRead(int userId) {
    auto& prefs = game().prefs();
    const std::string key = UnreadFromKey(userId);
    // What this player contributed is taken off the total: with 5 in all and 2 from this player, 3
    // remain. The lower limit of 0 covers counters that are out of step, and the unread channel
    // lines stay in the badge.
    const int read = std::max(0, prefs.GetInt(key, 0));
    prefs.SetInt(key, 0);
    localUnreadMessages = std::max(0, prefs.GetInt(kUnreadMessagesKey, 0) - read);
    prefs.SetInt(kUnreadMessagesKey, localUnreadMessages);
    SetBadge(localUnreadMessages + static_cast<int>(unReadMessages.size()));
}

void ChatAgent::MarkSystemRead() {
    auto& prefs = game().prefs();
    // Works like MarkConversationRead, with the counter of the system notices as the share.
    const int read = std::max(0, prefs.GetInt(kUnreadFromSysKey, 0));
    prefs.SetInt(kUnreadFromSysKey, 0);
    localUnreadMessages = std::max(0, prefs.GetInt(kUnreadMessagesKey, 0) - read);
    prefs.SetInt(kUnreadMessagesKey, localUnreadMessages);
    SetBadge(localUnreadMessages + static_cast<int>(unReadMessages.size()));
}

void ChatAgent::OpenChannel() {
    // Without a configured channel there is no front element to open.
    if (!chatGui || ChannelsToJoinOnConnect.empty()) return;
    receiver = 0;  // what is typed now goes to the channel
    receiverName.clear();
    if (chatPanel) chatPanel->SetActive(true);
    if (chatGui->InputFieldChat) chatGui->InputFieldChat->gameObject().SetActive(true);
    const std::string& channel = ChannelsToJoinOnConnect.front();
    chatGui->setReceiverName(channel);
    chatGui->ShowChannel(channel);
}

void ChatAgent::MarkChannelRead() {
    unReadMessages.clear();
    // Cleared together with the list, as AddUnread expects both to hold the same entries.
    unreadSeen_.clear();
    SetBadge(localUnreadMessages);
    // The button stays while private or system messages are still unread.
    if (chatButton && localUnreadMessages <= 0) chatButton->SetActive(false);
}

std::optional<MessagesData> ChatAgent::LoadPrevChats(int userId) const {
    return LoadStored(ConversationKey(userId));
}

std::optional<MessagesData> ChatAgent::LoadPrevSysAlerts() const {
    return LoadStored(kSysAlertKey);
}

std::optional<MessagesData> ChatAgent::LoadStored(const std::string& key) const {
    // A list with unwritten changes is newer than the preferences, so it is read from memory.
    // Otherwise the preferences hold the same content, or nothing is stored under the key.
    if (auto it = stores_.find(key); it != stores_.end() && it->second.dirty) {
        return MessagesData::Read(Joined(it->second));
    }
    if (!game().prefs().HasKey(key)) return std::nullopt;
    return MessagesData::Read(game().prefs().GetString(key));
}

void ChatAgent::ShowPrevChats(const MessagesData& messages) {
    if (!chatGui) return;
    for (const auto& m : messages.messages) chatGui->AddMessage(m);
}

ChatAgent::StoredList& ChatAgent::Stored(const std::string& key) {
    auto& prefs = game().prefs();
    // Each message is kept as its own JSON text, so a new one is simply appended, without parsing
    // and writing the whole list again. A stored value that cannot be read gives an empty list.
    auto [it, added] = stores_.try_emplace(key);
    StoredList& list = it->second;
    // Read once; again only when the preferences lost it meanwhile (all deleted).
    if (added || (!list.dirty && !prefs.HasKey(key))) {
        list.items.clear();
        if (prefs.HasKey(key)) {
            if (auto stored = MessagesData::Read(prefs.GetString(key))) {
                for (const auto& m : stored->messages) list.items.push_back(m.ToJson());
            }
        }
        while (list.items.size() > kMaxStoredMessages) list.items.pop_front();
    }
    return list;
}

void ChatAgent::Store(const std::string& key, const MessageData& messageData) {
    StoredList& list = Stored(key);
    list.items.push_back(messageData.ToJson());
    // Another player could otherwise fill the preferences without end: the oldest go first.
    while (list.items.size() > kMaxStoredMessages) list.items.pop_front();
    // The list's own flag tells FlushStores which key to write, and the common flag lets it return
    // at once in a frame without changes.
    list.dirty = true;
    storesDirty_ = true;
}

std::string ChatAgent::Joined(const StoredList& list) {
    // The compact JSON MessagesData writes: {"messages":[...]}.
    std::size_t size = 16;
    // One character for each item covers the commas, and the 16 cover the 15 of the frame around
    // them, so the string does not have to grow while it is filled.
    for (const auto& item : list.items) size += item.size() + 1;
    std::string out;
    out.reserve(size);
    out += R"({"messages":[)";
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        if (i) out += ',';
        out += list.items[i];
    }
    out += "]}";
    return out;
}

// Writes each changed list once, however many messages it gained: ten lines from one player in a
// frame make one SetString. Update, OnApplicationQuit and OnDestroy call it, so changes also reach
// the preferences at the end.
void ChatAgent::FlushStores() {
    if (!storesDirty_) return;
    storesDirty_ = false;
    for (auto& [key, list] : stores_) {
        if (!list.dirty) continue;
        list.dirty = false;
        game().prefs().SetString(key, Joined(list));
    }
}

void ChatAgent::SaveInConversation(int otherId, const MessageData& messageData) {
    Store(ConversationKey(otherId), messageData);
}

void ChatAgent::SaveInSystemAlert(const MessageData& messageData) {
    Store(kSysAlertKey, messageData);
}

// Conversations in the panel ---------------------------------------------------------------------

void ChatAgent::SetReceiver(const std::string& receiverNick, int receiverId) {
    // Set even without a panel, because HandleTypedLine compares it with the sender to decide
    // whether a line is unread.
    receiver = receiverId;
    receiverName = receiverNick;
    if (!chatGui) return;
    // The notices' view hides the input line; a conversation with a player has one.
    if (chatGui->InputFieldChat) chatGui->InputFieldChat->gameObject().SetActive(true);
    chatGui->setReceiverName(receiverNick);
    // The panel is emptied before the stored messages are added, so that the lines of two
    // conversations do not mix.
    chatGui->Clear();
    if (auto stored = LoadPrevChats(receiverId)) ShowPrevChats(*stored);
}

void ChatAgent::SetSystemAsReceiver() {
    // Players have ids above 0 and OpenChannel uses 0 for the channel, so -1 marks the view of the
    // system notices.
    receiver = -1;
    receiverName = "system";
    if (!chatGui) return;
    chatGui->setReceiverName("system");
    chatGui->Clear();
    if (auto stored = LoadPrevSysAlerts()) ShowPrevChats(*stored);
}

void ChatAgent::closeChat() {
    // The receiver stays set, but with the panel hidden chatPanelShown() is false and that
    // player's lines count as unread again.
    if (chatPanel) chatPanel->SetActive(false);
}

bool ChatAgent::chatPanelShown() const {
    // A panel that is active itself but lies under a hidden parent does not count as shown.
    return chatPanel && chatPanel->activeInHierarchy();
}

}  // namespace online
