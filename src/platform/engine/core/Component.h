#pragma once

#include <cstdint>

#include "platform/engine/core/Handle.h"
#include "platform/engine/core/Routine.h"

namespace engine {

class Collider;
class Game;
class GameObject;
class Transform;

// Behaviour attached to a GameObject, driven by the game's callbacks:
// Awake and OnEnable when created (or first activated), Start before the first Update,
// FixedUpdate each fixed step, Update and LateUpdate each frame, OnDisable and OnDestroy.
class Component {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Game& game() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }
    // A link to this component that resolves (Game::Resolve) until it is destroyed.
    Handle handle() const { return handle_; }

    // Within each frame phase (FixedUpdate, Update, LateUpdate) components run by this number,
    // lowest first, and in creation order when equal. A scene sets it by type for the
    // components it creates (Game::SetExecutionOrder); 0 by default.
    int executionOrder() const { return executionOrder_; }
    std::uint64_t creationOrder() const { return order_; }
    void SetExecutionOrder(int order);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component whose class does not override one of these is left out of that phase once
    // the base version has run (do not call the base versions from an override).
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}

    // The routine runs until its first wait now, and ends with this component or when its
    // object is deactivated.
    std::uint64_t StartCoroutine(Routine routine);
    void StopCoroutine(std::uint64_t id);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;

  private:
    friend class GameObject;
    friend class Game;
    GameObject* owner_ = nullptr;
    std::uint64_t order_ = 0;  // creation
    Handle handle_;
    int executionOrder_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnableCalled_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool released_ = false;  // being freed: dropped from the game's lists
    // The phases whose base (empty) version ran: the class has nothing to do there.
    bool noFixedUpdate_ = false;
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
};

}  // namespace engine

// GetComponent's definition needs GameObject; every user of Component gets it.
#include "platform/engine/core/GameObject.h"
