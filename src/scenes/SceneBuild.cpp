#include "scenes/SceneBuild.h"

#include "platform/engine/core/Transform.h"

namespace scenes {

engine::GameObject& Child(engine::Game& game, engine::GameObject& parent, const std::string& name) {
    return game.CreateObject(name, &parent.transform());
}

engine::UIRect& Rect(engine::GameObject& o, engine::Vec2 anchor, engine::Vec2 position,
                     engine::Vec2 size, engine::Vec2 pivot) {
    auto& r = o.AddComponent<engine::UIRect>();
    r.anchor = anchor;
    r.anchoredPosition = position;
    r.size = size;
    r.pivot = pivot;
    return r;
}

engine::ScrollRect& ScrollView(engine::Game& game, engine::GameObject& parent,
                               const std::string& name, const std::string& contentName,
                               engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                               engine::Vec2 pivot) {
    auto& view = Child(game, parent, name);
    Rect(view, anchor, position, size, pivot);
    auto& content = Child(game, view, contentName);
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.content = &Rect(content, {0.5f, 1.0f}, {0, 0}, {size.x, 0}, {0.5f, 1.0f});
    return scroll;
}

std::shared_ptr<engine::Material> MaterialNamed(const std::string& name) {
    return std::make_shared<engine::Material>(name);
}

}  // namespace scenes
