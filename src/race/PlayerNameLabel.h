#pragma once

#include <string>

#include "platform/engine/core/Component.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace race {

class BoatOwner;

// The floating name label over a networked boat.
class PlayerNameLabel : public engine::Component {
  public:
    // The font the application loads first, used when the scene gives none.
    static constexpr const char* kFirstLoadedFont = "LiberationSans";

    float CharacterSize = 0.0f;  // 0 keeps the text's own size
    std::string font;
    bool DisableOnOwnObjects = false;
    engine::GameObject* textGo = nullptr;
    engine::TextMesh* tm = nullptr;

    void Start() override;
    void Update() override;

    // The label for an owner: nickname in lower case (Unicode), else "player" + id.
    static std::string LabelFor(const std::string& nickName, int userId);

  private:
    const BoatOwner* owner_ = nullptr;
    bool labelled_ = false;
    std::string labelledNick_;
    int labelledId_ = 0;
};

}  // namespace race
