#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/math/Vector3.h"

namespace engine {

class Collider;
class Component;
class Game;
class GameObject;

// Physics of one game: moves rigid bodies and finds trigger contacts once per fixed step,
// after FixedUpdate. Created on first use (the first enabled collider or rigid body).
//
// A pair of enabled colliders on active objects is a trigger contact while they overlap,
// at least one of them is a trigger and at least one has a rigid body (kinematic or not);
// colliders of the same rigid body never touch each other. A new contact calls
// OnTriggerEnter and an ended one OnTriggerExit, with the other collider, on every enabled
// component of each collider's object and, when that differs, of its rigid body's object.
// Disabling or destroying a collider, or deactivating its object, ends its contacts at once.
class Physics {
  public:
    explicit Physics(Game& game);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    Vec3 gravity{0, -9.81f, 0};

    // Enabled colliders of active objects that overlap the sphere, in the order they were
    // enabled; triggers included.
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius) const;
    // The same query on the current game's physics.
    static std::vector<Collider*> OverlapSphereCurrent(const Vec3& center, float radius);

    // Pairs now in trigger contact (for tests and diagnostics).
    std::size_t contactCount() const { return contacts_.size(); }

    // Called by the colliders.
    void Add(Collider& c);
    void Remove(Collider& c);
    // Runs one fixed step: moves bodies, then reports contacts.
    void Step();

  private:
    struct Contact {
        Collider* a;
        Collider* b;
    };
    static bool Eligible(const Collider& a, const Collider& b);
    void SendEnter(Collider& a, Collider& b);
    void SendExit(Collider& a, Collider& b);
    void Notify(Collider& self, Collider& other, bool enter);
    void MoveBodies();

    Game& game_;
    std::uint64_t system_ = 0;
    std::vector<Collider*> colliders_;
    std::vector<Contact> contacts_;
};

}  // namespace engine
