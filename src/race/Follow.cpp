#include "race/Follow.h"

#include "platform/engine/core/Transform.h"

namespace race {

void Follow::Update() {
    if (toFollow) transform().SetPosition(toFollow->position() + offset);
}

}  // namespace race
