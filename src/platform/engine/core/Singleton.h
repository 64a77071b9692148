#pragma once

#include <typeindex>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Game.h"

namespace engine {

// A scene-surviving component of which one copy lives per game. Call ClaimInstance() first in
// Awake: a later copy destroys its own object at once and leaves the first untouched.
template <class T>
class Singleton : public Component {
  public:
    static T* Instance() {
        Game* g = Game::CurrentOrNull();
        return g ? static_cast<T*>(g->FindInstance(typeid(T))) : nullptr;
    }

  protected:
    bool ClaimInstance() {
        Component* existing = game().FindInstance(typeid(T));
        if (existing && existing != this) {
            game().Destroy(gameObject());
            return false;
        }
        game().SetInstance(typeid(T), this);
        game().DontDestroyOnLoad(gameObject());
        return true;
    }
    bool isInstance() const { return game().FindInstance(typeid(T)) == this; }

    void OnDestroy() override {
        if (isInstance()) game().SetInstance(typeid(T), nullptr);
    }
};

}  // namespace engine
