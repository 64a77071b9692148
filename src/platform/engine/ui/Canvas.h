#pragma once

#include "platform/engine/core/Component.h"

namespace engine {

// The root of a user interface drawn over the screen. Canvases with a higher sortingOrder
// are on top; within a canvas later siblings and children are on top.
class Canvas : public Component {
  public:
    int sortingOrder = 0;

    // Screen pixels per canvas unit: from a CanvasScaler on the same object, else 1.
    float scaleFactor() const;

    void OnEnable() override;
};

}  // namespace engine
