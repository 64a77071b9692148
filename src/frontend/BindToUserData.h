#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"

namespace engine {
class Text;
}
namespace shared {
struct UserInfo;
}

namespace frontend {

// A text that shows one field of the logged-in user: the field named like its object
// ("total_point", "sunglasses"). An object named after no field keeps its text.
class BindToUserData : public engine::Component {
  public:
    void Start() override;
    void OnDestroy() override;
    void Fill();

    // The field's value as text (decimal, "True"/"False", or the text), or nothing for a
    // name that is no field of the user record.
    static std::optional<std::string> FieldText(const shared::UserInfo& user,
                                                std::string_view field);

  private:
    engine::Text* text_ = nullptr;
    engine::Event<void()>::Connection onLogin_;
    engine::Event<void()>::Connection onUserUpdate_;
};

}  // namespace frontend
