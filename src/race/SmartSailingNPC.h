#pragma once

#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace race {

class RaceControlManager;
class WindManager;

// A computer-steered boat of a training: waits for the start, then sails its waypoints,
// straight when it can and in tacks when the next waypoint lies within 50 degrees of the wind
// it perceives (late and imperfectly), swerves from the player's boat coming at it, stops for
// a penalty, reports its arrival and removes itself 500 s after reaching the last waypoint.
class SmartSailingNPC : public engine::Component {
  public:
    // Stored as an integer; no other component reads it.
    enum class SailingState : int { Bolina = 0, Lasco = 1, Virata = 2, Arrivo = 3 };

    static constexpr float kBeatAngle = 50.0f;
    static constexpr float kAvoidRange = 15.0f;
    static constexpr float kAvoidCone = 45.0f;
    static constexpr float kAvoidTurn = 60.0f;
    static constexpr float kAvoidSeconds = 3.5f;
    static constexpr float kAvoidPause = 5.0f;
    static constexpr float kRemoveAfter = 500.0f;

    // Settings.
    std::vector<engine::Transform*> waypoints;
    float arrivalDistance = 3.0f;
    float baseSpeed = 13.0f;
    float tackAngle = 42.0f;
    float rotationSpeed = 2.0f;
    float tackInterval = 8.0f;
    engine::Transform* sail = nullptr;
    float maxSailAngle = 70.0f;
    float skillLevel = 1.0f;
    float initialGracePeriod = 5.0f;
    engine::Transform* player = nullptr;
    float windReactionDelay = 5.0f;
    float windReactionVariance = 4.0f;
    float windAwareness = 0.8f;

    // State.
    float distanceToTarget = 0.0f;
    int currentWaypointIndex = 0;
    SailingState state = SailingState::Lasco;
    float currentSpeed = 0.0f;
    bool penalized = false;
    engine::Transform* target = nullptr;

    void Start() override;
    void Update() override;

    // Stops the boat for duration seconds of game time.
    void ApplyPenalty(float duration);

    // Remainder of the division by 360, plus 360 when negative.
    static float normalizeAngle(float angle);
    // |a - b| folded into 0..180.
    static float FoldedDifference(float a, float b);
    // Speed factor before noise: the angle to the perceived wind against its strength.
    static float AngleFactor(float angleToWind);
    static float WindFactor(float intensity);

    // Read-outs of the internal state.
    bool hasFinished() const { return hasFinished_; }
    float finishTime() const { return finishTime_; }
    bool onStarboardTack() const { return onStarboardTack_; }
    float lastTackTime() const { return lastTackTime_; }
    float actualTackInterval() const { return actualTackInterval_; }
    bool raceStarted() const { return raceStarted_; }
    float raceStartTime() const { return raceStartTime_; }
    bool isAvoidingCollision() const { return isAvoidingCollision_; }
    float collisionAvoidanceEndTime() const { return collisionAvoidanceEndTime_; }
    float avoidanceHeading() const { return avoidanceHeading_; }
    float nextCollisionCheckTime() const { return nextCollisionCheckTime_; }
    float avoidanceStartSpeed() const { return avoidanceStartSpeed_; }
    engine::Vec3 playerVelocity() const { return playerVelocity_; }
    float penaltyEndTime() const { return penaltyEndTime_; }
    float perceivedWindDirection() const { return perceivedWindDirection_; }
    float perceivedWindIntensity() const { return perceivedWindIntensity_; }
    bool hasDetectedTransition() const { return hasDetectedTransition_; }
    float transitionStartReactionTime() const { return transitionStartReactionTime_; }
    float yaw() const;

  private:
    float turnedYaw_ = 0.0f;  // the yaw after this frame's turn
    void UpdateWindPerception();
    void RotateToHeading(float targetHeading);
    void UpdateSail();
    bool TriggerAvoidance(float now);
    void SteerForWaypoint(float now);
    void UpdateSpeed();
    void Move();
    SailingState StateFor(float heading) const;
    float HeadingTo(const engine::Transform& t) const;
    float Noise(float a, float b);

    WindManager* wind_ = nullptr;
    RaceControlManager* raceControl_ = nullptr;
    bool hasFinished_ = false;
    float finishTime_ = 0.0f;
    bool onStarboardTack_ = true;
    float lastTackTime_ = 0.0f;
    float actualTackInterval_ = 0.0f;
    bool raceStarted_ = false;
    float raceStartTime_ = 0.0f;
    bool isAvoidingCollision_ = false;
    float collisionAvoidanceEndTime_ = 0.0f;
    float avoidanceHeading_ = 0.0f;
    float nextCollisionCheckTime_ = 0.0f;
    float avoidanceStartSpeed_ = 0.0f;
    engine::Vec3 lastPlayerPosition_{0};
    engine::Vec3 playerVelocity_{0};
    float penaltyEndTime_ = 0.0f;
    float perceivedWindDirection_ = 0.0f;
    float perceivedWindIntensity_ = 0.0f;
    float lastRealWindDirection_ = 0.0f;
    float lastRealWindIntensity_ = 0.0f;
    bool wasWindTransitioning_ = false;
    float transitionStartReactionTime_ = 0.0f;
    bool hasDetectedTransition_ = false;
};

}  // namespace race
