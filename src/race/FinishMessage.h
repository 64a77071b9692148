#pragma once

#include <string>

#include "platform/engine/core/Component.h"

namespace engine {
class Text;
}

namespace race {

class RaceControlManager;

// The finish line of text: the race time, or the time-out, filled when it is shown.
class FinishMessage : public engine::Component {
  public:
    engine::Text* text = nullptr;
    RaceControlManager* raceControlManager = nullptr;

    void OnEnable() override;

    // The text for a race time against a limit.
    static std::string Compose(float actualTime, int maxSeconds);
};

}  // namespace race
