#pragma once

#include "platform/engine/core/Game.h"

namespace scenes {

// The "NetworkBoat" template of a real-time regatta: the race scene's boat with the
// synchronisation component, registered with the real-time service by the match manager.
engine::Prefab NetworkBoatTemplate();

}  // namespace scenes
