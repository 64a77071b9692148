#pragma once

#include <string>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/InputField.h"
#include "shared/Lang.h"

namespace engine {
class Button;
class Game;
class GameObject;
class Text;
}  // namespace engine

namespace scenes {

// The controls of the menu scenes, laid out on the 1280 x 720 reference screen. Anchors are
// fractions of the parent's rectangle; sizes are canvas units.

// The event system and input the menus need, and a screen-space canvas.
engine::GameObject& MenuCanvas(engine::Game& game, const std::string& name = "Canvas",
                               int sortingOrder = 0);

// A panel covering the whole screen; its background catches pointers, so nothing under it can
// be pressed while it is shown.
engine::GameObject& MenuPanel(engine::Game& game, engine::GameObject& parent,
                              const std::string& name, bool shown);

// A plain text.
engine::Text& MenuLabel(engine::Game& game, engine::GameObject& parent, const std::string& name,
                        engine::Vec2 anchor, engine::Vec2 size, int fontSize,
                        const std::string& text = {});

// A text in the player's language: one word of the vocabulary, set when the scene starts.
engine::Text& WordLabel(engine::Game& game, engine::GameObject& parent, const std::string& name,
                        engine::Vec2 anchor, engine::Vec2 size, int fontSize,
                        shared::Lang::words word, bool uppercase = false);

// A text of this screen given in both languages; it follows a language chosen while shown.
engine::Text& TwoLanguageLabel(engine::Game& game, engine::GameObject& parent,
                               const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                               int fontSize, const std::string& english,
                               const std::string& italian);

// A push button whose label is given in both languages (its child "Label").
engine::Button& MenuButton(engine::Game& game, engine::GameObject& parent, const std::string& name,
                           engine::Vec2 anchor, engine::Vec2 size, const std::string& english,
                           const std::string& italian);

// A push button labelled with a word of the vocabulary.
engine::Button& WordButton(engine::Game& game, engine::GameObject& parent, const std::string& name,
                           engine::Vec2 anchor, engine::Vec2 size, shared::Lang::words word);

// A control object with a background that catches pointers and a two-language label, for
// components that handle the pointer themselves.
engine::GameObject& MenuControl(engine::Game& game, engine::GameObject& parent,
                                const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                                const std::string& english, const std::string& italian);

// A one-line text input with its placeholder in both languages.
engine::InputField& MenuInput(
    engine::Game& game, engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
    const std::string& englishHint, const std::string& italianHint,
    engine::InputField::ContentType type = engine::InputField::ContentType::Standard,
    engine::Vec2 size = {420.0f, 56.0f});

}  // namespace scenes
