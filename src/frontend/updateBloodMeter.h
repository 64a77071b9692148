#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace frontend {

class GameStatus;

// The template game's blood meter (the object "bloodMeter"): its height follows the blood of
// the game's state, tinted while it rises or falls and easing back to the normal colour; a
// full meter shows the vitro button and its swipe-down hint.
class updateBloodMeter : public engine::Component {
  public:
    engine::Color normal = engine::Color::White();
    engine::Color loosing{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color gaining{0.0f, 1.0f, 0.0f, 1.0f};
    engine::GameObject* vitroButton = nullptr;

    void Start() override;
    void Update() override;

  private:
    GameStatus* status_ = nullptr;
    engine::GameObject* meter_ = nullptr;
    engine::Image* image_ = nullptr;
    float previous_ = 0.0f;
};

}  // namespace frontend
