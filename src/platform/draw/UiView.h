#pragma once

#include <array>
#include <glm/mat3x3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/Box.h"
#include "platform/draw/DrawRegistry.h"
#include "platform/draw/Fonts.h"
#include "platform/draw/Painter.h"
#include "platform/engine/ui/TextFit.h"
#include "platform/engine/ui/UIRect.h"

namespace engine {
class Dropdown;
class GameObject;
class InputField;
class Transform;
}  // namespace engine

namespace draw {

// The canvases over the world, in their order: each canvas's objects depth first (a parent
// under its children, later siblings on top), with images, texts, outlines, buttons, toggles,
// sliders, input fields, dropdowns (and the open list of options), scroll views clipped to
// their rectangles, the minimap and its markers. An input field shows its text on one line
// inside its rectangle, scrolled so that the caret stays in sight, and tells the field where
// each caret place was drawn. Active modal panels come after every canvas, each over the
// screen dimmed. Texts and images outside any canvas (the toast overlay) come last; there an
// object named kWaitIndicator, shown, is the wait indicator: a spinner over the dimmed
// screen.
class UiView {
  public:
    static constexpr const char* kWaitIndicator = "WaitAlert";

    void Draw(Painter& painter, Fonts* fonts, const DrawRegistry& registry, float width,
              float height, float time);

    // The option of an open dropdown's list under a screen point (engine pixels, y up), drawn
    // in the last frame; -1 when the point is not on a list.
    int PopupOptionAt(const engine::Vec2& point, engine::Dropdown** dropdown) const;

  private:
    struct Frame {
        glm::mat3 matrix;  // local to screen, engine pixels (y up)
        engine::Rect rect;
        float scale = 1.0f;  // screen pixels per canvas unit
    };
    void Walk(engine::Transform& t, const Frame& parent, bool loose);
    // One line of a field's shown text in box (its caret places written to the field).
    void FieldLine(engine::InputField& field, std::string_view shown, int px, const Box& box,
                   Align align, const engine::Color& color);
    void DrawObject(engine::GameObject& o, const Frame& f, bool hasRect, bool loose);
    Box BoxOf(const Frame& f) const;

    Painter* painter_ = nullptr;
    Fonts* fonts_ = nullptr;
    // The fonts' metrics for fitting texts, and the fitted text's buffer, kept between frames.
    const engine::TextMetrics& Metrics();
    engine::TextMetrics metrics_;
    std::string fitted_;
    float width_ = 0, height_ = 0, time_ = 0;
    // The open list of the last frame (at most one: opening a list closes none of the others,
    // but only the topmost is drawn open).
    engine::Dropdown* popup_ = nullptr;
    float popupX_ = 0, popupTop_ = 0, popupW_ = 0, popupRowH_ = 0;
    int popupRows_ = 0;
    // The field whose children are being drawn (its text is drawn as the field's line).
    engine::InputField* field_ = nullptr;
    std::vector<float> stops_;
    // Modal panels met in the canvases, drawn after them.
    struct Modal {
        engine::Transform* transform;
        Frame parent;
        bool loose;
    };
    static constexpr int kMaxModals = 8;
    std::array<Modal, kMaxModals> modals_{};
    int modalCount_ = 0;
    bool drawingModals_ = false;
};

}  // namespace draw
