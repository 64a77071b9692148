#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"

namespace engine {
class GameObject;
class InputField;
}  // namespace engine

namespace online {

// A leftover name picker: the player picks a lower-case chat name, then the chat panel opens.
class MyNamePickGui : public engine::Component {
  public:
    static constexpr const char* kUserNameKey = "NamePickUserName";
    static constexpr const char* kDashboardSetting = "chat.dashboard_url";

    engine::InputField* idInput = nullptr;
    engine::GameObject* chatPanel = nullptr;

    void Start() override;
    void OnDestroy() override;
    void StartChat();
    // Return at the end of editing starts the chat.
    void EndEditOnEnter();
    // The chat provider's web dashboard (its address is a setting); the address is logged.
    void OpenDashboard();

  private:
    engine::Event<void(const std::string&)>::Connection endEdit_;
};

}  // namespace online
