#pragma once

#include <cstdint>

#include "platform/engine/core/Component.h"

namespace frontend {

// The sound switch: sits on a toggle whose ticked state means muted, keeps the preference
// "audio" and sets the global volume on every scene load.
class ToggleAudio : public engine::Component {
  public:
    void Awake() override;
    void OnDestroy() override;

    // Bound to the toggle's value change; isOn means muted.
    void Toggle(bool isOn);
    // The global volume from the stored switch.
    void ApplySound();

  private:
    std::uint64_t sceneLoadedId_ = 0;
};

}  // namespace frontend
