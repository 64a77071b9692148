#pragma once

#include <string>

#include "platform/engine/core/Component.h"

namespace frontend {

// The template game's state, found by others through the object "GameStatusObj".
class GameStatus : public engine::Component {
  public:
    std::string username;
    float blood = 0.0f;
    float startBlood = 1.0f;
    float maxBlood = 1.0f;
    float minBloodToPlay = 0.0f;
    float minBossDistance = 0.0f;
    float defaultTimeScale = 1.0f;
    int bonus = 0;
    int totalBonusInThisLevel = 0;
    int levelNumber = 0;
    engine::GameObject* wait = nullptr;
    int countDownDuration = 0;
    int freeLevels = 0;
    int newPlayerRefills = 0;
    float owlTime = 0.0f;
    bool richMode = false;
    bool shieldedMode = false;
    bool eclipseMode = false;

    void Start() override;
    // Nothing of this engine's assets can be freed: only the overlay is shown.
    void showWait();
    void hideWait();
};

}  // namespace frontend
