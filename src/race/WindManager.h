#pragma once

#include <optional>

#include "platform/engine/core/Component.h"
#include "shared/WindSchema.h"

namespace engine {
class Animator;
}

namespace race {

class RaceControlManager;

// The race scene's wind: holds the current strength and direction that every other race
// component reads, and plays a wind schema from the moment the race goes.
class WindManager : public engine::Component {
  public:
    static constexpr const char* kSchemaFolder = "WindSchemas";

    // Settings.
    engine::Animator* mapAnimator = nullptr;  // the minimap's wind indicator
    float startWindDirection = 0.0f;
    float minWindIntensity = 10.0f;
    float maxWindIntensity = 25.0f;
    bool isControlled = false;

    // Live state.
    float currentWindPower = 0.0f;
    // The heading the wind blows from, on the boats' yaw scale.
    float currentWindDirection = 0.0f;
    bool isTransitioning = false;
    bool controllingStarted = false;
    // Set by the ghost replay while it follows a first racer's track: the replay then writes
    // the current wind (that racer's recorded wind) and the schedule, which keeps its own
    // course, leaves it alone, so each frame has one writer of the wind.
    bool replayingWind = false;
    std::optional<shared::WindSchema> loadedSchema;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Called once by the race controller when the race goes: picks the schema and starts it.
    void StartRace();

    // A schema read from a random cached file of the current game's data folder, or none.
    static std::optional<shared::WindSchema> LoadRandomSchema();
    static float normalizeAngle(float x);

    // Seconds since the race went.
    float currentTime() const { return currentTime_; }
    int schemaIndex() const { return schemaIndex_; }

  private:
    int changePointCount() const;

    RaceControlManager* raceControl_ = nullptr;
    int schemaIndex_ = 0;
    float nextSchemaChangeTime_ = 0.0f;
    float transitionStartTime_ = 0.0f;
    float transitionEndTime_ = 0.0f;
    float startIntensity_ = 0.0f;
    float targetIntensity_ = 0.0f;
    float startDirection_ = 0.0f;
    float targetDirection_ = 0.0f;
    float startTime_ = 0.0f;
    float currentTime_ = 0.0f;
    bool going_ = false;
};

}  // namespace race
