#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// The clans stub's invitation: only a clan member may invite.
class InviteButton : public engine::Component {
  public:
    engine::GameObject* InviteDialog = nullptr;
    void Start() override;
    void InviteFriend();
};

}  // namespace frontend
