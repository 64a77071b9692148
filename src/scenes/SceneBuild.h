#pragma once

#include <memory>
#include <string>

#include "platform/engine/core/Game.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/media/Material.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/UIRect.h"

namespace scenes {

// Small steps the scene builders share when they lay out objects and screens.

// A new object under parent.
engine::GameObject& Child(engine::Game& game, engine::GameObject& parent, const std::string& name);

// Places o on its parent's rectangle: anchored at anchor, moved by position, sized size.
engine::UIRect& Rect(engine::GameObject& o, engine::Vec2 anchor, engine::Vec2 position,
                     engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f});

// A scrolled list: the view placed on parent as Rect places it, and its content, named
// contentName, along the view's top and as wide as it, growing downwards as rows are stacked.
engine::ScrollRect& ScrollView(engine::Game& game, engine::GameObject& parent,
                               const std::string& name, const std::string& contentName,
                               engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                               engine::Vec2 pivot = {0.5f, 0.5f});

// A material of its own for one renderer, so changing it touches no other object.
std::shared_ptr<engine::Material> MaterialNamed(const std::string& name);

}  // namespace scenes
