#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/physics/ColliderShape.h"

namespace engine {

class Collider;
class Component;
class Rigidbody;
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
// A step looks up each collider's body once and pairs colliders by a sweep along x over
// their bounds, so its cost grows with the colliders and the close pairs, not with every pair;
// its buffers are kept from step to step.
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
    // The same into a buffer the caller keeps (cleared first): no allocation once it is large
    // enough.
    void OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out) const;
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
    // A collider taking part in this step, with its body and bounds.
    struct Live {
        Collider* collider;
        Rigidbody* body;
        ColliderShape shape;
        Bounds bounds;
    };
    static bool Eligible(const Live& a, const Live& b);
    void FindContacts();
    void SendEnter(Collider& a, Collider& b);
    void SendExit(Collider& a, Collider& b);
    void Notify(Collider& self, Collider& other, bool enter);
    void MoveBodies();

    Game& game_;
    std::uint64_t system_ = 0;
    std::vector<Collider*> colliders_;
    std::vector<Contact> contacts_;
    // Step buffers.
    std::vector<Live> live_;
    std::vector<std::size_t> sweep_;  // live_ by bounds.min.x
    std::vector<std::pair<std::size_t, std::size_t>> found_;
    std::vector<Contact> now_, ended_;
};

}  // namespace engine
