/*
 * Runs a play clock for particle settings; Play resumes a paused system without resetting that
 * clock.
 */
#include "platform/engine/media/ParticleSystem.h"

#include "platform/engine/core/Game.h"

namespace engine {

void ParticleSystem::Play() {
    if (paused_) {
        paused_ = false;
        return;
    }
    if (!playing_) {
        playing_ = true;
        time_ = 0.0f;
    }
}

void ParticleSystem::Stop() {
    playing_ = false;
    paused_ = false;
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play();
}

void ParticleSystem::Update() {
    if (!playing_ || paused_) return;
    // The speed scales the clock: a duration of 5 at speed 2 ends after 2.5 s of game time.
    time_ += game().clock().deltaTime() * main.simulationSpeed;
    if (!main.loop && time_ >= main.duration) Stop();
}

}  // namespace engine
