#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"

namespace engine {
class Text;
}

namespace frontend {

// The single-player / online switch. It shows the state of the last login or logout (kept in
// the preference "online mode"), not whether the player is logged in right now.
class OnllineToggle : public engine::Component {
  public:
    static constexpr const char* kOnlineModeKey = "online mode";

    // [0] the label while offline, [1] the label while online.
    std::vector<std::string> writing{"OFFLINE", "ONLINE"};
    engine::GameObject* loginPanel = nullptr;
    engine::GameObject* logoutPanel = nullptr;
    int isOnline = 0;

    void Start() override;
    void OnDestroy() override;

    void toggle();
    void restoreWriting();
    void setToggle(int value);
    void LogOut();

  private:
    engine::Text* label() const;
    void ShowLabel();
    void onLogin();
    void onLogout();
    engine::Event<void()>::Connection onLogin_;
    engine::Event<void()>::Connection onLogout_;
};

}  // namespace frontend
