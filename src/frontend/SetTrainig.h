#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// The menu's choice between a training and a regatta, made before the race scene loads.
class SetTrainig : public engine::Component {
  public:
    bool isTraining = true;

    // The argument is not read: the control's setting decides.
    void SetGlobal(bool value);
};

}  // namespace frontend
