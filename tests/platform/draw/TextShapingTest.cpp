#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/draw/Fonts.h"
#include "platform/draw/Painter.h"

namespace {

constexpr const char* kMainFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kW = 400, kH = 80, kPx = 40;

// Texts drawn in white on black into a surface of SDL's software renderer.
struct Canvas {
    Canvas() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        painter = std::make_unique<draw::Painter>(renderer);
        fonts = std::make_unique<draw::Fonts>(renderer, kMainFont);
    }
    ~Canvas() {
        fonts.reset();
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Draw(const std::string& text) {
        painter->Clear({0, 0, 0, 1});
        fonts->DrawLine(*painter, text, kPx, 10, 10, {1, 1, 1, 1});
        painter->Flush();
    }
    Uint32 At(int x, int y) const {
        return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
    static bool Ink(Uint32 p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 200; }
    static bool Coloured(Uint32 p) {
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        return std::max({r, g, b}) - std::min({r, g, b}) > 60;
    }
    struct Box {
        int left = kW, top = kH, right = -1, bottom = -1;
        int width() const { return right - left + 1; }
        int height() const { return bottom - top + 1; }
    };
    Box InkBox() const {
        Box b;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                if (!Ink(At(x, y))) continue;
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
        }
        return b;
    }
    // Columns inside the ink's box with no ink at all: gaps between separate letters.
    int EmptyColumns() const {
        const Box b = InkBox();
        int empty = 0;
        for (int x = b.left; x <= b.right; ++x) {
            bool any = false;
            for (int y = b.top; y <= b.bottom && !any; ++y) any = Ink(At(x, y));
            empty += any ? 0 : 1;
        }
        return empty;
    }
    int CountPixels(bool (*pred)(Uint32)) const {
        int n = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) n += pred(At(x, y)) ? 1 : 0;
        return n;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<draw::Painter> painter;
    std::unique_ptr<draw::Fonts> fonts;
};

const std::string kShalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";    // Hebrew "shalom"
const std::string kMuhammad = "\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF";  // an Arabic name
const std::string kGrin = "\xF0\x9F\x98\x80";                      // an emoji
const std::string kDecomposed =
    "e\xCC\x81"
    "n\xCC\x83";                                   // e + acute, n + tilde
const std::string kComposed = "\xC3\xA9\xC3\xB1";  // the same, precomposed

// The layout's pieces in display order, left to right: the word read right to left where the
// line's direction puts it, every character from a font that has it.
TEST(TextShaping, MixedDirectionsComeInDisplayOrderFromFontsThatHaveThem) {
    Canvas c;
    struct Expect {
        std::string piece;
        bool rtl;
    };
    struct Case {
        std::string line;
        std::vector<Expect> runs;  // left to right on screen
    };
    const Case cases[] = {
        {"Hello " + kShalom + " world", {{"Hello ", false}, {kShalom, true}, {" world", false}}},
        // A line that starts right to left: the Latin word comes first from the left.
        {kShalom + " Hello", {{"Hello", false}, {kShalom + " ", true}}},
        {kMuhammad, {{kMuhammad, true}}},
        {"Man" + kDecomposed + "a", {{"Man" + kDecomposed + "a", false}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        draw::TextRun runs[draw::Fonts::kMaxRuns];
        int missing = -1;
        const int n = c.fonts->Layout(k.line, kPx, runs, draw::Fonts::kMaxRuns, &missing);
        EXPECT_EQ(missing, 0);
        ASSERT_EQ(n, static_cast<int>(k.runs.size()));
        float x = 0.0f;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(k.line.substr(runs[i].offset, runs[i].length), k.runs[i].piece);
            EXPECT_EQ(runs[i].rtl, k.runs[i].rtl);
            EXPECT_FLOAT_EQ(runs[i].x, x);
            EXPECT_GT(runs[i].width, 0.0f);
            x += runs[i].width;
        }
        EXPECT_FLOAT_EQ(c.fonts->Measure(k.line, kPx), x);
    }

    // An emoji comes from a fallback font: without one it is missing.
    draw::TextRun runs[draw::Fonts::kMaxRuns];
    int missing = -1;
    const int n = c.fonts->Layout("Hi " + kGrin, kPx, runs, draw::Fonts::kMaxRuns, &missing);
    EXPECT_EQ(missing, 0);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(runs[0].font, 0);
    EXPECT_GT(runs[1].font, 0);
    EXPECT_GT(runs[1].width, kPx * 0.6f);
    // A character no font has is counted missing.
    draw::Fonts alone(c.renderer, kMainFont, {});
    alone.Layout("Hi \xF0\x9F\xA7\xBF", kPx, runs, draw::Fonts::kMaxRuns, &missing);  // U+1F9FF
    EXPECT_EQ(missing, 1);
}

// Marks sit on their letters, Arabic letters join, an emoji shows in its colours.
TEST(TextShaping, MarksJoinTheirLettersArabicJoinsAndEmojiShow) {
    Canvas c;
    c.Draw(kComposed);
    const Canvas::Box composed = c.InkBox();
    c.Draw(kDecomposed);
    const Canvas::Box decomposed = c.InkBox();
    EXPECT_NEAR(decomposed.width(), composed.width(), 2);
    EXPECT_NEAR(decomposed.height(), composed.height(), 3);
    EXPECT_NEAR(c.fonts->Measure(kDecomposed, kPx), c.fonts->Measure(kComposed, kPx), 2.0f);

    // Right to left: the word's last letter (a final mem) stands at its left end, its first
    // (shin) at its right end.
    auto inkOf = [&](const std::string& text) {
        c.Draw(text);
        const Canvas::Box b = c.InkBox();
        std::vector<std::vector<bool>> ink(static_cast<std::size_t>(b.height()));
        for (int y = b.top; y <= b.bottom; ++y)
            for (int x = b.left; x <= b.right; ++x)
                ink[static_cast<std::size_t>(y - b.top)].push_back(Canvas::Ink(c.At(x, y)));
        return ink;
    };
    // How much of a letter's ink the word has at one end (the letters' bottoms aligned).
    auto overlap = [](const std::vector<std::vector<bool>>& word,
                      const std::vector<std::vector<bool>>& letter, bool atLeft) {
        int same = 0, total = 0;
        const std::size_t dy = word.size() - std::min(word.size(), letter.size());
        for (std::size_t y = 0; y < letter.size() && y + dy < word.size(); ++y) {
            const auto& row = word[y + dy];
            for (std::size_t x = 0; x < letter[y].size() && x < row.size(); ++x) {
                if (!letter[y][x]) continue;
                ++total;
                const std::size_t wx = atLeft ? x : row.size() - letter[y].size() + x;
                same += row[wx] ? 1 : 0;
            }
        }
        return total ? static_cast<float>(same) / static_cast<float>(total) : 0.0f;
    };
    const auto word = inkOf(kShalom);
    const auto mem = inkOf("\xD7\x9D"), shin = inkOf("\xD7\xA9");
    EXPECT_GT(overlap(word, mem, true), 0.9f);
    EXPECT_GT(overlap(word, shin, false), 0.9f);
    EXPECT_LT(overlap(word, shin, true), 0.8f);

    // Joined, the name is one stroke along its baseline: no column without ink.
    c.Draw(kMuhammad);
    EXPECT_GT(c.InkBox().width(), kPx);
    EXPECT_EQ(c.EmptyColumns(), 0);

    c.Draw(kGrin);
    EXPECT_GT(c.CountPixels(Canvas::Coloured), 200);
    const Canvas::Box emoji = c.InkBox();
    // Scaled to the line: about as tall as the text.
    EXPECT_LT(emoji.height(), kPx * 1.5f);
    EXPECT_GT(emoji.height(), kPx * 0.6f);
}

// The caret's places follow the reading order: in a right-to-left word the caret before its
// first letter stands at its right end and moves left as the word goes on.
TEST(TextShaping, CaretPlacesFollowTheReadingOrder) {
    Canvas c;
    std::vector<float> stops;
    c.fonts->CaretStops(kShalom, kPx, stops);
    ASSERT_EQ(stops.size(), 5u);
    const float width = c.fonts->Measure(kShalom, kPx);
    EXPECT_NEAR(stops.front(), width, 1.0f);
    EXPECT_NEAR(stops.back(), 0.0f, 1.0f);
    for (std::size_t i = 1; i < stops.size(); ++i) EXPECT_LT(stops[i], stops[i - 1]);

    // "ab " then the word: the Latin letters from the left, the word after them read leftwards.
    c.fonts->CaretStops("ab " + kShalom, kPx, stops);
    ASSERT_EQ(stops.size(), 8u);
    EXPECT_FLOAT_EQ(stops[0], 0.0f);
    EXPECT_LT(stops[1], stops[2]);
    EXPECT_NEAR(stops[3], c.fonts->Measure("ab " + kShalom, kPx), 1.0f);
    EXPECT_LT(stops[6], stops[3]);
}

}  // namespace
