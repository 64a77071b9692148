#pragma once

#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"

namespace engine {
class Text;
}
namespace shared {
struct UserInfo;
}

namespace frontend {

// The profile block: name, e-mail and points of the logged-in user, refreshed when its object
// is shown, on every login and on every new user record.
class DisplayUserData : public engine::Component {
  public:
    engine::Text* text = nullptr;

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void Fill();

    static std::string ProfileText(const shared::UserInfo& user);

  private:
    engine::Event<void()>::Connection onLogin_;
    engine::Event<void()>::Connection onUserUpdate_;
};

}  // namespace frontend
