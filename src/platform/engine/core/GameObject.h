#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Transform.h"

namespace engine {

class Game;

// An object of a scene: a name, a tag, an active flag, a transform and its components.
class GameObject {
  public:
    GameObject(Game& game, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Game& game() const { return *game_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer = 0;

    bool activeSelf() const { return active_; }
    // Whether this object and every parent are active: kept up to date by SetActive and
    // SetParent for the object's whole subtree, so reading it costs nothing.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Called when the object moves to another parent (Transform::SetParent).
    void HierarchyChanged();
    void SetActive(bool on);
    // Pending destruction at the end of the frame, or gone.
    bool destroyed() const { return destroyed_; }
    bool persistent() const { return persistent_; }

    // Constructs the component; Awake and OnEnable run now unless a scene or template is being
    // built (then when the build ends), or the object is inactive (then when it is activated).
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        }
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children()) {
            if (auto* t = c->gameObject().template GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // The same walk as GetComponentsInChildren, without a list: f(T&) for each.
    template <class T, class F>
    void ForEachComponentInChildren(F&& f, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) f(*t);
        }
        for (Transform* c : transform_.children()) {
            c->gameObject().template ForEachComponentInChildren<T>(f, includeInactive);
        }
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (auto* c = t->gameObject().template GetComponent<T>()) return c;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Game;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* c : transform_.children()) {
            c->gameObject().template CollectInChildren<T>(out, includeInactive);
        }
    }
    void Attach(std::unique_ptr<Component> c);
    void PropagateActivation(bool nowActive);

    Game* game_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool destroyed_ = false;
    bool persistent_ = false;
    bool released_ = false;  // being freed
    int scene_ = 0;
    std::uint64_t serial_ = 0;       // creation order among the game's objects
    bool activeInHierarchy_ = true;  // active_ and the parent's activeInHierarchy_
    // Brings activeInHierarchy_ of this object and its subtree in line with the parents.
    void RefreshActiveInHierarchy();
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
