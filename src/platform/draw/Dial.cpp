/*
 * Turns the object each late update; without a callback its rotation stays.
 */
#include "platform/draw/Dial.h"

#include "platform/engine/core/Transform.h"

namespace draw {

void Dial::LateUpdate() {
    if (angle) transform().SetLocalEulerAngles({0.0f, 0.0f, angle()});
}

}  // namespace draw
