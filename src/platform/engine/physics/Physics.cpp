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
    system_ = game_.AddSystem(Phase::FixedStep, [this] { Step(); });
}

Physics::~Physics() {
    game_.RemoveSystem(system_);
}

void Physics::Add(Collider& c) {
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
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                   [&](const Contact& k) { return k.a == &c || k.b == &c; }),
                    contacts_.end());
    // Both colliders are still alive here: the removed one is being disabled or destroyed.
    for (const Contact& k : ended) SendExit(*k.a, *k.b);
}

bool Physics::Eligible(const Collider& a, const Collider& b) {
    if (&a == &b || !(a.isTrigger || b.isTrigger)) return false;
    Rigidbody* ra = a.attachedRigidbody();
    Rigidbody* rb = b.attachedRigidbody();
    if (!ra && !rb) return false;
    return ra != rb;  // parts of one body do not touch each other
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius) const {
    std::vector<Collider*> out;
    ColliderShape probe = ColliderShape::Sphere(center, radius);
    for (Collider* c : colliders_) {
        if (c->isActiveAndEnabled() && Overlaps(probe, c->WorldShape())) out.push_back(c);
    }
    return out;
}

std::vector<Collider*> Physics::OverlapSphereCurrent(const Vec3& center, float radius) {
    return Game::Current().Service<Physics>().OverlapSphere(center, radius);
}

void Physics::MoveBodies() {
    float dt = game_.clock().fixedDeltaTime();
    for (Rigidbody* body : game_.FindObjectsOfType<Rigidbody>()) {
        if (body->isKinematic) continue;
        if (body->useGravity) body->velocity += gravity * dt;
        Transform& t = body->transform();
        t.SetPosition(t.position() + body->velocity * dt);
        if (body->angularVelocity != Vec3(0)) {
            t.SetRotation(Quaternion::Euler(body->angularVelocity * dt) * t.rotation());
        }
    }
}

void Physics::Step() {
    MoveBodies();

    std::vector<Collider*> live;
    std::vector<ColliderShape> shapes;
    for (Collider* c : colliders_) {
        if (!c->isActiveAndEnabled()) continue;
        live.push_back(c);
        shapes.push_back(c->WorldShape());
    }
    std::vector<Contact> now;
    for (std::size_t i = 0; i < live.size(); ++i) {
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            if (Eligible(*live[i], *live[j]) && Overlaps(shapes[i], shapes[j])) {
                now.push_back({live[i], live[j]});
            }
        }
    }
    auto same = [](const Contact& x, const Contact& y) {
        return (x.a == y.a && x.b == y.b) || (x.a == y.b && x.b == y.a);
    };
    auto registered = [&](const Collider* c) {
        return std::find(colliders_.begin(), colliders_.end(), c) != colliders_.end();
    };

    std::vector<Contact> ended;
    for (const Contact& k : contacts_) {
        if (std::none_of(now.begin(), now.end(), [&](const Contact& n) { return same(n, k); })) {
            ended.push_back(k);
        }
    }
    for (const Contact& k : ended) {
        auto it = std::find_if(contacts_.begin(), contacts_.end(),
                               [&](const Contact& c) { return same(c, k); });
        if (it == contacts_.end()) continue;  // ended by a callback already
        contacts_.erase(it);
        SendExit(*k.a, *k.b);
    }
    // A callback may disable or destroy colliders: each new contact is checked again.
    for (const Contact& n : now) {
        if (!registered(n.a) || !registered(n.b)) continue;
        if (std::any_of(contacts_.begin(), contacts_.end(),
                        [&](const Contact& c) { return same(c, n); }))
            continue;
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
    std::vector<GameObject*> owners{&self.gameObject()};
    if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != owners[0]) {
        owners.push_back(&body->gameObject());
    }
    GameScope scope(game_);
    for (GameObject* o : owners) {
        std::vector<Component*> receivers;
        for (auto& c : o->components()) receivers.push_back(c.get());
        for (Component* c : receivers) {
            if (!c->isActiveAndEnabled()) continue;
            const char* what = enter ? "OnTriggerEnter" : "OnTriggerExit";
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
