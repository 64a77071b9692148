#include "platform/engine/core/Clock.h"

#include <algorithm>

namespace engine {

void Clock::BeginFrame(float unscaledDelta) {
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    unscaledTime_ += unscaledDelta;
    deltaTime_ = std::min(unscaledDelta, maximumDeltaTime_) * timeScale_;
    time_ += deltaTime_;
}

}  // namespace engine
