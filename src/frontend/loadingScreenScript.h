#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/core/Component.h"

namespace frontend {

// The loading overlay that covers a scene change: it survives the load and goes away once
// another scene is active and at least duration seconds have passed. The seconds are counted
// on the unscaled clock, so a scene left with the game time stopped (a paused race) does not
// keep the overlay up for ever.
class loadingScreenScript : public engine::Component {
  public:
    float duration = 1.0f;

    float startTime = 0.0f;
    std::string actual;
    bool sceneLoaded = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    std::uint64_t sceneLoadedId_ = 0;
};

}  // namespace frontend
