/*
 * Makes the menu scenes' basic widgets as child objects with a rectangle and the engine components
 * they need. The functions build on each other: the language labels start from MenuLabel, the
 * controls add a background and such a label, and the buttons add a Button to the same object.
 * Each returns a reference to the new object or its main component, so callers can adjust it or
 * attach handlers afterwards.
 */
#include "scenes/MenuWidgets.h"

#include <algorithm>

#include "frontend/LanguageAdapter.h"
#include "frontend/ScreenShapeScaler.h"
#include "frontend/SetMultilanguageText.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/io/Input.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIRect.h"
#include "scenes/SceneBuild.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Both the scaler's reference and the size of a full panel; the two must agree for anchors in a
// panel to match the screen.
constexpr Vec2 kScreen{1280.0f, 720.0f};
constexpr int kInputCharacters = 128;
// Lower bound for the shrinking of labels in MenuLabel.
constexpr int kSmallestFont = 12;

engine::Image& Background(GameObject& o, const std::string& sprite, Color color) {
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

}  // namespace

GameObject& MenuCanvas(engine::Game& game, const std::string& name, int sortingOrder) {
    // The results are not used; the calls are made to have both services present for the canvas.
    game.Service<engine::Input>();
    game.Service<engine::EventSystem>();
    auto& canvasObject = game.CreateObject(name);
    canvasObject.AddComponent<engine::UIRect>();
    canvasObject.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = kScreen;
    // A match of 1 takes the scale from the height alone: against 720, a window 1440 high gives a
    // factor of 2 whatever its width.
    scaler.matchWidthOrHeight = 1.0f;
    canvasObject.AddComponent<frontend::ScreenShapeScaler>();
    return canvasObject;
}

GameObject& MenuPanel(engine::Game& game, GameObject& parent, const std::string& name, bool shown) {
    auto& panel = Child(game, parent, name);
    // A fixed size around the centre instead of the parent's size, so an anchor of {0.5, 0.6} in a
    // panel is the point (640, 432) of the reference screen.
    Rect(panel, {0.5f, 0.5f}, {0, 0}, kScreen);
    // Its backdrop reaches past the reference screen, so a taller or wider window shows no
    // strip of the screen beneath; the panel's controls sit on the reference screen.
    auto& backdrop = Child(game, panel, "Backdrop");
    // 3840 x 2160 units, which reaches 1280 past each side and 720 past the top and bottom. As the
    // first child it comes before the controls that callers add.
    Rect(backdrop, {0.5f, 0.5f}, {0, 0}, kScreen * 3.0f);
    Background(backdrop, "panel", {0.05f, 0.12f, 0.25f, 0.92f});
    // A hidden panel can still be filled: callers go on adding children to the returned object.
    panel.SetActive(shown);
    return panel;
}

engine::Text& MenuLabel(engine::Game& game, GameObject& parent, const std::string& name,
                        Vec2 anchor, Vec2 size, int fontSize, const std::string& text) {
    auto& o = Child(game, parent, name);
    Rect(o, anchor, {0, 0}, size);
    auto& t = o.AddComponent<engine::Text>();
    // The minimum below is three quarters in whole numbers, but at least 12: 24 gives 18, 22 gives
    // 16, and 14 would give 10 and so gets 12.
    t.fontSize = fontSize;
    // A longer translation or value is drawn a little smaller rather than spilling over.
    t.minFontSize = std::max(kSmallestFont, fontSize * 3 / 4);
    t.color = Color::White();
    t.text = text;
    return t;
}

engine::Text& WordLabel(engine::Game& game, GameObject& parent, const std::string& name,
                        Vec2 anchor, Vec2 size, int fontSize, shared::Lang::words word,
                        bool uppercase) {
    // The text stays empty here; the component added next holds the word to show.
    auto& t = MenuLabel(game, parent, name, anchor, size, fontSize);
    auto& words = t.gameObject().AddComponent<frontend::SetMultilanguageText>();
    words.word = word;
    words.uppercase = uppercase;
    return t;
}

engine::Text& TwoLanguageLabel(engine::Game& game, GameObject& parent, const std::string& name,
                               Vec2 anchor, Vec2 size, int fontSize, const std::string& english,
                               const std::string& italian) {
    // The scene's own variant is English until a language is chosen.
    auto& t = MenuLabel(game, parent, name, anchor, size, fontSize, english);
    // Keeps both variants, so the label can change language without being built again.
    auto& adapter = t.gameObject().AddComponent<frontend::LanguageAdapter>();
    adapter.engTxt = english;
    adapter.itaTxt = italian;
    return t;
}

GameObject& MenuControl(engine::Game& game, GameObject& parent, const std::string& name,
                        Vec2 anchor, Vec2 size, const std::string& english,
                        const std::string& italian) {
    auto& o = Child(game, parent, name);
    Rect(o, anchor, {0, 0}, size);
    // The sprite goes by the control's name, so renaming a control also changes the picture it
    // asks for.
    Background(o, name, {0.16f, 0.42f, 0.86f, 1.0f});
    TwoLanguageLabel(game, o, "Label", {0.5f, 0.5f}, size, 24, english, italian);
    return o;
}

// The Button sits on the control's own object beside the Image, so gameObject() of the result is
// the whole control and further components can be added to it.
engine::Button& MenuButton(engine::Game& game, GameObject& parent, const std::string& name,
                           Vec2 anchor, Vec2 size, const std::string& english,
                           const std::string& italian) {
    return MenuControl(game, parent, name, anchor, size, english, italian)
        .AddComponent<engine::Button>();
}

engine::Button& WordButton(engine::Game& game, GameObject& parent, const std::string& name,
                           Vec2 anchor, Vec2 size, shared::Lang::words word) {
    // Repeats the steps of MenuControl because the label comes from the vocabulary; a change of
    // colour or font size there is needed here too.
    auto& o = Child(game, parent, name);
    Rect(o, anchor, {0, 0}, size);
    Background(o, name, {0.16f, 0.42f, 0.86f, 1.0f});
    WordLabel(game, o, "Label", {0.5f, 0.5f}, size, 24, word);
    return o.AddComponent<engine::Button>();
}

engine::InputField& MenuInput(engine::Game& game, GameObject& parent, const std::string& name,
                              Vec2 anchor, const std::string& englishHint,
                              const std::string& italianHint, engine::InputField::ContentType type,
                              Vec2 size) {
    auto& o = Child(game, parent, name);
    Rect(o, anchor, {0, 0}, size);
    // Unlike the buttons, all inputs share one sprite, whatever their name.
    Background(o, "input", Color::White());
    auto& field = o.AddComponent<engine::InputField>();
    field.contentType = type;
    field.characterLimit = kInputCharacters;
    auto& shown = MenuLabel(game, o, "Text", {0.5f, 0.5f}, size, 24);
    // MenuLabel makes white text, which would not show on the white box.
    shown.color = Color::Black();
    auto& hint =
        TwoLanguageLabel(game, o, "Placeholder", {0.5f, 0.5f}, size, 24, englishHint, italianHint);
    // Grey sets the hint apart from typed text, which is black and fills the same rectangle.
    hint.color = {0.5f, 0.5f, 0.5f, 1.0f};
    field.textComponent = &shown;
    field.placeholder = &hint;
    return field;
}

}  // namespace scenes
