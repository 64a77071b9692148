#pragma once

#include "platform/engine/core/Component.h"
#include "shared/Lang.h"

namespace frontend {

// A text set once, when it starts, from the vocabulary in the language then chosen.
class SetMultilanguageText : public engine::Component {
  public:
    shared::Lang::words word = shared::Lang::words::user;
    bool uppercase = false;

    void Start() override;
};

}  // namespace frontend
