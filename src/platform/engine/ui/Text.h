#pragma once

#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"

namespace engine {

// A UI text element: what it shows and how.
class Text : public Component {
  public:
    std::string text;
    Color color = Color::Black();
    int fontSize = 14;
};

}  // namespace engine
