/*
 * Draws and measures UTF-8 text by two routes: plain Latin text goes glyph by glyph from an atlas
 * texture kept for each pixel size, and other text is split into runs by direction and font, whose
 * non-plain pieces are shaped whole into textures of their own. Measuring, caret placing and
 * drawing share the PlainText test and Layout, so their widths agree. SizeOf comes first in each:
 * without an opened main font nothing is drawn. Measure, CaretStops and DrawLine all refill the
 * one array runs_, so its contents last only until the next such call.
 */
#include "platform/draw/Fonts.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/io/Settings.h"

namespace draw {

namespace {

// Each pixel size in use owns one square atlas of this side, at four bytes a pixel: 1024 x 1024 x
// 4 is 4 MiB, held until the Fonts object goes.
constexpr int kAtlasSize = 1024;
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 256;

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// Characters that belong with the one before them: combining marks, joiners, variation
// selectors, emoji modifiers and tags. They stay in its piece, so they are shaped with it.
bool Attaches(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) ||
           (c >= 0x0591 && c <= 0x05C7) || (c >= 0x0610 && c <= 0x061A) ||
           (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED) ||
           (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) || c == 0x200C ||
           c == 0x200D || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0020 && c <= 0xE007F);
}

// Characters of no script of their own (spaces, digits, punctuation): they go with the piece
// they are in when its font has them.
bool Neutral(char32_t c) {
    // Only ASCII letters count as having a script below 0x80. From there up, just the no-break
    // space and the 0x2000 to 0x206F block are neutral, so an accented Latin letter is not.
    return c < 0x80 ? !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
                    : (c >= 0x2000 && c <= 0x206F) || c == 0x00A0;
}

// The ISO 15924 script HarfBuzz shapes a piece as, from its first letter.
const char* ScriptOf(std::string_view text) {
    // Neutral characters and marks say nothing about the script, so the scan passes them: digits,
    // a space and then a Hebrew letter give "Hebr".
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = NextCodePoint(text, i);
        if (Neutral(c) || Attaches(c)) continue;
        if ((c >= 0x0600 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
            (c >= 0xFE70 && c <= 0xFEFF))
            return "Arab";
        if ((c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F)) return "Hebr";
        if (c >= 0x0370 && c <= 0x03FF) return "Grek";
        if (c >= 0x0400 && c <= 0x052F) return "Cyrl";
        if (c >= 0x0900 && c <= 0x097F) return "Deva";
        if (c >= 0x0E00 && c <= 0x0E7F) return "Thai";
        // Checked after the ranges above and reached only by letters, since digits and ASCII
        // punctuation were skipped as neutral.
        if (c < 0x0250 || (c >= 0x1E00 && c <= 0x1EFF)) return "Latn";
        return "Zyyy";
    }
    // Text with no letter at all, such as digits alone, gets the code for common characters.
    return "Zyyy";
}

// FNV-1a over the bytes, with size, font and direction mixed in at separate bit positions. Both
// caches compare the text itself after a hash match, so two texts with one hash cannot be taken
// for each other.
std::uint64_t Hash(std::string_view text, int pixels, int font, bool rtl) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    h ^= static_cast<std::uint64_t>(pixels) << 32 ^ static_cast<std::uint64_t>(font) << 8 ^
         (rtl ? 1u : 0u);
    return h;
}

}  // namespace

// True when the text can be drawn from the atlas, with no shaping, reordering or fallback font.
// Pure ASCII passes after one walk over the bytes; the first high byte starts a decoding pass over
// the whole text, which settles the answer.
bool PlainText(std::string_view text) {
    for (unsigned char c : text) {
        if (c >= 0x80) {
            // Any multi-byte character other than Latin-1, Latin Extended A and B.
            for (std::size_t i = 0; i < text.size();) {
                const char32_t cp = NextCodePoint(text, i);
                // The exceptions let common dashes, curly quotes, the ellipsis and the euro sign
                // stay on the atlas route. A malformed byte decodes to 0xFFFD and fails here, so
                // broken text goes through Layout.
                if (cp >= 0x0250 && !(cp >= 0x2010 && cp <= 0x2027) && cp != 0x20AC) return false;
            }
            return true;
        }
    }
    return true;
}

// The order of the list is the order of preference: FontFor takes the first file that has the
// character. Files that are not installed are left out, so positions in the result differ between
// machines.
std::vector<std::filesystem::path> FindFallbackFontFiles() {
    static const char* const kCandidates[] = {
        "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansArmenian-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansGeorgian-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansBengali-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansEthiopic-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansMath-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansSymbols-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
        "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",
    };
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    for (const char* c : kCandidates) {
        // The error_code overload reports a missing or unreadable path as false instead of
        // throwing.
        if (std::filesystem::is_regular_file(c, ec)) found.emplace_back(c);
    }
    return found;
}

std::filesystem::path FindFontFile(const engine::Settings& settings) {
    // A configured path is returned without a check that it exists. If it cannot be opened, SizeOf
    // finds out and the candidates below are not tried.
    if (auto chosen = settings.Get("draw.font"); chosen && !chosen->empty()) return *chosen;
    static const char* const kCandidates[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
    };
    std::error_code ec;
    for (const char* c : kCandidates) {
        if (std::filesystem::is_regular_file(c, ec)) return c;
    }
    // An empty path makes the constructor leave ok_ false, which turns measuring and drawing into
    // no-ops.
    return {};
}

// Decodes one character and moves i past it. i must be below s.size() on entry; at least one byte
// is consumed, so loops over a text end even on malformed input.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i++);
    if (b < 0x80) return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    // A stray continuation byte or a sequence cut off by the end of the text gives the replacement
    // character, with only this first byte consumed.
    if (extra < 0 || i + static_cast<std::size_t>(extra) > s.size()) return 0xFFFD;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // more bytes. For E2 82 AC it keeps 2, then 2 << 6 | 0x02 is 0x82, and 0x82 << 6 | 0x2C is
    // 0x20AC, the euro sign.
    char32_t cp = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        unsigned char c = byte(i);
        // The offending byte is not consumed, so the next call starts at it and a letter after a
        // broken sequence is not lost.
        if ((c & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (c & 0x3F);
        ++i;
    }
    return cp;
}

Fonts::Fonts(SDL_Renderer* renderer, std::filesystem::path file,
             std::vector<std::filesystem::path> fallbacks)
    : renderer_(renderer), file_(std::move(file)), fallbacks_(std::move(fallbacks)) {
    // Returning here skips setting ok_, so SizeOf hands out no font.
    if (!TTF_WasInit() && TTF_Init() != 0) return;
    // Only says that a path was given; the file is first opened in SizeOf, once for each pixel
    // size.
    ok_ = !file_.empty();
    sizes_.reserve(32);
    // ShapedPiece never grows the list past this count, so adding an entry does not move the
    // others and pointers to them stay valid until their entry is reused.
    shaped_.reserve(kMaxShaped);
    laidOut_.reserve(kMaxShaped);
}

// Textures belong to the renderer, so this must run while the renderer still exists, and before
// SDL_ttf is shut down.
Fonts::~Fonts() {
    for (Shaped& piece : shaped_) {
        if (piece.texture) SDL_DestroyTexture(piece.texture);
    }
    for (auto& s : sizes_) {
        if (s->atlas) SDL_DestroyTexture(s->atlas);
        // Starts at 1 because face 0 borrows the main font, which is closed once below.
        for (std::size_t i = 1; i < s->faces.size(); ++i) {
            if (s->faces[i].font) TTF_CloseFont(s->faces[i].font);
        }
        if (s->font) TTF_CloseFont(s->font);
    }
}

// Gives the face for a font index: 0 is the main font and i is fallbacks_[i - 1]. Fallbacks are
// opened on first need, at the size of s; null means an index out of range or a file that would
// not open.
Fonts::Face* Fonts::FaceOf(Size& s, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= s.faces.size()) return nullptr;
    Face& f = s.faces[static_cast<std::size_t>(index)];
    // Marked before opening, so a file that fails is not opened again for each character. SizeOf
    // presets face 0 as tried, which also keeps index - 1 below from going negative.
    if (!f.tried) {
        f.tried = true;
        const auto& file = fallbacks_[static_cast<std::size_t>(index - 1)];
        f.font = TTF_OpenFont(file.c_str(), s.pixels);
        if (f.font) {
            // A bitmap font (colour emoji) comes at its one size: scaled to the main line.
            const float height = static_cast<float>(TTF_FontHeight(f.font));
            const float main = static_cast<float>(TTF_FontHeight(s.font));
            f.colour = file.filename().string().find("Color") != std::string::npos;
            // With a main height of 24 and a fallback height of 128, 128 exceeds 31.2, so the
            // scale is 24 / 128 = 0.1875. Fonts up to 1.3 times as tall keep their own size.
            f.scale = height > main * 1.3f ? main / height : 1.0f;
            // The offset from the line's top that puts both baselines at one height: a main ascent
            // of 19 and a fallback ascent of 96 at scale 0.1875 give 19 - 18 = 1 pixel down.
            f.rise =
                static_cast<float>(s.ascent) - static_cast<float>(TTF_FontAscent(f.font)) * f.scale;
        }
    }
    return f.font ? &f : nullptr;
}

// Picks the face index for a character: the main font first, then the fallbacks in order, or -1
// when none has it. It may open fallback files on the way.
int Fonts::FontFor(Size& s, char32_t cp) {
    // Pictographs come from a colour emoji font where there is one, even when the main font
    // has a plain drawing of them.
    if (cp >= 0x1F000 && cp <= 0x1FAFF) {
        for (int i = 1; i < static_cast<int>(s.faces.size()); ++i) {
            if (fallbacks_[static_cast<std::size_t>(i - 1)].filename().string().find("Color") ==
                std::string::npos)
                continue;
            Face* f = FaceOf(s, i);
            if (f && TTF_GlyphIsProvided32(f->font, static_cast<Uint32>(cp))) return i;
        }
    }
    if (TTF_GlyphIsProvided32(s.font, static_cast<Uint32>(cp))) return 0;
    for (int i = 1; i < static_cast<int>(s.faces.size()); ++i) {
        Face* f = FaceOf(s, i);
        if (f && TTF_GlyphIsProvided32(f->font, static_cast<Uint32>(cp))) return i;
    }
    return -1;
}

// Finds or builds the fonts, atlas and metrics of one pixel size. Sizes are held by unique_ptr, so
// the returned pointer survives later additions to the list.
Fonts::Size* Fonts::SizeOf(int pixelSize) {
    if (!ok_) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    for (auto& s : sizes_) {
        // A size whose font failed to open stays listed with a null font, so the failure is
        // remembered rather than retried.
        if (s->pixels == pixelSize) return s->font ? s.get() : nullptr;
    }
    auto s = std::make_unique<Size>();
    s->pixels = pixelSize;
    s->font = TTF_OpenFont(file_.c_str(), pixelSize);
    if (s->font) {
        s->atlas = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     kAtlasSize, kAtlasSize);
        if (s->atlas) {
            SDL_SetTextureBlendMode(s->atlas, SDL_BLENDMODE_BLEND);
            // Start from a clear atlas: glyph boxes are written one by one.
            std::vector<Uint32> clear(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
            SDL_UpdateTexture(s->atlas, nullptr, clear.data(), kAtlasSize * 4);
        }
        s->ascent = TTF_FontAscent(s->font);
        s->lineSkip = TTF_FontLineSkip(s->font);
        s->faces.resize(fallbacks_.size() + 1);
        // Face 0 aliases the main font at scale 1 with no rise, so callers handle every font index
        // alike.
        s->faces[0] = {s->font, true, 1.0f, 0.0f, false};
        // The printable Latin range up front, so the usual texts never render a glyph later.
        for (char32_t cp = 32; cp < 256; ++cp) {
            // Skips 127 to 159, which are control codes.
            if (cp < 127 || cp >= 160) GlyphOf(*s, cp);
        }
    }
    sizes_.push_back(std::move(s));
    return sizes_.back()->font ? sizes_.back().get() : nullptr;
}

// Fills in a glyph's advance and, when it has a picture and room is left, its box in the atlas.
// The atlas is packed in shelves: glyphs go left to right, and a new shelf starts below the
// tallest glyph of the last one.
void Fonts::Render(Size& s, char32_t cp, Glyph& g) {
    g.ready = true;  // a glyph the font lacks stays empty: tried once
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(s.font, static_cast<Uint32>(cp), &minX, &maxX, &minY, &maxY, &advance) !=
        0) {
        return;
    }
    g.advance = advance;
    // Rendered in white so that the colour given to TexturedQuad can tint it: one atlas serves all
    // text colours.
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(s.font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
    if (!rendered) return;  // a space: an advance without a picture
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return;
    int w = argb->w, h = argb->h;
    // With shelfX at 1000 and a glyph 30 wide, 1031 exceeds 1024, so a new shelf begins; if the
    // old one was at 0 and 28 tall, the new one is at 29. The spare pixel keeps neighbours from
    // bleeding in when the texture is filtered.
    if (s.shelfX + w + 1 > kAtlasSize) {
        s.shelfX = 0;
        s.shelfY += s.shelfH + 1;
        s.shelfH = 0;
    }
    // Without room the box stays empty: AtlasLine skips the picture but still moves the pen by the
    // advance.
    if (s.atlas && s.shelfY + h <= kAtlasSize && w <= kAtlasSize) {
        g.box = {s.shelfX, s.shelfY, w, h};
        SDL_UpdateTexture(s.atlas, &g.box, argb->pixels, argb->pitch);
        s.shelfX += w + 1;
        s.shelfH = std::max(s.shelfH, h);
    }
    SDL_FreeSurface(argb);
}

const Fonts::Glyph* Fonts::GlyphOf(Size& s, char32_t cp) {
    Glyph* g = nullptr;
    // The first 256 characters are indexed directly; the rest are looked up by code point and
    // rendered on first use.
    if (cp < 256) {
        g = &s.latin[cp];
    } else {
        g = &s.others[cp];
    }
    if (!g->ready) Render(s, cp, *g);
    return g;
}

// Sums whole advances without kerning, exactly as AtlasLine moves its pen, so the width matches
// what is drawn.
float Fonts::AtlasWidth(Size& s, std::string_view text) {
    float w = 0.0f;
    for (std::size_t i = 0; i < text.size();)
        w += static_cast<float>(GlyphOf(s, NextCodePoint(text, i))->advance);
    return w;
}

float Fonts::Measure(std::string_view text, int pixelSize) {
    Size* s = SizeOf(pixelSize);
    if (!s) return 0.0f;
    if (PlainText(text)) return AtlasWidth(*s, text);
    const int n = Layout(text, pixelSize, runs_, kMaxRuns);
    // Runs come in display order from x = 0, so the right edge of the last one is the width of the
    // line.
    return n > 0 ? runs_[n - 1].x + runs_[n - 1].width : 0.0f;
}

// Returns the cached piece for this text, size, font and direction, or measures a new one; its
// picture waits for Picture, so measuring makes no texture. The pointer holds until a later call
// reuses the entry, so read it before asking for another piece.
Fonts::Shaped* Fonts::ShapedPiece(Size& s, std::string_view text, int font, bool rtl) {
    const std::uint64_t hash = Hash(text, s.pixels, font, rtl);
    ++uses_;
    for (Shaped& piece : shaped_) {
        if (piece.hash == hash && piece.pixels == s.pixels && piece.font == font &&
            piece.rtl == rtl && piece.text == text) {
            piece.lastUse = uses_;
            return &piece;
        }
    }
    Face* face = FaceOf(s, font);
    if (!face) return nullptr;
    Shaped* slot = nullptr;
    if (shaped_.size() < kMaxShaped) {
        slot = &shaped_.emplace_back();
    } else {
        // When the cache is full, the entry unused for longest gives way. Its texture must go
        // before the reset, which would lose the handle.
        slot = &*std::min_element(
            shaped_.begin(), shaped_.end(),
            [](const Shaped& a, const Shaped& b) { return a.lastUse < b.lastUse; });
        if (slot->texture) SDL_DestroyTexture(slot->texture);
        *slot = Shaped{};
    }
    slot->hash = hash;
    slot->text.assign(text);
    slot->pixels = s.pixels;
    slot->font = font;
    slot->rtl = rtl;
    slot->lastUse = uses_;
    // Direction and script are settings of the font, which many pieces share, so they are set
    // again before each measuring.
    TTF_SetFontDirection(face->font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(face->font, ScriptOf(text));
    int w = 0, h = 0;
    if (TTF_SizeUTF8(face->font, slot->text.c_str(), &w, &h) == 0)
        slot->width = std::round(static_cast<float>(w) * face->scale);
    return slot;
}

// Makes the piece's texture on first drawing. A w of -1 records an attempt that gave nothing, so a
// failing piece is not rendered again each frame.
bool Fonts::Picture(Size& s, Shaped& piece) {
    if (piece.texture) return true;
    if (piece.w < 0) return false;  // tried: nothing to draw
    Face* face = FaceOf(s, piece.font);
    piece.w = -1;
    if (!face) return false;
    // Another piece may have used this font since this one was measured, so its direction and
    // script are restored to keep the picture as wide as the measured text.
    TTF_SetFontDirection(face->font, piece.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(face->font, ScriptOf(piece.text));
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(face->font, piece.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return false;
    piece.texture = SDL_CreateTextureFromSurface(renderer_, rendered);
    if (piece.texture) {
        SDL_SetTextureBlendMode(piece.texture, SDL_BLENDMODE_BLEND);
        piece.w = rendered->w;
        piece.h = rendered->h;
    }
    SDL_FreeSurface(rendered);
    return piece.texture != nullptr;
}

// Splits a line into placed runs in display order, reusing a cached result when there is one.
// Writes at most max runs to out and returns their number; missing receives the count of
// characters that no font has.
int Fonts::Layout(std::string_view line, int pixelSize, TextRun* out, int max, int* missing) {
    if (missing) *missing = 0;
    Size* s = SizeOf(pixelSize);
    if (!s || max <= 0) return 0;
    const std::uint64_t hash = Hash(line, s->pixels, -1, false);
    ++uses_;
    for (LaidOut& l : laidOut_) {
        if (l.hash == hash && l.pixels == s->pixels && l.text == line) {
            l.lastUse = uses_;
            const int n = std::min(l.count, max);
            std::copy_n(l.runs.begin(), n, out);
            if (missing) *missing = l.missing;
            return n;
        }
    }
    int lacking = 0;
    const int n = LayoutNow(line, *s, out, max, &lacking);
    if (missing) *missing = lacking;
    // A result that fills out may have been cut short, so only one with room to spare is cached;
    // otherwise a later caller with a larger max would get the shortened line.
    if (n <= kCachedRuns && n < max) {
        LaidOut* slot = nullptr;
        if (laidOut_.size() < kMaxShaped) {
            slot = &laidOut_.emplace_back();
        } else {
            slot = &*std::min_element(
                laidOut_.begin(), laidOut_.end(),
                [](const LaidOut& a, const LaidOut& b) { return a.lastUse < b.lastUse; });
        }
        slot->hash = hash;
        slot->text.assign(line);
        slot->pixels = s->pixels;
        slot->count = n;
        slot->missing = lacking;
        std::copy_n(out, n, slot->runs.begin());
        slot->lastUse = uses_;
    }
    return n;
}

// Does the layout itself: direction runs from bidi_, each cut into pieces of one font, then placed
// one after another from x = 0.
int Fonts::LayoutNow(std::string_view line, Size& sz, TextRun* out, int max, int* missing) {
    Size* s = &sz;
    int count = 0;
    float x = 0.0f;
    auto place = [&](std::size_t offset, std::size_t length, int font, bool rtl) {
        // Once out is full, further pieces are dropped and the line ends at the last one placed.
        if (count >= max || length == 0) return;
        const std::string_view text = line.substr(offset, length);
        float width = 0.0f;
        // The same test as in DrawLine, so a piece measured by the atlas is also drawn from it.
        if (font == 0 && !rtl && PlainText(text)) {
            width = AtlasWidth(*s, text);
        } else if (Shaped* piece = ShapedPiece(*s, text, font, rtl)) {
            width = piece->width;
        }
        out[count++] = {x, width, offset, length, font, rtl};
        x += width;
    };
    // A stretch of the line in bytes, with the index of the face that shows it.
    struct Piece {
        std::size_t offset, length;
        int font;
    };
    Piece pieces[kMaxRuns];
    for (const BidiRuns::Run& run : bidi_.Split(line)) {
        // Pieces of one font, in logical order.
        int n = 0;
        for (std::size_t i = run.offset; i < run.offset + run.length;) {
            const std::size_t at = i;
            const char32_t cp = NextCodePoint(line, i);
            int font = -1;
            // n restarts with each direction run, so a mark or space that opens a run has no piece
            // to join and looks up its own font.
            if (n > 0 && (Attaches(cp) || Neutral(cp))) {
                // With the character before, when its font has it (marks always).
                const int before = pieces[n - 1].font;
                // The face here cannot be null: a piece's font is either 0 or one that FontFor has
                // already opened.
                if (Attaches(cp) ||
                    TTF_GlyphIsProvided32(FaceOf(*s, before)->font, static_cast<Uint32>(cp)))
                    font = before;
            }
            if (font < 0) font = FontFor(*s, cp);
            if (font < 0) {
                if (missing) ++*missing;
                // A character that no font has stays with the piece before it, or the main font at
                // the start of a run, so it still takes part in the layout.
                font = n > 0 ? pieces[n - 1].font : 0;
            }
            if (n > 0 && pieces[n - 1].font == font) {
                pieces[n - 1].length = i - pieces[n - 1].offset;
            } else if (n < kMaxRuns) {
                pieces[n++] = {at, i - at, font};
            } else {
                pieces[n - 1].length = i - pieces[n - 1].offset;  // too many: the rest as one
            }
        }
        // A right-to-left run shows its pieces from right to left too.
        for (int k = 0; k < n; ++k) {
            // Pieces were gathered in reading order; for three of them in a right-to-left run this
            // yields 2, 1, 0, so the first read ends up rightmost.
            const Piece& p = pieces[run.rtl ? n - 1 - k : k];
            place(p.offset, p.length, p.font, run.rtl);
        }
    }
    return count;
}

// Fills out with one x for each character in logical order, plus one for the end of the text.
// Malformed bytes count as characters, as NextCodePoint steps over them.
void Fonts::CaretStops(std::string_view text, int pixelSize, std::vector<float>& out) {
    out.clear();
    Size* s = SizeOf(pixelSize);
    if (!s || PlainText(text)) {
        float x = 0.0f;
        for (std::size_t i = 0; i < text.size();) {
            out.push_back(x);
            const char32_t cp = NextCodePoint(text, i);
            // Without a font the stops are still all there, each at 0, so the caller can index
            // them as usual.
            if (s) x += static_cast<float>(GlyphOf(*s, cp)->advance);
        }
        out.push_back(x);
        return;
    }
    // In logical order: each character's place inside the piece that shows it, counted from
    // the piece's right end in a right-to-left piece; the end is after the last character.
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++chars) NextCodePoint(text, i);
    out.assign(chars + 1, 0.0f);
    const int n = Layout(text, pixelSize, runs_, kMaxRuns);
    std::size_t index = 0;  // characters before the run, in logical order
    float end = 0.0f;
    bool endSet = false;
    // The runs come in display order; their characters are counted from the line's start.
    for (int k = 0; k < n; ++k) {
        const TextRun& r = runs_[k];
        // Display order can differ from text order, so the index is counted afresh from the line's
        // start for each run.
        index = 0;
        for (std::size_t i = 0; i < r.offset;) {
            NextCodePoint(text, i);
            ++index;
        }
        // The piece's own advances, stretched to its shaped width.
        float total = 0.0f;
        Face* face = FaceOf(*s, r.font);
        auto advanceOf = [&](char32_t cp) {
            int advance = 0, minX = 0, maxX = 0, minY = 0, maxY = 0;
            // Marks add no width, so the stops before and after a mark coincide.
            if (!face || Attaches(cp) ||
                TTF_GlyphMetrics32(face->font, static_cast<Uint32>(cp), &minX, &maxX, &minY, &maxY,
                                   &advance) != 0)
                return 0.0f;
            return static_cast<float>(advance) * face->scale;
        };
        const std::string_view piece = text.substr(r.offset, r.length);
        for (std::size_t i = 0; i < piece.size();) total += advanceOf(NextCodePoint(piece, i));
        // Shaping can make a piece narrower or wider than the sum of its advances; scaling them
        // makes the stops span the drawn width.
        const float stretch = total > 0.0f ? r.width / total : 0.0f;
        float along = 0.0f;
        for (std::size_t i = 0; i < piece.size(); ++index) {
            // For a right-to-left run at x 10, 30 wide, with three equal letters, the stops are
            // 40, 30 and 20, and the end of the text, if it lies there, is 10.
            out[index] = r.rtl ? r.x + r.width - along : r.x + along;
            along += advanceOf(NextCodePoint(piece, i)) * stretch;
        }
        if (r.offset + r.length == text.size()) {
            end = r.rtl ? r.x : r.x + r.width;
            endSet = true;
        }
    }
    // If no run reaches the end of the text, the last stop falls back to the right edge of the
    // last run shown.
    out[chars] = endSet ? end : (n > 0 ? runs_[n - 1].x + runs_[n - 1].width : 0.0f);
}

// Falls back to the pixel size when there is no font, so layouts built on it keep a usable height.
float Fonts::LineHeight(int pixelSize) {
    Size* s = SizeOf(pixelSize);
    return s ? static_cast<float>(s->lineSkip) : static_cast<float>(pixelSize);
}

void Fonts::AtlasLine(Painter& painter, Size& s, std::string_view text, float x, float y,
                      const engine::Color& color) {
    const float inv = 1.0f / static_cast<float>(kAtlasSize);
    float pen = std::round(x);
    for (std::size_t i = 0; i < text.size();) {
        const Glyph* g = GlyphOf(s, NextCodePoint(text, i));
        if (g->box.w > 0) {
            engine::Vec2 p0(pen, y);
            engine::Vec2 p1(pen + static_cast<float>(g->box.w), y + static_cast<float>(g->box.h));
            engine::Vec2 uv0(static_cast<float>(g->box.x) * inv,
                             static_cast<float>(g->box.y) * inv);
            engine::Vec2 uv1(static_cast<float>(g->box.x + g->box.w) * inv,
                             static_cast<float>(g->box.y + g->box.h) * inv);
            painter.TexturedQuad(s.atlas, p0, p1, uv0, uv1, color);
        }
        pen += static_cast<float>(g->advance);
    }
}

void Fonts::DrawLine(Painter& painter, std::string_view text, int pixelSize, float x, float y,
                     const engine::Color& color) {
    Size* s = SizeOf(pixelSize);
    if (!s || !s->atlas) return;
    // Whole pixels keep the glyph pictures from being smeared between neighbouring pixels.
    x = std::round(x);
    y = std::round(y);
    if (PlainText(text)) {
        AtlasLine(painter, *s, text, x, y, color);
        return;
    }
    const int n = Layout(text, pixelSize, runs_, kMaxRuns);
    for (int i = 0; i < n; ++i) {
        const TextRun& r = runs_[i];
        const std::string_view piece = text.substr(r.offset, r.length);
        if (r.font == 0 && !r.rtl && PlainText(piece)) {
            AtlasLine(painter, *s, piece, x + r.x, y, color);
            continue;
        }
        // Usually a cache hit after Layout, but the entry may have been reused, or the layout may
        // have come from its own cache, so it is looked up again.
        Shaped* shaped = ShapedPiece(*s, piece, r.font, r.rtl);
        Face* face = FaceOf(*s, r.font);
        if (!shaped || !face || !Picture(*s, *shaped)) continue;
        // A colour font keeps its own colours; only the text's opacity applies.
        const engine::Color tint = face->colour ? engine::Color{1, 1, 1, color.a} : color;
        const engine::Vec2 p0(x + r.x, y + std::round(face->rise));
        const engine::Vec2 p1(p0.x + std::round(static_cast<float>(shaped->w) * face->scale),
                              p0.y + std::round(static_cast<float>(shaped->h) * face->scale));
        painter.TexturedQuad(shaped->texture, p0, p1, {0, 0}, {1, 1}, tint);
    }
}

// Cuts text at newlines and, with wrap, at blanks so that lines fit the width. The lines are views
// into text, which must outlive them; at most max are written and the rest is dropped. Empty text
// gives one empty line, and a final newline adds another.
int Fonts::BreakLines(std::string_view text, int pixelSize, float width, bool wrap,
                      std::string_view* lines, int max) {
    int count = 0;
    std::size_t start = 0;
    while (start <= text.size() && count < max) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view para = text.substr(start, end - start);
        while (count < max) {
            if (!wrap || Measure(para, pixelSize) <= width) {
                lines[count++] = para;
                break;
            }
            // The longest prefix ending at a space that fits; at least one word.
            std::size_t cut = std::string_view::npos;
            for (std::size_t k = 1; k < para.size(); ++k) {
                // Keeps the last blank that fits. For "one two three" with room for "one two", cut
                // ends at 7 and the next line is "three". Blanks are single bytes, so a cut cannot
                // split a character.
                if (IsSpace(para[k]) && Measure(para.substr(0, k), pixelSize) <= width) cut = k;
            }
            if (cut == std::string_view::npos) {
                // Not even the first word fits, so it gets a line of its own that runs past the
                // width; with no space left, the whole remainder does.
                cut = para.find(' ');
                if (cut == std::string_view::npos) {
                    lines[count++] = para;
                    break;
                }
            }
            lines[count++] = para.substr(0, cut);
            std::size_t next = cut;
            while (next < para.size() && IsSpace(para[next])) ++next;
            para = para.substr(next);
            // Blanks at the end of a paragraph do not make an extra empty line.
            if (para.empty()) break;
        }
        if (end >= text.size()) break;
        start = end + 1;
    }
    return count;
}

// Uses the same breaking as Draw with wrap on, so the count matches what Draw shows, up to
// kMaxLines; 0 without a font.
int Fonts::LineCount(std::string_view text, int pixelSize, float width) {
    std::string_view lines[kMaxLines];
    return SizeOf(pixelSize) ? BreakLines(text, pixelSize, width, true, lines, kMaxLines) : 0;
}

void Fonts::Draw(Painter& painter, std::string_view text, int pixelSize, float x, float y, float w,
                 float h, Align align, bool wrap, const engine::Color& color) {
    if (text.empty() || color.a <= 0.0f) return;
    Size* s = SizeOf(pixelSize);
    if (!s) return;
    std::string_view lines[kMaxLines];
    const int count = BreakLines(text, pixelSize, w, wrap, lines, kMaxLines);
    const float lineH = static_cast<float>(s->lineSkip);
    // Centres the block of lines vertically: y 100, h 60 and two lines of 20 give 110, with the
    // lines at 110 and 130. A block taller than h starts above y and overflows equally at both
    // ends.
    float top = y + (h - lineH * static_cast<float>(count)) / 2.0f;
    for (int i = 0; i < count; ++i) {
        float lw = Measure(lines[i], pixelSize);
        float lx = align == Align::Left    ? x
                   : align == Align::Right ? x + w - lw
                                           : x + (w - lw) / 2.0f;
        DrawLine(painter, lines[i], pixelSize, lx, top + lineH * static_cast<float>(i), color);
    }
}

}  // namespace draw
