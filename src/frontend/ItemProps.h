#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// The number an items store gave to a bonus object.
class ItemProps : public engine::Component {
  public:
    int itemIndex = 0;
};

}  // namespace frontend
