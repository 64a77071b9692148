#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// Keeps the whole reference screen of its canvas's scaler in view on any window shape: the
// canvas matches the screen's height on screens as wide as the reference or wider (the sides
// gain room), and its width on narrower ones (4:3: the top and bottom gain room), so nothing
// laid out on the reference screen falls off the sides.
class ScreenShapeScaler : public engine::Component {
  public:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit();
};

}  // namespace frontend
