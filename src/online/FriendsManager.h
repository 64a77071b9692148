#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "shared/GameRecords.h"

namespace online {

// Turns each challenge list into the followed service ids (the opponents of the user's
// challenges) and makes the chat's first connection. Lives from the first login on.
class FriendsManager : public engine::Component {
  public:
    void Start() override;
    void OnDestroy() override;
    void OnChallengesReceived(const std::vector<shared::ChallengeData>& challenges);

  private:
    engine::Event<void(const std::vector<shared::ChallengeData>&)>::Connection connection_;
};

}  // namespace online
