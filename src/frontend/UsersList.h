#pragma once

#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/Game.h"
#include "shared/UserRecords.h"

namespace frontend {

class UserItem;

// The ranking screen: one row per player in the backend's order, the general ranking or,
// inside a tournament, that tournament's; online rows move to the top.
class UsersList : public engine::Component {
  public:
    // Scene settings. item builds a row (an object with a UserItem).
    engine::Prefab item;
    engine::GameObject* scrollListMembers = nullptr;
    engine::GameObject* noUsersYet = nullptr;

    void Start() override;
    void OnDestroy() override;

    void OnUsersReceived(const std::vector<shared::UserData>& users);
    void OnLogin();
    void OnLogout();
    void OnNewUserOnTournament(int tournamentId);
    void OnUpdatedOnlineFriendList();
    void InstantiateUsers(const std::vector<shared::UserData>& users);

    // The rows in display order.
    std::vector<UserItem*> rows() const;

  private:
    void RequestRanking();
    void RemoveRows();
    std::vector<engine::Event<void()>::Connection> plain_;
    std::vector<engine::Event<void(const std::vector<shared::UserData>&)>::Connection> lists_;
    engine::Event<void(int)>::Connection joined_;
};

}  // namespace frontend
