#pragma once

#include "platform/engine/core/Component.h"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

namespace race {

class RaceControlManager;

// The race screen's pause toggle; leaving the application always pauses the race. It lives on
// an object active from the scene's start, so it hears the application also before the
// pause panel shows.
class TogglePauseRace : public engine::Component {
  public:
    engine::GameObject* back = nullptr;  // the back button's object, shown while paused
    engine::Toggle* toggle = nullptr;
    RaceControlManager* raceControlManager = nullptr;

    void OnEnable() override;
    void OnApplicationFocus(bool) override { PauseOnLeaving(); }
    void OnApplicationPause(bool) override { PauseOnLeaving(); }

    void TogglePause(bool isOn);

  private:
    void PauseOnLeaving();
    // The pause panel was shown only so that a regatta paused on leaving can be resumed.
    bool shownToResume_ = false;
};

}  // namespace race
