/*
 * Connects one game to one SDL renderer. Each frame hands the output size to the engine's Screen
 * and refreshes the registry, then world, canvases and immediate-mode interface draw in that order
 * through one shared painter. Between construction and destruction the game's TextLayout measures
 * through this object's fonts.
 */
#include "platform/draw/Presenter.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/media/Screen.h"
#include "platform/engine/ui/TextLayout.h"

namespace draw {

Presenter::Presenter(engine::Game& game, SDL_Renderer* renderer)
    : game_(game),
      renderer_(renderer),
      painter_(renderer),
      fonts_(renderer, FindFontFile(game.settings())),
      registry_(game) {
    // Without a font the layout callbacks are never set, and DrawFrame hands the views a null font
    // pointer.
    if (!fonts_.ok()) {
        game.log().Warning("display: no font found; texts are not drawn");
        return;
    }
    // The game's texts are laid out as they are drawn (at the interface's own size).
    game.Service<engine::TextLayout>().Use(
        [this](std::string_view text, float width, int fontSize) {
            return fonts_.LineCount(text, fontSize, width);
        });
    game.Service<engine::TextLayout>().UseMetrics(
        {[this](std::string_view line, int px) { return fonts_.Measure(line, px); },
         [this](int px) { return fonts_.LineHeight(px); }});
}

Presenter::~Presenter() {
    // The callbacks capture this object, so they must be cleared before fonts_ goes away.
    if (auto* layout = game_.FindService<engine::TextLayout>()) {
        layout->Use({});
        layout->UseMetrics({});
    }
}

void Presenter::DrawFrame() {
    engine::GameScope scope(game_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Set before anything is drawn, so code that reads Screen during the frame sees the current
    // size.
    auto& screen = game_.Service<engine::Screen>();
    screen.width = static_cast<float>(w);
    screen.height = static_cast<float>(h);
    registry_.Refresh();
    const float time = game_.clock().unscaledTime();
    painter_.Clear({0.02f, 0.1f, 0.18f, 1.0f});
    Fonts* fonts = fonts_.ok() ? &fonts_ : nullptr;
    world_.Draw(painter_, fonts, registry_, static_cast<float>(w), static_cast<float>(h), time);
    ui_.Draw(painter_, fonts, registry_, static_cast<float>(w), static_cast<float>(h), time);
    gui_.Draw(painter_, fonts, game_);  // the immediate-mode interface's last pass, on top
    painter_.Flush();
}

}  // namespace draw
