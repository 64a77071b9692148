/*
 * Moves the material's _QOffset round a circle of radius 5.
 */
#include "race/changeDeformation.h"

#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/media/Renderer.h"

namespace race {

void changeDeformation::Update() {
    if (auto* renderer = GetComponent<engine::Renderer>()) {
        // At speed 1 a frame adds 0.08 radians, so a full turn takes about 79 frames, whatever the
        // frame rate.
        const float a = speed * static_cast<float>(i) * 8.0f * 0.01f;
        renderer->material().SetVector("_QOffset",
                                       {5.0f * std::sin(a), 5.0f * std::cos(a), 0.0f, 0.0f});
    }
    ++i;
}

}  // namespace race
