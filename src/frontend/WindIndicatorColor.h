#pragma once

namespace engine {
class Image;
}  // namespace engine

#include "platform/engine/core/Component.h"

namespace frontend {

// A placeholder of the template scenes.
class WindIndicatorColor : public engine::Component {
  public:
    engine::Image* img = nullptr;
};

}  // namespace frontend
