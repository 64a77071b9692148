#pragma once

#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/Game.h"
#include "shared/GameRecords.h"

namespace frontend {

class ChallengeItem;

// The lobby's challenges list: the player's challenges, or those of the current tournament,
// one row each; rows of online opponents move to the top.
class ChallengesList : public engine::Component {
  public:
    // Scene settings. listItem builds a row (an object with a ChallengeItem).
    engine::Prefab listItem;
    engine::GameObject* scrollListMembers = nullptr;
    engine::GameObject* noChallengesYet = nullptr;

    void Start() override;
    void OnDestroy() override;

    void OnChallengesReceived(const std::vector<shared::ChallengeData>& challenges);
    void OnTournamentChallengesReceived(const std::vector<shared::ChallengeData>& challenges);
    void OnLogout();
    void OnUpdatedOnlineFriends();

    std::vector<ChallengeItem*> rows() const;
    static bool IsOnline(const std::string& peerId);

  private:
    void Rebuild(const std::vector<shared::ChallengeData>& challenges);
    void RemoveRows();
    std::vector<engine::Event<void(const std::vector<shared::ChallengeData>&)>::Connection> lists_;
    std::vector<engine::Event<void()>::Connection> plain_;
};

}  // namespace frontend
