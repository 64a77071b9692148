/*
 * Moves the rigid bodies each fixed step and reports when trigger contacts begin and end. Step
 * compares the pairs touching now with those kept in contacts_ and sends enter or exit only for
 * the differences. Callbacks run in the middle of this and may call Add or Remove, so contacts_ is
 * updated before each callback and pairs are checked again before use. Colliders register
 * themselves, and the pointers kept here do not own them.
 */
#include "platform/engine/physics/Physics.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/core/Game.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/ColliderShape.h"
#include "platform/engine/physics/Rigidbody.h"

namespace engine {

Physics::Physics(Game& game) : game_(game) {
    // The callback holds this, so the destructor must remove the system before the object goes
    // away.
    system_ = game_.AddSystem(Phase::FixedStep, [this] { Step(); });
}

Physics::~Physics() {
    game_.RemoveSystem(system_);
}

void Physics::Add(Collider& c) {
    // Adding a collider twice keeps one entry; a second would make it pair with itself.
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end())
        colliders_.push_back(&c);
}

void Physics::Remove(Collider& c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
    std::vector<Contact> ended;
    for (const Contact& k : contacts_) {
        if (k.a == &c || k.b == &c) ended.push_back(k);
    }
    if (ended.empty()) return;
    // The contacts leave the list before exits are sent, so a callback that removes another
    // collider cannot end the same contact again. The copies in ended keep the loop valid
    // meanwhile.
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                   [&](const Contact& k) { return k.a == &c || k.b == &c; }),
                    contacts_.end());
    // Both colliders are still alive here: the removed one is being disabled or destroyed.
    for (const Contact& k : ended) SendExit(*k.a, *k.b);
}

bool Physics::Eligible(const Live& a, const Live& b) {
    if (!(a.collider->isTrigger || b.collider->isTrigger)) return false;
    // At least one side needs a body: two triggers without one do not report each other.
    if (!a.body && !b.body) return false;
    return a.body != b.body;  // parts of one body do not touch each other
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius) const {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out);
    return out;
}

void Physics::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out) const {
    // Clearing keeps the vector's storage, so a caller can reuse it from query to query.
    out.clear();
    ColliderShape probe = ColliderShape::Sphere(center, radius);
    for (Collider* c : colliders_) {
        // Shapes are built from the current poses, so a query between steps sees objects where
        // they are now.
        if (c->isActiveAndEnabled() && Overlaps(probe, c->WorldShape())) out.push_back(c);
    }
}

std::vector<Collider*> Physics::OverlapSphereCurrent(const Vec3& center, float radius) {
    return Game::Current().Service<Physics>().OverlapSphere(center, radius);
}

void Physics::MoveBodies() {
    float dt = game_.clock().fixedDeltaTime();
    game_.ForEachObjectOfType<Rigidbody>([&](Rigidbody& body) {
        if (body.isKinematic) return;
        // Velocity changes before position: from rest with gravity -10 and dt 0.02, velocity
        // becomes -0.2 and the body moves -0.004 in this step.
        if (body.useGravity) body.velocity += gravity * dt;
        Transform& t = body.transform();
        t.SetPosition(t.position() + body.velocity * dt);
        if (body.angularVelocity != Vec3(0)) {
            // The turn is multiplied on the left, so it is about the world axes, not the body's
            // own.
            t.SetRotation(Quaternion::Euler(body.angularVelocity * dt) * t.rotation());
        }
    });
}

void Physics::FindContacts() {
    live_.clear();
    for (Collider* c : colliders_) {
        if (!c->isActiveAndEnabled()) continue;
        ColliderShape shape = c->WorldShape();
        live_.push_back({c, c->attachedRigidbody(), shape, BoundsOf(shape)});
    }
    // Indices are sorted rather than live_ itself, because its order is needed again for the
    // callbacks.
    sweep_.resize(live_.size());
    for (std::size_t i = 0; i < sweep_.size(); ++i) sweep_[i] = i;
    std::sort(sweep_.begin(), sweep_.end(), [&](std::size_t a, std::size_t b) {
        return live_[a].bounds.min.x < live_[b].bounds.min.x;
    });
    found_.clear();
    for (std::size_t k = 0; k < sweep_.size(); ++k) {
        const Live& a = live_[sweep_[k]];
        for (std::size_t m = k + 1; m < sweep_.size(); ++m) {
            const Live& b = live_[sweep_[m]];
            // Holds because b's run by rising min.x: if a ends at x = 3 and b starts at 4, all
            // later ones start at 4 or beyond.
            if (b.bounds.min.x > a.bounds.max.x) break;  // no later one reaches a either
            if (!a.bounds.Overlaps(b.bounds) || !Eligible(a, b)) continue;
            if (Overlaps(a.shape, b.shape)) {
                // The smaller index goes first: a sweep that meets 5 before 2 still stores (2, 5),
                // which the sort below relies on.
                found_.emplace_back(std::min(sweep_[k], sweep_[m]), std::max(sweep_[k], sweep_[m]));
            }
        }
    }
    // In the order a check of every pair would meet them, so callbacks keep their order.
    std::sort(found_.begin(), found_.end());
    now_.clear();
    for (auto [i, j] : found_) now_.push_back({live_[i].collider, live_[j].collider});
}

void Physics::Step() {
    // Bodies move first, so the contacts belong to this step's poses.
    MoveBodies();
    FindContacts();
    // A pair matches in either order, since a collider that was removed and added again moves to
    // the end of the list and can swap sides.
    auto same = [](const Contact& x, const Contact& y) {
        return (x.a == y.a && x.b == y.b) || (x.a == y.b && x.b == y.a);
    };
    // Compares addresses without reading the collider, so it can be asked about one that has gone.
    auto registered = [&](const Collider* c) {
        return std::find(colliders_.begin(), colliders_.end(), c) != colliders_.end();
    };

    // Ended pairs are gathered first, because exit callbacks may change contacts_ while it would
    // be walked.
    ended_.clear();
    for (const Contact& k : contacts_) {
        if (std::none_of(now_.begin(), now_.end(), [&](const Contact& n) { return same(n, k); })) {
            ended_.push_back(k);
        }
    }
    for (const Contact& k : ended_) {
        auto it = std::find_if(contacts_.begin(), contacts_.end(),
                               [&](const Contact& c) { return same(c, k); });
        if (it == contacts_.end()) continue;  // ended by a callback already
        // Erased before the exit is sent, so a callback that disables one of the two does not make
        // Remove send it again.
        contacts_.erase(it);
        SendExit(*k.a, *k.b);
    }
    // A callback may disable or destroy colliders: each new contact is checked again.
    for (const Contact& n : now_) {
        if (!registered(n.a) || !registered(n.b)) continue;
        // A pair already in the list is still touching, so it gets no second enter.
        if (std::any_of(contacts_.begin(), contacts_.end(),
                        [&](const Contact& c) { return same(c, n); }))
            continue;
        // Stored before the enter is sent: if a callback disables a collider, Remove finds the
        // contact and sends its exit.
        contacts_.push_back(n);
        SendEnter(*n.a, *n.b);
    }
}

void Physics::SendEnter(Collider& a, Collider& b) {
    Notify(a, b, true);
    Notify(b, a, true);
}

void Physics::SendExit(Collider& a, Collider& b) {
    Notify(a, b, false);
    Notify(b, a, false);
}

void Physics::Notify(Collider& self, Collider& other, bool enter) {
    GameObject* owners[2] = {&self.gameObject(), nullptr};
    // A collider on a child object also informs the object holding the body; when both are the
    // same object, it is told only once.
    if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != owners[0]) {
        owners[1] = &body->gameObject();
    }
    GameScope scope(game_);
    for (GameObject* o : owners) {
        if (!o) continue;
        // By index over the components present now: a receiver may add components (they
        // hear the next contact), and none leaves the list before the frame ends.
        const auto& components = o->components();
        // The count is taken before the loop, which leaves out components added by a receiver.
        const std::size_t n = components.size();
        for (std::size_t i = 0; i < n && i < components.size(); ++i) {
            Component* c = components[i].get();
            if (!c->isActiveAndEnabled()) continue;
            const char* what = enter ? "OnTriggerEnter" : "OnTriggerExit";
            // Caught for each component, so one failing receiver is logged and the rest still hear
            // of the contact.
            try {
                if (enter) {
                    c->OnTriggerEnter(other);
                } else {
                    c->OnTriggerExit(other);
                }
            } catch (const std::exception& e) {
                game_.log().Error(std::string(what) + " of " + o->name() + " failed: " + e.what());
            } catch (...) {
                game_.log().Error(std::string(what) + " of " + o->name() + " failed");
            }
        }
    }
}

}  // namespace engine
