#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/draw/BidiRuns.h"
#include "platform/draw/Painter.h"

namespace engine {
class Settings;
}

namespace draw {

// Where the font is: the setting "draw.font" (or REGATTA_DRAW_FONT) when given, otherwise the
// first of the Debian font packages' files that exists. Empty when none is there.
std::filesystem::path FindFontFile(const engine::Settings& settings);

// The fonts of the Debian packages tried, in order, for characters the main font lacks: Noto
// for the scripts DejaVu Sans misses, symbols, then a colour emoji font (drawn in its own
// colours) and a monochrome symbol font for what is left. Those installed.
std::vector<std::filesystem::path> FindFallbackFontFiles();

enum class Align { Left, Center, Right };

// A piece of a laid-out line: drawn from x for width pixels, the bytes [offset, offset +
// length) of the line in one font (0 the main one, then the fallbacks in order) and one
// direction.
struct TextRun {
    float x = 0.0f, width = 0.0f;
    std::size_t offset = 0, length = 0;
    int font = 0;
    bool rtl = false;
};

// Text drawn the way it reads in any script. A line of plain Latin text (no marks, no other
// script) is drawn from glyph atlases, one per pixel size: each glyph is rendered once by
// SDL_ttf into the size's atlas texture and the line is drawn as textured quads, so such text
// (even one that changes every frame, like the race clock) allocates nothing once its glyphs
// exist. Any other line is put in display order by FriBidi (after line breaking), cut into
// pieces of one direction and one font (the main font, else the first fallback that has the
// character) and each piece is shaped by SDL_ttf's HarfBuzz with its direction and script, so
// marks sit on their letters and letters join; shaped pieces are kept (their widths, and
// their pictures once drawn) in a bounded cache, so a steady frame reshapes nothing.
class Fonts {
  public:
    // renderer: the one the atlases are made for; file: a TrueType font; fallbacks: fonts
    // tried in order for characters it lacks.
    Fonts(SDL_Renderer* renderer, std::filesystem::path file,
          std::vector<std::filesystem::path> fallbacks = FindFallbackFontFiles());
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

    // Lays one line out as drawn from x 0: its pieces in display order (left to right on
    // screen). Returns how many (up to max); missing, when given, gets the number of
    // characters no font has (drawn as the main font's missing-glyph box).
    int Layout(std::string_view line, int pixelSize, TextRun* out, int max, int* missing = nullptr);

    static constexpr int kMaxLines = 64;
    static constexpr int kMaxRuns = 64;
    // Shaped pieces kept at most (the least recently used goes first).
    static constexpr std::size_t kMaxShaped = 512;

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
    // A font at one size: opened when first needed.
    struct Face {
        TTF_Font* font = nullptr;
        bool tried = false;
        float scale = 1.0f;  // to the main font's line (a colour emoji font comes large)
        float rise = 0.0f;   // its top below the main font's, in pixels, baselines aligned
        bool colour = false;
    };
    struct Size {
        int pixels = 0;
        TTF_Font* font = nullptr;
        SDL_Texture* atlas = nullptr;
        int shelfX = 0, shelfY = 0, shelfH = 0;
        int ascent = 0, lineSkip = 0;
        std::array<Glyph, 256> latin{};
        std::unordered_map<char32_t, Glyph> others;
        std::vector<Face> faces;  // [0] the main font, then the fallbacks
    };
    // A piece shaped by SDL_ttf, with its picture once it was drawn.
    struct Shaped {
        std::uint64_t hash = 0;
        std::string text;
        int pixels = 0, font = 0;
        bool rtl = false;
        float width = 0.0f;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUse = 0;
    };
    Size* SizeOf(int pixelSize);
    const Glyph* GlyphOf(Size& s, char32_t cp);
    void Render(Size& s, char32_t cp, Glyph& g);
    Face* FaceOf(Size& s, int index);
    // The first font that has the character, or -1.
    int FontFor(Size& s, char32_t cp);
    float AtlasWidth(Size& s, std::string_view text);
    void AtlasLine(Painter& painter, Size& s, std::string_view text, float x, float y,
                   const engine::Color& color);
    Shaped* ShapedPiece(Size& s, std::string_view text, int font, bool rtl);
    bool Picture(Size& s, Shaped& piece);

    SDL_Renderer* renderer_;
    std::filesystem::path file_;
    bool ok_ = false;
    std::vector<std::filesystem::path> fallbacks_;
    std::vector<std::unique_ptr<Size>> sizes_;
    BidiRuns bidi_;
    std::vector<Shaped> shaped_;
    // Lines laid out lately (FriBidi allocates as it works): at most kCachedRuns pieces each.
    static constexpr int kCachedRuns = 8;
    struct LaidOut {
        std::uint64_t hash = 0;
        std::string text;
        int pixels = 0, count = 0, missing = 0;
        std::array<TextRun, kCachedRuns> runs{};
        std::uint64_t lastUse = 0;
    };
    std::vector<LaidOut> laidOut_;
    int LayoutNow(std::string_view line, Size& s, TextRun* out, int max, int* missing);
    std::uint64_t uses_ = 0;
    TextRun runs_[kMaxRuns];
};

// Whether a line is plain Latin text, drawn from the atlases as it is: no combining marks, no
// right-to-left or other script, nothing beyond U+02FF but common punctuation.
bool PlainText(std::string_view text);

// The next code point of UTF-8 text from i (advanced); U+FFFD for a broken sequence.
char32_t NextCodePoint(std::string_view text, std::size_t& i);

}  // namespace draw
