#pragma once

#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Handle.h"

namespace engine {
class Collider2D;
}  // namespace engine

namespace frontend {

// The template's pause-screen way home: its sprite shows only while the game is paused, and
// then a press on a "button-submarine" object restores the time scale, shows the wait and
// loads "StartScreen".
class BackToMenu : public engine::Component {
  public:
    // Below this time scale the game counts as paused.
    static constexpr float kPausedBelow = 0.0002f;
    // How far in front of the main camera a press is looked for.
    static constexpr float kPressDepth = 5.0f;

    void Start() override;
    void Update() override;

  private:
    bool PressedOnButton();

    engine::Handle sprite_;
    std::vector<engine::Collider2D*> hits_;  // kept between presses
};

}  // namespace frontend
