#pragma once

#include <vector>

#include "platform/engine/core/Component.h"

namespace frontend {

// Numbers the scene's bonus objects ("bonus", then "magnet", "shield" and "speedUp") from
// id on.
class ItemsStorage : public engine::Component {
  public:
    int id = 0;
    std::vector<engine::GameObject*> bonus;
    void Start() override;
};

}  // namespace frontend
