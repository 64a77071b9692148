#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// The template's dazzle overlay, hidden by its animation's end.
class dazzle : public engine::Component {
  public:
    void stopDazzle() { gameObject().SetActive(false); }
};

}  // namespace frontend
