#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// The template's gesture hints: one shown at a time for 6 seconds; the tap hint is hidden at
// its first removal and destroyed at the next.
class HelpManager : public engine::Component {
  public:
    static constexpr float kShownSeconds = 6.0f;

    engine::GameObject* swipeLeftObj = nullptr;
    engine::GameObject* swipeRightObj = nullptr;
    engine::GameObject* turnLeftObj = nullptr;
    engine::GameObject* turnRightObj = nullptr;
    engine::GameObject* holdObj = nullptr;
    engine::GameObject* swipeDownObj = nullptr;
    engine::GameObject* swipeUpObj = nullptr;
    engine::GameObject* tapHelp = nullptr;

    engine::GameObject* activeHelp = nullptr;
    float activationTime = 0.0f;
    int HelpDisplayedNumber = 0;

    void swipeLeft() { Gesture(swipeLeftObj, false); }
    void swipeRight() { Gesture(swipeRightObj, false); }
    void turnLeft() { Gesture(turnLeftObj, false); }
    void turnRight() { Gesture(turnRightObj, true); }
    void swipeDown() { Gesture(swipeDownObj, false); }
    void swipeUp() { Gesture(swipeUpObj, false); }
    void hold() { Gesture(holdObj, false); }
    void press();
    void Update() override;

  private:
    void Gesture(engine::GameObject* hint, bool alwaysRemoveTap);
    void RemoveTapHelp();
};

}  // namespace frontend
