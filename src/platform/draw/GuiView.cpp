/*
 * Paints the items recorded by the game's ImmediateGui service, in their stored order, so later
 * ones cover earlier ones. Each gets a rounded box, then its label on top.
 */
#include "platform/draw/GuiView.h"

#include "platform/draw/Fonts.h"
#include "platform/draw/Painter.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/ImmediateGui.h"

namespace draw {

namespace {

constexpr engine::Color kWindow{0.16f, 0.16f, 0.18f, 0.92f};
constexpr engine::Color kButton{0.42f, 0.42f, 0.45f, 1.0f};
constexpr engine::Color kLabel{0.95f, 0.95f, 0.95f, 1.0f};
constexpr int kTextPixels = 16;
constexpr float kTitleHeight = 24.0f;

}  // namespace

void GuiView::Draw(Painter& painter, Fonts* fonts, engine::Game& game) const {
    const auto* gui = game.FindService<engine::ImmediateGui>();
    if (!gui) return;
    for (const auto& item : gui->items()) {
        const engine::Rect& r = item.rect;
        const bool window = item.kind == engine::ImmediateGui::Kind::Window;
        painter.RoundedRect(r.x, r.y, r.width, r.height, 6.0f, window ? kWindow : kButton);
        // Without fonts the boxes are still drawn, only bare.
        if (!fonts) continue;
        if (window) {
            // A window's label is centred in a strip 24 pixels high at its top, a button's in its
            // whole box.
            fonts->Draw(painter, item.label, kTextPixels, r.x, r.y, r.width, kTitleHeight,
                        Align::Center, false, kLabel);
        } else {
            fonts->Draw(painter, item.label, kTextPixels, r.x, r.y, r.width, r.height,
                        Align::Center, false, kLabel);
        }
    }
}

}  // namespace draw
