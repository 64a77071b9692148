#pragma once

#include "platform/engine/core/Component.h"

namespace online {

// A development control: outside the editor its object destroys itself when it starts.
class ChatDisconnectButton : public engine::Component {
  public:
    // The game has no editor; a development scene sets this to keep the control.
    bool inEditor = false;
    void Start() override;
};

// The development control's action: ends the chat session.
class DisconnectInEditor : public engine::Component {
  public:
    void Disconnect();
};

}  // namespace online
