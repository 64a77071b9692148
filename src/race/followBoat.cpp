/*
 * Places its object 1 up and 5 along z from the boat, whatever the boat's heading.
 */
#include "race/followBoat.h"

#include "platform/engine/core/Transform.h"

namespace race {

void followBoat::Update() {
    if (objectBoat)
        transform().SetPosition(objectBoat->position() + engine::Vec3(0.0f, 1.0f, 5.0f));
}

}  // namespace race
