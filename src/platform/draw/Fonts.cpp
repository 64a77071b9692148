#include "platform/draw/Fonts.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/io/Settings.h"

namespace draw {

namespace {

constexpr int kAtlasSize = 1024;
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 256;

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::filesystem::path FindFontFile(const engine::Settings& settings) {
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
    return {};
}

char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i++);
    if (b < 0x80) return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) > s.size()) return 0xFFFD;
    char32_t cp = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        unsigned char c = byte(i);
        if ((c & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (c & 0x3F);
        ++i;
    }
    return cp;
}

Fonts::Fonts(SDL_Renderer* renderer, std::filesystem::path file)
    : renderer_(renderer), file_(std::move(file)) {
    if (!TTF_WasInit() && TTF_Init() != 0) return;
    ok_ = !file_.empty();
    sizes_.reserve(32);
}

Fonts::~Fonts() {
    for (auto& s : sizes_) {
        if (s->atlas) SDL_DestroyTexture(s->atlas);
        if (s->font) TTF_CloseFont(s->font);
    }
}

Fonts::Size* Fonts::SizeOf(int pixelSize) {
    if (!ok_) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    for (auto& s : sizes_) {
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
        // The printable Latin range up front, so the usual texts never render a glyph later.
        for (char32_t cp = 32; cp < 256; ++cp) {
            if (cp < 127 || cp >= 160) GlyphOf(*s, cp);
        }
    }
    sizes_.push_back(std::move(s));
    return sizes_.back()->font ? sizes_.back().get() : nullptr;
}

void Fonts::Render(Size& s, char32_t cp, Glyph& g) {
    g.ready = true;  // a glyph the font lacks stays empty: tried once
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(s.font, static_cast<Uint32>(cp), &minX, &maxX, &minY, &maxY, &advance) !=
        0) {
        return;
    }
    g.advance = advance;
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(s.font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
    if (!rendered) return;  // a space: an advance without a picture
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return;
    int w = argb->w, h = argb->h;
    if (s.shelfX + w + 1 > kAtlasSize) {
        s.shelfX = 0;
        s.shelfY += s.shelfH + 1;
        s.shelfH = 0;
    }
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
    if (cp < 256) {
        g = &s.latin[cp];
    } else {
        g = &s.others[cp];
    }
    if (!g->ready) Render(s, cp, *g);
    return g;
}

float Fonts::Measure(std::string_view text, int pixelSize) {
    Size* s = SizeOf(pixelSize);
    if (!s) return 0.0f;
    float w = 0.0f;
    for (std::size_t i = 0; i < text.size();)
        w += static_cast<float>(GlyphOf(*s, NextCodePoint(text, i))->advance);
    return w;
}

void Fonts::CaretStops(std::string_view text, int pixelSize, std::vector<float>& out) {
    out.clear();
    Size* s = SizeOf(pixelSize);
    float x = 0.0f;
    for (std::size_t i = 0; i < text.size();) {
        out.push_back(x);
        const char32_t cp = NextCodePoint(text, i);
        if (s) x += static_cast<float>(GlyphOf(*s, cp)->advance);
    }
    out.push_back(x);
}

float Fonts::LineHeight(int pixelSize) {
    Size* s = SizeOf(pixelSize);
    return s ? static_cast<float>(s->lineSkip) : static_cast<float>(pixelSize);
}

void Fonts::DrawLine(Painter& painter, std::string_view text, int pixelSize, float x, float y,
                     const engine::Color& color) {
    Size* s = SizeOf(pixelSize);
    if (!s || !s->atlas) return;
    const float inv = 1.0f / static_cast<float>(kAtlasSize);
    float pen = std::round(x);
    y = std::round(y);
    for (std::size_t i = 0; i < text.size();) {
        const Glyph* g = GlyphOf(*s, NextCodePoint(text, i));
        if (g->box.w > 0) {
            engine::Vec2 p0(pen, y);
            engine::Vec2 p1(pen + static_cast<float>(g->box.w), y + static_cast<float>(g->box.h));
            engine::Vec2 uv0(static_cast<float>(g->box.x) * inv,
                             static_cast<float>(g->box.y) * inv);
            engine::Vec2 uv1(static_cast<float>(g->box.x + g->box.w) * inv,
                             static_cast<float>(g->box.y + g->box.h) * inv);
            painter.TexturedQuad(s->atlas, p0, p1, uv0, uv1, color);
        }
        pen += static_cast<float>(g->advance);
    }
}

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
                if (IsSpace(para[k]) && Measure(para.substr(0, k), pixelSize) <= width) cut = k;
            }
            if (cut == std::string_view::npos) {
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
            if (para.empty()) break;
        }
        if (end >= text.size()) break;
        start = end + 1;
    }
    return count;
}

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
