#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/Component.h"

namespace frontend {

// The older sound button: the stored integer "audio" (1 on, 0 off) drives the volume and
// its sprite.
class audioOnOff : public engine::Component {
  public:
    // [0] off, [1] on.
    std::vector<std::string> audio{"audio-off", "audio-on"};

    void Start() override;
    void toggleAudio();

  private:
    void Show(int value);
};

}  // namespace frontend
