/*
 * Draws user interface pictures from plain shapes, chosen by sprite name. DrawIcon tests the name
 * against its known ones in order and hands the larger pictures to the helpers above it. Sizes are
 * fractions of the box's smaller side, so a picture scales with its box. Shapes placed through
 * Polar or Box::At follow the box's turn, while rectangles and pills stay upright. Nearly every
 * colour passes through Tinted, which lets the image's colour and alpha act on the whole picture.
 */
#include "platform/draw/Icons.h"

#include <cmath>
#include <numbers>

#include "platform/draw/Fonts.h"

namespace draw {

namespace {

using engine::Color;
using engine::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kWood{0.55f, 0.33f, 0.16f, 1.0f};
constexpr Color kWoodDark{0.36f, 0.2f, 0.09f, 1.0f};
constexpr Color kRope{0.93f, 0.86f, 0.66f, 1.0f};
constexpr Color kPanel{0.05f, 0.12f, 0.2f, 0.82f};
constexpr Color kButton{0.1f, 0.45f, 0.75f, 0.95f};
constexpr Color kRed{0.85f, 0.15f, 0.12f, 0.95f};
constexpr Color kWhite{1, 1, 1, 1};

// A point on the circle of radius r (fraction of the box's smaller side) at angle a, measured
// in the box's own turn (0 = towards its top, counter-clockwise).
Vec2 Polar(const Box& b, float r, float a) {
    Vec2 c = b.centre();
    float w = b.width(), h = b.height();
    // A box with no width or height gets a fixed unit direction instead of a division by zero.
    Vec2 ux = w > 0 ? b.across / w : Vec2(1, 0);
    Vec2 uy = h > 0 ? b.up / h : Vec2(0, -1);
    float s = b.minSide() * r;
    // At a = 0 only uy counts, towards the top; at a quarter turn the cosine is 0 and the point
    // lies along -ux, on the left.
    return c + uy * (std::cos(a) * s) - ux * (std::sin(a) * s);
}

void Wheel(Painter& p, const Box& b, const Color& tint) {
    float s = b.minSide();
    Vec2 c = b.centre();
    p.Circle(c, s * 0.46f, Tinted({0, 0, 0, 0.18f}, tint));
    // Ring measures its width inwards: for a side of 100 the wood runs from radius 42 to 35, and
    // the dark edge drawn over it from 42 to 40.5.
    p.Ring(c, s * 0.42f, s * 0.07f, Tinted(kWood, tint));
    p.Ring(c, s * 0.42f, s * 0.015f, Tinted(kWoodDark, tint));
}

void Spokes(Painter& p, const Box& b, const Color& tint) {
    float s = b.minSide();
    for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * kPi / 4.0f;
        // Spoke 0, at the box's top, is gold. With eight equal spokes a turn of 45 degrees would
        // otherwise look like no turn at all.
        Color wood = Tinted(i == 0 ? Color{0.85f, 0.7f, 0.25f, 1.0f} : kWood, tint);
        p.Line(Polar(b, 0.0f, a), Polar(b, 0.47f, a), s * 0.035f, wood);
        // Handles beyond the rim.
        p.Line(Polar(b, 0.45f, a), Polar(b, 0.53f, a), s * 0.06f, wood);
        p.Circle(Polar(b, 0.53f, a), s * 0.03f, wood);
    }
}

void Rope(Painter& p, const Box& b, const Color& tint, bool loose) {
    float w = b.width();
    int n = 24;
    Vec2 prev = b.At(0.5f, 1.0f);
    for (int i = 1; i <= n; ++i) {
        float v = 1.0f - static_cast<float>(i) / static_cast<float>(n);
        // Three half waves that are zero at v = 0 and v = 1, so a loose rope keeps its ends on the
        // centre line. At v = 0.5 the sine is -1 and the rope swings to 0.2 of the width.
        float wiggle = loose ? 0.3f * std::sin(v * 3.0f * kPi) : 0.0f;
        Vec2 q = b.At(0.5f + wiggle, v);
        // In a box 20 wide the taut rope would be 1.4 pixels thick, so it is raised to 3; the
        // loose one is 5.
        p.Line(prev, q, std::max(3.0f, w * (loose ? 0.25f : 0.07f)), Tinted(kRope, tint));
        prev = q;
    }
    if (!loose) {
        // Twists along the rope.
        for (int i = 0; i < 40; ++i) {
            float v = static_cast<float>(i) / 40.0f;
            Vec2 a = b.At(0.47f, v), c = b.At(0.53f, v + 0.01f);
            p.Line(a, c, 1.0f, Tinted({0.7f, 0.6f, 0.4f, 1.0f}, tint));
        }
    }
}

void Cross(Painter& p, const Box& b, const Color& colour, float size) {
    float s = b.minSide();
    // Each stroke joins two points half a turn apart, so both cross at the centre and size is half
    // a stroke's length.
    p.Line(Polar(b, size, kPi / 4), Polar(b, size, kPi + kPi / 4), s * 0.1f, colour);
    p.Line(Polar(b, size, -kPi / 4), Polar(b, size, kPi - kPi / 4), s * 0.1f, colour);
}

void Pill(Painter& p, const Box& b, const Color& colour) {
    // RoundedRect takes no angle, so a pill stays upright even when its box is turned.
    p.RoundedRect(b.left(), b.top(), b.right() - b.left(), b.bottom() - b.top(),
                  (b.bottom() - b.top()) * 0.35f, colour);
}

void Caption(Painter& p, Fonts* fonts, std::string_view name, const Box& b, const Color& tint) {
    if (!fonts) return;
    char text[64];
    int n = CaptionFromName(name, text, sizeof(text));
    float h = b.bottom() - b.top();
    // The length is passed along because CaptionFromName writes no terminating zero. The text is
    // 42% of the box's height, at least 10 pixels: a box 40 high gives 16.8, cut to 16.
    fonts->Draw(p, std::string_view(text, static_cast<std::size_t>(n)),
                static_cast<int>(std::max(10.0f, h * 0.42f)), b.left(), b.top(),
                b.right() - b.left(), h, Align::Center, false, Tinted(kWhite, tint));
}

bool Starts(std::string_view s, std::string_view prefix) {
    // substr shortens itself to what s has, so a name shorter than the prefix just compares
    // unequal.
    return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

Color Tinted(const Color& c, const Color& t) {
    return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
}

int CaptionFromName(std::string_view name, char* out, int n) {
    // A name that is only "Button" keeps it, as the caption would be empty otherwise.
    if (Starts(name, "Button") && name.size() > 6) name.remove_prefix(6);
    int k = 0;
    // One character may write two, a space and itself, so two places must be free. With n = 64 the
    // result has at most 63 characters; a longer name is cut.
    for (std::size_t i = 0; i < name.size() && k + 2 < n; ++i) {
        char c = name[i];
        if (c == '_') c = ' ';
        bool upper = c >= 'A' && c <= 'Z';
        // A capital gets a space before it unless it comes first or follows one: "New_Game" gives
        // "New Game" with a single space, while capitals in a row are all parted.
        if (upper && k > 0 && out[k - 1] != ' ') out[k++] = ' ';
        out[k++] = c;
    }
    return k;
}

bool DrawIcon(Painter& p, Fonts* fonts, std::string_view sprite, const Box& b, const Color& tint,
              float time) {
    // A fully transparent picture counts as drawn whatever its name, so true here does not prove
    // that the name is known.
    if (tint.a <= 0.0f) return true;
    float s = b.minSide();
    Vec2 c = b.centre();
    if (sprite == "wheel") {
        Wheel(p, b, tint);
    } else if (sprite == "wheelSpokes") {
        Spokes(p, b, tint);
    } else if (sprite == "wheelHub") {
        p.Circle(c, s * 0.45f, Tinted(kWoodDark, tint));
        p.Circle(c, s * 0.3f, Tinted({0.8f, 0.65f, 0.3f, 1.0f}, tint));
    } else if (sprite == "rope") {
        Rope(p, b, tint, false);
    } else if (sprite == "looseRope") {
        Rope(p, b, tint, true);
    } else if (sprite == "knob") {
        p.Circle(c, s * 0.48f, Tinted(kWoodDark, tint));
        p.Circle(c, s * 0.4f, Tinted(kWood, tint));
        p.Circle(c + Vec2(-s * 0.1f, -s * 0.1f), s * 0.12f, Tinted({1, 1, 1, 0.35f}, tint));
    } else if (sprite == "pause") {
        p.Circle(c, s * 0.48f, Tinted(kPanel, tint));
        // The bars span -0.17 to -0.05 and 0.05 to 0.17 of the side, mirrored about the centre.
        p.Rect(c.x - s * 0.17f, c.y - s * 0.2f, s * 0.12f, s * 0.4f, Tinted(kWhite, tint));
        p.Rect(c.x + s * 0.05f, c.y - s * 0.2f, s * 0.12f, s * 0.4f, Tinted(kWhite, tint));
    } else if (sprite == "windArrow") {
        Color k = Tinted({0.95f, 0.95f, 1.0f, 1.0f}, tint);
        // The shaft runs from the bottom to just above the centre and the head's tip lies towards
        // the top, so the arrow points wherever the box's up points.
        p.Line(Polar(b, 0.4f, kPi), Polar(b, 0.1f, 0.0f), s * 0.12f, k);
        p.Triangle(Polar(b, 0.45f, 0.0f), Polar(b, 0.25f, 0.6f), Polar(b, 0.25f, -0.6f), k);
    } else if (sprite == "alert" || Starts(sprite, "Alert")) {
        bool banner = sprite != "alert";
        // Numbered alerts grow more urgent: amber, orange, red.
        const char level = sprite.empty() ? '0' : sprite.back();
        // Any last character but 1 or 2 gives red, so a banner name without a number is red as
        // well.
        const Color urgency = level == '1'   ? Color{0.95f, 0.6f, 0.1f, 0.95f}
                              : level == '2' ? Color{0.92f, 0.4f, 0.1f, 0.95f}
                                             : kRed;
        if (banner) Pill(p, b, Tinted(urgency, tint));
        Box sign = b;
        if (banner) {
            // A warning sign at the banner's left end.
            float h = b.height();
            // Shortens across until the sign is as wide as the banner is high: 200 by 40 scales it
            // by 0.2, to 40.
            sign.across = b.width() > 0 ? b.across * (h / b.width()) : b.across;
        }
        Vec2 sc = sign.centre();
        float ss = sign.minSide();
        Color yellow = Tinted({1.0f, 0.82f, 0.1f, 1.0f}, tint);
        p.Triangle({sc.x, sc.y - ss * 0.42f}, {sc.x + ss * 0.45f, sc.y + ss * 0.38f},
                   {sc.x - ss * 0.45f, sc.y + ss * 0.38f}, yellow);
        p.Rect(sc.x - ss * 0.05f, sc.y - ss * 0.18f, ss * 0.1f, ss * 0.3f,
               Tinted({0, 0, 0, 1}, tint));
        p.Rect(sc.x - ss * 0.05f, sc.y + ss * 0.18f, ss * 0.1f, ss * 0.1f,
               Tinted({0, 0, 0, 1}, tint));
    } else if (sprite == "bar") {
        p.Rect(b.left(), b.top(), b.right() - b.left(), b.bottom() - b.top(),
               Tinted({0.3f, 0.8f, 0.35f, 1.0f}, tint));
    } else if (Starts(sprite, "Close")) {
        p.Circle(c, s * 0.46f, Tinted(kRed, tint));
        Cross(p, b, Tinted(kWhite, tint), 0.25f);
    } else if (sprite == "wait") {
        // A spinner: a ring of dots, the bright one going round.
        for (int i = 0; i < 12; ++i) {
            float a = static_cast<float>(i) * kPi / 6.0f;
            // Brightness climbs with the index and wraps at 1. At time 0 dot 11 is brightest and
            // dot 0 dimmest; at 0.25 the brightest is dot 8. One round takes one unit of time.
            float lit = std::fmod(static_cast<float>(i) / 12.0f + time, 1.0f);
            p.Circle(Polar(b, 0.36f, -a), s * 0.06f, Tinted({1, 1, 1, 0.25f + 0.75f * lit}, tint));
        }
    } else if (Starts(sprite, "Button") || sprite == "Back" || sprite == "Play") {
        // Tested before the search for "Row" below, so a name such as "ButtonRow" is drawn as a
        // button.
        Pill(p, b, Tinted(kButton, tint));
        Caption(p, fonts, sprite, b, tint);
    } else if (sprite.find("anel") != std::string_view::npos ||
               sprite.find("Row") != std::string_view::npos) {
        // Panels and rows: in the image's own colour, or the panel colour for a white one.
        const bool row = sprite.find("Row") != std::string_view::npos;
        Color base = row ? Color{1.0f, 1.0f, 1.0f, 0.12f} : kPanel;
        Color fill = tint == Color{1, 1, 1, 1} ? base : tint;
        p.RoundedRect(b.left(), b.top(), b.right() - b.left(), b.bottom() - b.top(),
                      std::min(s * 0.06f, 10.0f), fill);
    } else {
        return false;
    }
    return true;
}

}  // namespace draw
