#pragma once

#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"

namespace engine {

// A picture in a user-interface rectangle; an enabled image with raycastTarget makes its
// rectangle catch pointers.
class Image : public Component {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    Color color = Color::White();
    std::string sprite;
    Type type = Type::Simple;
    bool raycastTarget = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);  // clamped to 0..1

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
