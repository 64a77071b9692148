#pragma once

#include <optional>

#include "frontend/RequestInFlight.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "shared/UserRecords.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace frontend {

// A row of the users list (a ranking record), or the opponent's card of the real-time
// invitation (a user record): nick, position, wins, online mark, unread badge, and the
// challenge and chat buttons of a ranking row.
class UserItem : public engine::Component {
  public:
    // The ranking record of a row; none on a card.
    std::optional<shared::UserData> userData;
    engine::Text* nickTxt = nullptr;
    engine::Text* positionTxt = nullptr;
    engine::Text* wonChallengesTxt = nullptr;
    engine::Text* wonRegattaTxt = nullptr;
    engine::Text* wonTournamentsTxt = nullptr;
    engine::Text* unreadMessages = nullptr;
    engine::Image* chatIcon = nullptr;
    engine::GameObject* isOnlineFlag = nullptr;
    engine::Button* challenge = nullptr;

    void Start() override;
    void OnDestroy() override;

    void AssignValues(const shared::UserData& data);
    void AssignValues(const shared::UserInfo& data);
    void SetOnline(bool isOnline);
    void SetObjectState(bool state);
    void Challenge();
    void Chat();
    void OnNewMessageFrom(int id, int unread);

    // The user shown: the ranking record's id, or the card's user id.
    int shownUserId() const { return userData ? userData->id : cardUserId_; }

  private:
    RequestInFlight creation_;
    void ShowUnread(int userId);
    int cardUserId_ = 0;
    engine::Event<void(int, int)>::Connection newMessage_;
};

}  // namespace frontend
