#pragma once

namespace engine {
class AudioSource;
class UIRect;
}  // namespace engine

#include "platform/engine/core/Component.h"

namespace frontend {

// A prototype that only takes its object's rectangle, joystick and audio source.
class Tes2 : public engine::Component {
  public:
    engine::UIRect* myGUITexture = nullptr;
    engine::Component* joyLeft = nullptr;
    engine::AudioSource* audioSource = nullptr;
    void Start() override;
};

}  // namespace frontend
