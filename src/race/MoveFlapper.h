#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace race {

// An animated figure that walks from its start point to its stop point when enabled, and back
// when an object tagged "Player" enters its trigger.
class MoveFlapper : public engine::Component {
  public:
    enum Status : int { Waiting = 0, Walking = 1, AtStop = 2, WalkingBack = 3, Back = 4 };
    static constexpr float kCrossFade = 0.3f;

    // Settings.
    bool test = false;
    float speed = 1.0f;
    engine::GameObject* start = nullptr;
    engine::GameObject* stop = nullptr;

    // State.
    int status = Waiting;
    float perc = 0.0f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Control actions.
    void EnableFlapper();
    void GoBack();

  private:
    void CrossFade(const char* state);
    void Walk(const engine::Vec3& from, const engine::Vec3& to, int arrivedStatus);

    engine::Vec3 backFrom_{0};
};

}  // namespace race
