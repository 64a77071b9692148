#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "online/CoalescedRequest.h"
#include "online/MessageData.h"
#include "online/RetryDelay.h"
#include "online/msgType.h"
#include "platform/chat/ChatClient.h"
#include "platform/chat/ChatListener.h"
#include "platform/chat/ChatNames.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/Singleton.h"
#include "shared/GameRecords.h"
#include "shared/SceneNames.h"

namespace engine {
class GameObject;
}

namespace online {

class MyChatGui;

// The scene-surviving owner of the chat connection: it connects once the user's challenge
// list is known, services the client every frame, joins the public channels, follows the
// friends' presence, and dispatches the private messages by which the two players' games talk
// (typed lines and system messages), with the unread counters and stored conversations.
//
// Every received private message is trusted only as far as its sender is proven: the body's
// senderId must be the chat service's sender, and each system message is accepted only from
// the player who can send it at that moment.
class ChatAgent : public engine::Singleton<ChatAgent>, public chat::ChatListener {
  public:
    static constexpr const char* kRaceScene = shared::kRaceScene;
    static constexpr const char* kUnreadMessagesKey = "unreadMessages";
    static constexpr const char* kUnreadFromSysKey = "unreadFromSys";
    static constexpr const char* kSysAlertKey = "sysAlert";
    static constexpr const char* kLastChatReadKey = "lastChatRead";
    static constexpr const char* kOnlineMarker = "###online!!###";
    static constexpr const char* kInCaveMarker = "###in cave###";
    static constexpr const char* kOutFromCavesMarker = "###out from caves###";
    static constexpr const char* kLeftClanMarker = "###left the clan###";
    static constexpr const char* kPausedLabel = "Game paused";
    // Settings read when the scene leaves the fields unset.
    static constexpr const char* kAppIdSetting = "chat.app_id";
    static constexpr const char* kChannelsSetting = "chat.channels";  // comma-separated
    static constexpr const char* kHistorySetting = "chat.history_length";
    // Reconnection after a lost connection: the first delay, doubled up to the last.
    static constexpr float kFirstRetrySeconds = 1.0f;
    static constexpr float kLastRetrySeconds = 30.0f;
    // Messages kept per stored conversation and in the stored notices (the newest); the panel
    // holds as many bubbles.
    static constexpr std::size_t kMaxStoredMessages = 200;
    // The longest typed line another game can send (the chat input takes 500 characters of
    // up to 4 bytes each) and the longest notice text (a name and a word, or an id).
    static constexpr std::size_t kMaxTypedLineBytes = 2048;
    static constexpr std::size_t kMaxNoticeBytes = 1024;
    // A new challenge's notice from a player of none of the listed challenges waits this long
    // for a list that shows it (at most kMaxHeld of them, one per sender).
    static constexpr double kHeldSeconds = 60.0;
    static constexpr std::size_t kMaxHeld = 16;
    // Unread public lines kept for the badge: as many as a channel's history holds.
    static constexpr std::size_t kMaxUnreadLines = chat::ChatNames::kHistoryLimit;

    static std::string UnreadFromKey(int userId) { return "unreadFrom" + std::to_string(userId); }
    static std::string ConversationKey(int userId) {
        return "user" + std::to_string(userId) + "chat";
    }

    using NewMessageFrom = void(int id, int unread);
    using NewMessageFromSys = void(int unread);
    using ImmediateMatchFromSys = void(const MessageData& message);
    using UpdatedOnlineFriendsEvent = void();

    // Settings (empty / negative: taken from the game's settings when the agent awakes).
    std::string ChatAppId;
    std::vector<std::string> ChannelsToJoinOnConnect;
    int HistoryLengthToFetch = -1;

    // Scene references, children of the agent's own object so that they live as long as it.
    engine::GameObject* chatPanel = nullptr;
    MyChatGui* chatGui = nullptr;
    engine::GameObject* chatButton = nullptr;
    // "Game paused" at the top-left corner, shown while the application is paused or out of
    // focus.
    engine::GameObject* pausedLabel = nullptr;

    // The open conversation: a user id, -1 the system notices, 0 none yet (public channel).
    int receiver = 0;
    std::string receiverName;
    int localUnreadMessages = 0;
    // Unread public channel lines, formatted for display.
    std::vector<std::string> unReadMessages;
    bool autorespondImmediateMatch = false;

    std::unique_ptr<chat::ChatClient> chatClient;
    bool chatConnected = false;
    bool chatSubscribed = false;
    bool intoChat = false;
    bool quitting = false;
    bool isPaused = false;

    engine::Event<NewMessageFrom> OnNewMessageFrom;
    engine::Event<NewMessageFromSys> OnNewMessageFromSys;
    engine::Event<ImmediateMatchFromSys> OnImmediateMatchFromSys;
    engine::Event<UpdatedOnlineFriendsEvent> OnUpdatedOnlineFriendsEvent;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Connection. Connect does nothing while nobody is logged in.
    void Connect();
    void Disconnect();
    // Logout: disconnects and forgets any pending reconnection.
    void DisconnectChat();
    void ReceiveStatusUpdatesFor(const std::string& friendId);
    // Hands Globals.friendsIds to the client (and the real-time service asks again).
    void HandFriends();
    // The challenges of the last list, for the sender checks of the notices.
    void RememberChallenges(const std::vector<shared::ChallengeData>& challenges);
    // A player of a challenge of the last list or of the last tournament list.
    bool KnownPlayer(int userId) const;
    bool IsLoggedIn() const;
    // Connected, and as that service id.
    bool ConnectedAs(const std::string& peerId) const;

    // Sending.
    void SendSystemMessage(msgType type, int receiverId, const std::string& text);
    // A typed line's JSON: read back, then sent privately to its receiverId.
    void SendPrivateMessage(const std::string& json);

    // Conversations.
    void SetReceiver(const std::string& receiverNick, int receiverId);
    void SetSystemAsReceiver();
    void closeChat();
    std::optional<MessagesData> LoadPrevChats(int userId) const;
    std::optional<MessagesData> LoadPrevSysAlerts() const;
    void ShowPrevChats(const MessagesData& messages);
    void SaveInConversation(int otherId, const MessageData& messageData);
    void SaveInSystemAlert(const MessageData& messageData);
    void UpdateMsgCounterFor(int id);
    void UpdateMsgCounterForSystem();
    void HandleMessageFromSystem(const MessageData& messageData);
    void HandleChallengeDeclinedMessageFromSystem(const MessageData& messageData);
    // A conversation opened, or the notices shown: its counter goes to 0 and the total drops
    // by it, never below 0.
    void MarkConversationRead(int userId);
    void MarkSystemRead();
    // The public channel shown in the panel (the chat button's press), and its lines read:
    // the unread public lines leave the badge.
    void OpenChannel();
    void MarkChannelRead();
    bool chatPanelShown() const;

    // Public channel lines (time mark "#t#" body).
    struct ChannelLine {
        float mark = -1.0f;
        std::string body;
    };
    static ChannelLine ReadChannelLine(const std::string& line);
    static bool IsStatusLine(std::string_view line);
    // Well-formed UTF-8: public lines and their senders' ids come from other players.
    static bool IsUtf8(std::string_view text);
    // Milliseconds since 29 September 2017 00:00 local time, rounded half to even.
    static float getTime();
    static std::string TimeMarkText(float mark);

    // Chat listener callbacks.
    void OnDebugMessage(chat::ChatDebugLevel level, const std::string& message) override;
    void OnConnected() override;
    void OnDisconnected() override;
    void OnGetMessages(const std::string& channelName, const std::vector<std::string>& senders,
                       const std::vector<std::string>& messages) override;
    void OnPrivateMessage(const std::string& sender, const std::string& message,
                          const std::string& channelName) override;
    void OnSubscribed(const std::vector<std::string>& channels) override;
    void OnUnsubscribed(const std::vector<std::string>& channels) override;
    void OnStatusUpdate(const std::string& user, int status, const std::string& message) override;

    // The delay before the next reconnection (0: none pending).
    float retryDelay() const { return retryPending_ ? retry_.next() : 0.0f; }

  private:
    // A stored conversation or the notices, kept as each message's JSON so that a new message
    // is appended, not the whole list read and written again; written back into its
    // preference once per frame.
    struct StoredList {
        std::deque<std::string> items;
        bool dirty = false;
    };
    void ReadSettings();
    StoredList& Stored(const std::string& key);
    void Store(const std::string& key, const MessageData& messageData);
    std::optional<MessagesData> LoadStored(const std::string& key) const;
    static std::string Joined(const StoredList& list);
    void FlushStores();
    void AddUnread(std::string entry);
    void OnSceneLoaded(const std::string& name);
    void OnLogout();
    void Dispatch(const std::string& sender, const MessageData& m);
    bool Accepts(const MessageData& m, bool ownCopy) const;
    void HandleTypedLine(const MessageData& m, bool ownCopy);
    void RefreshChallenges();
    void RefreshTournamentChallenges(int tournamentId);
    void AnnounceNewUserOnTournament(int tournamentId);
    void OnListArrived(const std::vector<shared::ChallengeData>& list, bool tournament);
    void Hold(const MessageData& m);
    void HandleNewChallenge(const MessageData& m, bool listArrived);
    void ExpireHeld();
    double now() const;
    int CountUnread();
    void SetBadge(int total);
    void ShowButtonFor(int total);
    bool RaceInScene() const;
    void Toast(std::string_view text);
    void SetPaused(bool paused);
    void ScheduleRetry();
    void CancelRetry();
    void EndClient();

    std::vector<std::shared_ptr<void>> connections_;
    std::map<std::string, StoredList> stores_;
    bool storesDirty_ = false;
    std::unordered_set<std::string> unreadSeen_;
    // Challenge id -> (challenger, challenged) of the last list, and of the last tournament
    // list.
    std::map<int, std::pair<int, int>> challenges_;
    std::map<int, std::pair<int, int>> tournamentChallenges_;
    // New challenges' notices waiting for a list that shows them, with their arrival.
    struct Held {
        MessageData message;
        double since = 0.0;
    };
    std::vector<Held> held_;
    // The refreshes that other players' messages ask for.
    CoalescedRequest challengeList_, tournamentList_, newUserOnTournament_;
    int tournamentListId_ = 0, newUserTournamentId_ = 0;
    bool retryPending_ = false;
    RetryDelay retry_{kFirstRetrySeconds, kLastRetrySeconds};
    double retryAt_ = 0.0;
    bool outageToastShown_ = false;
};

}  // namespace online
