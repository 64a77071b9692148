#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// The clans stub's loader: only in online mode, and once the chat has joined its channels
// (6 seconds at most).
class LoadClanScene : public engine::Component {
  public:
    static constexpr const char* kClansScene = "clans";
    static constexpr float kWaitSeconds = 6.0f;

    engine::GameObject* waitAlert = nullptr;
    bool loadRequest = false;
    float requestTime = 0.0f;

    void LoadScene();
    void Update() override;
};

}  // namespace frontend
