#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/core/Component.h"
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
    std::uint64_t handler_ = 0;
    bool subscribed_ = false;
};

}  // namespace online
