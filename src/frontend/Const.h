#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/Component.h"

namespace frontend {

// Stores the level titles as the preferences "Level<i>Name", "^" turned into line breaks.
class Const : public engine::Component {
  public:
    std::vector<std::string> levelName;
    void Awake() override;
};

}  // namespace frontend
