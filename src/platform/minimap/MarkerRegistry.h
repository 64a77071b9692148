#pragma once

#include <vector>

namespace engine {
class Game;
}

namespace minimap {

class MinimapMarker;

// The markers a minimap draws: the enabled markers of active objects, in creation order. Each
// marker joins when it is enabled and leaves when it is disabled or destroyed, so a map's
// refresh never walks the hidden ones (a trail's spares, a ghost's markers not reached yet).
class MarkerRegistry {
  public:
    explicit MarkerRegistry(engine::Game&) {}

    void Add(MinimapMarker& marker);
    void Remove(MinimapMarker& marker);
    const std::vector<MinimapMarker*>& shown() const { return shown_; }

  private:
    std::vector<MinimapMarker*> shown_;
};

}  // namespace minimap
