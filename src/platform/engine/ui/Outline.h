#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

namespace engine {

// An outline drawn around the graphic of its object while the component is enabled.
class Outline : public Component {
  public:
    Color effectColor = Color::Black();
    Vec2 effectDistance{1.0f, -1.0f};
};

}  // namespace engine
