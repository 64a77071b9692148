#include "race/SmartSailingNPC.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Game.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quaternion.h"
#include "race/RaceControlManager.h"
#include "race/WindManager.h"

namespace race {

using engine::Mathf;
using engine::Vec3;
using engine::Vector3;

namespace {

constexpr const char* kPlayerTag = "BoatCollider";

// Into -180..180, keeping the sign of the shorter turn.
float SignedFold(float d) {
    d -= 360.0f * std::floor(d / 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

}  // namespace

float SmartSailingNPC::normalizeAngle(float angle) {
    float r = std::fmod(angle, 360.0f);
    if (r < 0.0f) r += 360.0f;
    return r;
}

float SmartSailingNPC::FoldedDifference(float a, float b) {
    return std::fabs(SignedFold(a - b));
}

float SmartSailingNPC::AngleFactor(float a) {
    if (a < 35.0f) return 0.0f;
    if (a <= 150.0f) return 0.3f + 0.9f * std::min((a - 35.0f) / 55.0f, 1.0f);
    return 0.6f;
}

float SmartSailingNPC::WindFactor(float intensity) {
    if (intensity < 5.0f) return 0.7f;
    return 0.7f + 0.3f * std::min((intensity - 5.0f) / 20.0f, 1.0f);
}

float SmartSailingNPC::yaw() const {
    return transform().eulerAngles().y;
}

float SmartSailingNPC::Noise(float a, float b) {
    return game().random().Range(a, b) * (1.0f - skillLevel);
}

void SmartSailingNPC::ApplyPenalty(float duration) {
    penalized = true;
    penaltyEndTime_ = game().clock().time() + duration;
}

void SmartSailingNPC::Start() {
    auto& random = game().random();
    const float now = game().clock().time();
    onStarboardTack_ = random.value() > 0.5f;
    wind_ = game().FindObjectOfType<WindManager>();
    raceControl_ = game().FindObjectOfType<RaceControlManager>();
    if (!player) {
        if (auto* boat = game().FindWithTag(kPlayerTag)) player = &boat->transform();
    }
    actualTackInterval_ = tackInterval + Noise(-2.0f, 2.0f);
    lastTackTime_ = now;
    if (raceControl_ && raceControl_->raceStarted) {
        raceStarted_ = true;
        raceStartTime_ = now;
        if (player) lastPlayerPosition_ = player->position();
    }
    if (currentWaypointIndex >= 0 && currentWaypointIndex < static_cast<int>(waypoints.size())) {
        target = waypoints[static_cast<std::size_t>(currentWaypointIndex)];
    }
    if (wind_) {
        perceivedWindDirection_ = lastRealWindDirection_ = wind_->currentWindDirection;
        perceivedWindIntensity_ = lastRealWindIntensity_ = wind_->currentWindPower;
        wasWindTransitioning_ = wind_->isTransitioning;
    }
}

void SmartSailingNPC::Update() {
    const float now = game().clock().time();
    const float dt = game().clock().deltaTime();

    if (!raceStarted_) {
        if (!raceControl_ || !raceControl_->raceStarted) return;
        raceStarted_ = true;
        raceStartTime_ = now;
        if (player) lastPlayerPosition_ = player->position();
        lastTackTime_ = now + Noise(-1.0f, 1.0f);
        return;
    }

    if (penalized) {
        if (now > penaltyEndTime_) {
            penalized = false;
        } else {
            isAvoidingCollision_ = false;
            return;
        }
    }

    if (!player || !wind_ || waypoints.empty()) return;

    UpdateWindPerception();

    const Vec3 playerPosition = player->position();
    // A paused frame has no duration: keep the last estimate rather than divide by zero.
    if (dt > 0.0f) playerVelocity_ = (playerPosition - lastPlayerPosition_) / dt;
    lastPlayerPosition_ = playerPosition;

    if (now - raceStartTime_ > initialGracePeriod) TriggerAvoidance(now);

    if (isAvoidingCollision_) {
        if (now > collisionAvoidanceEndTime_) {
            isAvoidingCollision_ = false;
        } else {
            // Full speed for the first 1.5 s, then down to 70 % at the end.
            const float p = Mathf::Clamp01((now - (collisionAvoidanceEndTime_ - 2.0f)) / 2.0f);
            currentSpeed = avoidanceStartSpeed_ * (1.0f - 0.3f * p);
            RotateToHeading(avoidanceHeading_);
            Move();
            return;
        }
    }

    SteerForWaypoint(now);
}

bool SmartSailingNPC::TriggerAvoidance(float now) {
    const Vec3 toPlayer = player->position() - transform().position();
    if (Vector3::Magnitude(toPlayer) >= kAvoidRange) return false;
    if (Vector3::Angle(transform().forward(), toPlayer) >= kAvoidCone) return false;
    const float approach =
        -Vector3::Dot(Vector3::Normalize(playerVelocity_), Vector3::Normalize(toPlayer));
    if (approach <= 0.5f) return false;
    if (isAvoidingCollision_ || now <= nextCollisionCheckTime_) return false;

    isAvoidingCollision_ = true;
    avoidanceStartSpeed_ = currentSpeed;
    const float turn = game().random().value() > 0.5f ? kAvoidTurn : -kAvoidTurn;
    avoidanceHeading_ = normalizeAngle(yaw() + turn);
    collisionAvoidanceEndTime_ = now + kAvoidSeconds;
    nextCollisionCheckTime_ = now + kAvoidPause;
    return true;
}

float SmartSailingNPC::HeadingTo(const engine::Transform& t) const {
    const Vec3 d = t.position() - transform().position();
    if (d.x == 0.0f && d.z == 0.0f) return 0.0f;
    return normalizeAngle(std::atan2(d.x, d.z) * Mathf::Rad2Deg);
}

SmartSailingNPC::SailingState SmartSailingNPC::StateFor(float heading) const {
    return FoldedDifference(heading, perceivedWindDirection_) < kBeatAngle ? SailingState::Bolina
                                                                           : SailingState::Lasco;
}

void SmartSailingNPC::SteerForWaypoint(float now) {
    const int count = static_cast<int>(waypoints.size());
    if (currentWaypointIndex < count && !target) return;

    const bool atEnd = currentWaypointIndex >= count - 1;
    if (target) distanceToTarget = Vector3::Distance(transform().position(), target->position());

    if (currentWaypointIndex >= count || distanceToTarget < arrivalDistance) {
        // Reached: this frame the boat does not move.
        if (atEnd) {
            state = SailingState::Arrivo;
            if (!hasFinished_) {
                hasFinished_ = true;
                finishTime_ = now + kRemoveAfter;
            } else if (now > finishTime_) {
                game().Destroy(gameObject());
            }
            return;
        }
        if (currentWaypointIndex == count - 2 && raceControl_) raceControl_->NotifyNPCArrived();
        ++currentWaypointIndex;
        target = waypoints[static_cast<std::size_t>(currentWaypointIndex)];
        if (target) {
            distanceToTarget = Vector3::Distance(transform().position(), target->position());
            state = StateFor(HeadingTo(*target));
        }
        return;
    }

    const float targetHeading = HeadingTo(*target);
    state = StateFor(targetHeading);
    if (state == SailingState::Bolina) {
        if (now - lastTackTime_ > actualTackInterval_) {
            onStarboardTack_ = !onStarboardTack_;
            lastTackTime_ = now + Noise(-1.0f, 1.0f);
            actualTackInterval_ = tackInterval + Noise(-2.0f, 2.0f);
        }
        const float side = onStarboardTack_ ? tackAngle : -tackAngle;
        RotateToHeading(normalizeAngle(perceivedWindDirection_ + side + Noise(-10.0f, 10.0f)));
    } else {
        RotateToHeading(targetHeading);
    }
    UpdateSpeed();
    Move();
}

void SmartSailingNPC::UpdateSpeed() {
    const float a = FoldedDifference(perceivedWindDirection_, turnedYaw_);
    const float factor = AngleFactor(a) * WindFactor(perceivedWindIntensity_) + Noise(-0.1f, 0.1f);
    currentSpeed = baseSpeed * Mathf::Clamp01(factor);
}

void SmartSailingNPC::Move() {
    transform().Translate(Vector3::forward * (currentSpeed * game().clock().deltaTime()));
    UpdateSail();
}

void SmartSailingNPC::RotateToHeading(float targetHeading) {
    transform().SetRotation(engine::Quaternion::Slerp(
        transform().rotation(), engine::Quaternion::Euler(0.0f, targetHeading, 0.0f),
        rotationSpeed * game().clock().deltaTime()));
    // Read once: the speed and the sail of this frame both go by the yaw after the turn, and
    // the move along the heading does not change it.
    turnedYaw_ = yaw();
}

void SmartSailingNPC::UpdateSail() {
    if (!sail) return;
    const float r = SignedFold(perceivedWindDirection_ - turnedYaw_);
    const float swing = maxSailAngle * std::min(std::fabs(r) / 180.0f, 1.0f);
    sail->localRotation =
        engine::Quaternion::Euler(0.0f, r > 0.0f ? 180.0f + swing : 180.0f - swing, 0.0f);
}

void SmartSailingNPC::UpdateWindPerception() {
    auto& random = game().random();
    const float now = game().clock().time();
    const float dt = game().clock().deltaTime();
    const bool transitioning = wind_->isTransitioning;
    const float direction = wind_->currentWindDirection;
    const float power = wind_->currentWindPower;

    if (transitioning && !wasWindTransitioning_ && !hasDetectedTransition_) {
        if (random.value() <= windAwareness) {
            hasDetectedTransition_ = true;
            const float delay =
                windReactionDelay * (2.0f - skillLevel) +
                random.Range(-windReactionVariance, windReactionVariance) * (2.0f - skillLevel);
            transitionStartReactionTime_ = now + delay;
            engine::Debug::Log(
                fmt::format("NPC ha rilevato cambio vento, reagirà tra {} secondi", delay));
        }
    }
    if (!transitioning && wasWindTransitioning_) {
        hasDetectedTransition_ = false;
        lastRealWindDirection_ = direction;
        lastRealWindIntensity_ = power;
    }

    auto follow = [&](float fraction) {
        perceivedWindDirection_ += SignedFold(direction - perceivedWindDirection_) * fraction;
        perceivedWindIntensity_ += (power - perceivedWindIntensity_) * fraction;
    };
    if (hasDetectedTransition_) {
        if (now >= transitionStartReactionTime_) {
            follow(std::min(dt * (0.2f + 0.8f * skillLevel), 1.0f));
        }
    } else if (transitioning) {
        perceivedWindDirection_ += random.Range(-2.0f, 2.0f) * (1.0f - skillLevel) * dt;
        perceivedWindIntensity_ = Mathf::Clamp(
            perceivedWindIntensity_ + random.Range(-0.5f, 0.5f) * (1.0f - skillLevel) * dt, 5.0f,
            30.0f);
    } else {
        follow(std::min(0.1f * dt, 1.0f));
    }
    wasWindTransitioning_ = transitioning;
}

}  // namespace race
