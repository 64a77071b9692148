#pragma once

#include <memory>
#include <vector>

#include "platform/engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace online {

// A link from a scene-surviving object to an object of a scene that reads as null once that
// object is destroyed (or pending destruction), so it never outlives what it points to.
class ObjectLink {
  public:
    ObjectLink() = default;
    explicit ObjectLink(engine::GameObject* object) { Set(object); }

    void Set(engine::GameObject* object);
    void Reset() { slot_.reset(); }
    engine::GameObject* get() const;
    explicit operator bool() const { return get() != nullptr; }

  private:
    std::shared_ptr<engine::GameObject*> slot_;
};

// Placed on a linked object: empties the links to it when the object goes.
class ObjectLinkWatch : public engine::Component {
  public:
    ~ObjectLinkWatch() override;
    void OnDestroy() override;

  private:
    friend class ObjectLink;
    void Clear();
    std::vector<std::weak_ptr<engine::GameObject*>> slots_;
};

}  // namespace online
