#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/draw/Painter.h"

namespace engine {
class Settings;
}

namespace draw {

// Where the font is: the setting "draw.font" (or REGATTA_DRAW_FONT) when given, otherwise the
// first of the Debian font packages' files that exists. Empty when none is there.
std::filesystem::path FindFontFile(const engine::Settings& settings);

enum class Align { Left, Center, Right };

// Text drawn from glyph atlases, one per pixel size: each glyph is rendered once by SDL_ttf
// into the size's atlas texture, and a line is drawn as textured quads, so drawing text (even
// text that changes every frame, like the race clock) allocates nothing once its glyphs exist.
class Fonts {
  public:
    // renderer: the one the atlases are made for; file: a TrueType font.
    Fonts(SDL_Renderer* renderer, std::filesystem::path file);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    bool ok() const { return ok_; }

    // Width in pixels of a UTF-8 line at a pixel size.
    float Measure(std::string_view text, int pixelSize);
    float LineHeight(int pixelSize);
    // The caret places of one line drawn from x 0: out[i] is where the caret stands before
    // character i (a UTF-8 sequence), the last entry after the line's end. out is reused.
    void CaretStops(std::string_view text, int pixelSize, std::vector<float>& out);
    // How many lines Draw makes of the text wrapped to width (at most kMaxLines).
    int LineCount(std::string_view text, int pixelSize, float width);
    // Draws text inside the box (screen pixels, y down), wrapped at word boundaries to the
    // box's width when wrap is set, each line aligned, the block centred vertically.
    void Draw(Painter& painter, std::string_view text, int pixelSize, float x, float y, float w,
              float h, Align align, bool wrap, const engine::Color& color);
    // One line with its left end at x and its baseline box starting at top y.
    void DrawLine(Painter& painter, std::string_view text, int pixelSize, float x, float y,
                  const engine::Color& color);

    static constexpr int kMaxLines = 64;

  private:
    // Splits text into lines (views into it): at hard breaks, and when wrap is set at the
    // last space before the width (at least one word a line). Returns how many, up to max.
    int BreakLines(std::string_view text, int pixelSize, float width, bool wrap,
                   std::string_view* lines, int max);

    struct Glyph {
        bool ready = false;
        SDL_Rect box{};  // in the atlas: the glyph's cell, from the pen and the line's top
        int advance = 0;
    };
    struct Size {
        int pixels = 0;
        TTF_Font* font = nullptr;
        SDL_Texture* atlas = nullptr;
        int shelfX = 0, shelfY = 0, shelfH = 0;
        int ascent = 0, lineSkip = 0;
        std::array<Glyph, 256> latin{};
        std::unordered_map<char32_t, Glyph> others;
    };
    Size* SizeOf(int pixelSize);
    const Glyph* GlyphOf(Size& s, char32_t cp);
    void Render(Size& s, char32_t cp, Glyph& g);

    SDL_Renderer* renderer_;
    std::filesystem::path file_;
    bool ok_ = false;
    std::vector<std::unique_ptr<Size>> sizes_;
};

// The next code point of UTF-8 text from i (advanced); U+FFFD for a broken sequence.
char32_t NextCodePoint(std::string_view text, std::size_t& i);

}  // namespace draw
