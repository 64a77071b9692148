#include "platform/minimap/MinimapMarker.h"

#include "platform/engine/core/Game.h"
#include "platform/minimap/MarkerRegistry.h"

namespace minimap {

void MinimapMarker::OnEnable() {
    game().Service<MarkerRegistry>().Add(*this);
}

void MinimapMarker::OnDisable() {
    if (auto* registry = game().FindService<MarkerRegistry>()) registry->Remove(*this);
}

}  // namespace minimap
