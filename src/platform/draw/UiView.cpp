/*
 * Paints the interface in layers: enabled canvases first, then the dialogs set aside during that
 * walk, then loose overlays, and last the open dropdown's list. Walk carries a frame (matrix,
 * rectangle, scale) down the transform tree, and DrawObject paints each object before its
 * children. Layout has y up, while painting has y down; BoxOf makes the change. Draw stores
 * painter, fonts, size and time in members that the other methods read, so it must run before
 * them. Some results outlive the frame: the list's place, which PopupOptionAt tests, and the caret
 * stops written into input fields.
 */
#include "platform/draw/UiView.h"

#include <cmath>

#include "platform/draw/Fonts.h"
#include "platform/draw/Icons.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/math/Affine2D.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/ModalPanel.h"
#include "platform/engine/ui/Outline.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/minimap/Minimap.h"

namespace draw {

namespace {

using engine::Color;
using engine::Rotate2D;
using engine::Scale2D;
using engine::Translate2D;
using engine::Vec2;

constexpr Color kField{1.0f, 1.0f, 1.0f, 0.92f};
constexpr Color kInk{0.08f, 0.1f, 0.14f, 1.0f};
constexpr Color kAccent{0.1f, 0.45f, 0.75f, 1.0f};

// Null when the component is absent or switched off, so callers need one test for both.
template <class T>
T* Enabled(engine::GameObject& o) {
    T* c = o.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// Whatever is neither Left nor Right is centred.
Align AlignOf(engine::TextAlignment a) {
    return a == engine::TextAlignment::Left    ? Align::Left
           : a == engine::TextAlignment::Right ? Align::Right
                                               : Align::Center;
}

}  // namespace

// Describes the rectangle by its lower left corner and two edge vectors, so a rotated one keeps
// its shape. On a screen 720 high with an identity matrix, the rectangle (0, 0, 100, 50) gives the
// corner (0, 720) and the edges (100, 0) and (0, -50).
Box UiView::BoxOf(const Frame& f) const {
    auto toScreen = [&](float x, float y) {
        glm::vec3 p = f.matrix * glm::vec3(x, y, 1.0f);
        return Vec2(p.x, height_ - p.y);
    };
    Vec2 o = toScreen(f.rect.xMin(), f.rect.yMin());
    return {o, toScreen(f.rect.xMax(), f.rect.yMin()) - o,
            toScreen(f.rect.xMin(), f.rect.yMax()) - o};
}

void UiView::Draw(Painter& painter, Fonts* fonts, const DrawRegistry& registry, float width,
                  float height, float time) {
    painter_ = &painter;
    fonts_ = fonts;
    width_ = width;
    height_ = height;
    time_ = time;
    // Forgotten at the start of each frame and set again by DrawObject if a dropdown is still
    // open, so a list that has closed leaves no area behind that takes presses.
    popup_ = nullptr;
    modalCount_ = 0;
    for (engine::Canvas* canvas : registry.canvases()) {
        if (!canvas->isActiveAndEnabled()) continue;
        // The walk starts from the whole screen at scale 1. A canvas then replaces this frame with
        // its own.
        Walk(canvas->transform(), Frame{glm::mat3(1.0f), {0, 0, width, height}, 1.0f}, false);
    }
    // Dialogs over everything that they block.
    drawingModals_ = true;
    // While drawingModals_ is set, Walk collects no more dialogs, so modalCount_ stays fixed
    // during this loop and a dialog nested in another is drawn in its place. Each dimming
    // rectangle also covers the dialogs drawn before it.
    for (int i = 0; i < modalCount_; ++i) {
        const Modal& m = modals_[static_cast<std::size_t>(i)];
        if (auto* modal = Enabled<engine::ModalPanel>(m.transform->gameObject()))
            painter.Rect(0, 0, width, height, modal->dim);
        // Continues with the frame and looseness noted when the dialog was set aside, so it lands
        // where the first walk would have put it.
        Walk(*m.transform, m.parent, m.loose);
    }
    drawingModals_ = false;
    for (engine::Transform* root : registry.looseOverlays()) {
        if (!root->gameObject().activeInHierarchy()) continue;
        // The true marks the tree as loose, which lets DrawObject treat text without a rectangle
        // as a toast and recognise the wait indicator.
        Walk(*root, Frame{glm::mat3(1.0f), {0, 0, width, height}, 1.0f}, true);
    }
    // The open list of options over everything.
    if (popup_ && fonts_) {
        const auto& options = popup_->options;
        // popupRows_ was taken from the same options earlier in this frame, so the index stays in
        // range.
        for (int i = 0; i < popupRows_; ++i) {
            float y = popupTop_ + popupRowH_ * static_cast<float>(i);
            bool chosen = i == popup_->value();
            painter.Rect(popupX_, y, popupW_, popupRowH_,
                         chosen ? Color{0.85f, 0.92f, 1.0f, 1.0f} : kField);
            // A line one pixel high at the foot of each row separates it from the next.
            painter.Rect(popupX_, y + popupRowH_ - 1, popupW_, 1, {0, 0, 0, 0.15f});
            // The text is half a row high and keeps 8 pixels free on both sides, hence the 16
            // taken off the width.
            fonts_->Draw(painter, options[static_cast<std::size_t>(i)].text,
                         static_cast<int>(popupRowH_ * 0.5f), popupX_ + 8, y, popupW_ - 16,
                         popupRowH_, Align::Left, false, kInk);
        }
    }
    painter.Flush();
}

// Goes depth first with the parent painted before its children, so children lie on top and later
// siblings cover earlier ones. An inactive object ends the walk for its whole subtree, which is
// why activeSelf is enough here.
void UiView::Walk(engine::Transform& t, const Frame& parent, bool loose) {
    engine::GameObject& o = t.gameObject();
    if (!o.activeSelf() || o.destroyed()) return;
    // The dialog's whole subtree waits for the later pass. Once kMaxModals are noted, further
    // dialogs are drawn in place, without dimming.
    if (!drawingModals_ && Enabled<engine::ModalPanel>(o) && modalCount_ < kMaxModals) {
        modals_[static_cast<std::size_t>(modalCount_++)] = {&t, parent, loose};
        return;
    }
    // An object with neither canvas nor rectangle hands its parent's frame on unchanged.
    Frame f = parent;
    bool hasRect = false;
    if (auto* canvas = o.GetComponent<engine::Canvas>()) {
        // A canvas spans the screen at its scale.
        float k = canvas->scaleFactor();
        // The screen's size in canvas units: 1920x1080 at scale 1.5 gives 1280x720.
        Vec2 s = Vec2(width_, height_) / k;
        engine::UIRect* r = o.GetComponent<engine::UIRect>();
        Vec2 pivot = r ? r->pivot : Vec2(0.5f);
        // The shift by the pivot undoes the rectangle's negative offset, so the canvas fills the
        // screen whatever its pivot. For 1280x720 units and a pivot of 0.5, the rectangle starts
        // at (-640, -360), moves to (0, 0) and is then scaled. The parent's frame plays no part.
        f.matrix = Scale2D(Vec2(k)) * Translate2D(pivot * s);
        f.rect = {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
        f.scale = k;
        hasRect = true;
    } else if (auto* r = o.GetComponent<engine::UIRect>()) {
        const engine::Rect& pr = parent.rect;
        // The anchor is a fraction of the parent's rectangle, which is measured from the parent's
        // pivot: in (-100, -50, 200, 100) the anchor (1, 1) is the point (100, 50).
        Vec2 anchorPoint = Vec2(pr.x, pr.y) + r->anchor * Vec2(pr.width, pr.height);
        // Turning the x axis and measuring where it points gives the rotation in the screen's
        // plane.
        engine::Vec3 xAxis = t.localRotation * engine::Vec3(1, 0, 0);
        float angle = std::atan2(xAxis.y, xAxis.x);
        engine::Vec3 ls = t.localScale;
        // Read from the right: scale, rotate, then move to the anchored position. The pivot is the
        // origin of the rectangle below, so scaling and turning happen around it. f.scale remains
        // the canvas's, so localScale changes boxes but not font sizes.
        f.matrix = parent.matrix * Translate2D(anchorPoint + r->anchoredPosition) *
                   Rotate2D(angle) * Scale2D({ls.x, ls.y});
        f.rect = {-r->pivot.x * r->size.x, -r->pivot.y * r->size.y, r->size.x, r->size.y};
        hasRect = true;
    }
    auto* field = hasRect ? Enabled<engine::InputField>(o) : nullptr;
    // A field's text stays inside it.
    const bool clip = hasRect && (field || Enabled<engine::ScrollRect>(o));
    // The clip spans the object's own painting and all its children, and is popped after them.
    if (clip) {
        Box b = BoxOf(f);
        painter_->PushClip(b.left(), b.top(), b.right() - b.left(), b.bottom() - b.top());
    }
    // Remembers the enclosing field while this subtree is drawn. DrawObject needs field_ to tell
    // that a text further down is the field's own; restoring it keeps siblings from being taken
    // for part of this field.
    engine::InputField* outerField = field_;
    if (field) field_ = field;
    DrawObject(o, f, hasRect, loose);
    for (engine::Transform* child : t.children()) Walk(*child, f, loose);
    field_ = outerField;
    if (clip) painter_->PopClip();
}

// Draws one line of a field with its caret, scrolling it if it is too wide. It needs fonts_ to be
// set, and relies on CaretStops leaving at least one entry, since both back() and size() - 1 are
// used.
void UiView::FieldLine(engine::InputField& field, std::string_view shown, int px, const Box& box,
                       Align align, const engine::Color& color) {
    constexpr float kPad = 4.0f;
    fonts_->CaretStops(shown, px, stops_);
    // The caret's place among the shown characters (a password shows one star for each).
    std::size_t caretChar = 0;
    const std::string& text = field.text();
    // The caret counts bytes, the stops count characters. UTF-8 continuation bytes have the top
    // bits 10 and are skipped: in "aé" a caret at byte 3 gives character 2.
    for (std::size_t i = 0; i < field.caret() && i < text.size(); ++i)
        caretChar += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    // The shown text can be shorter than the field's, even empty, so the place is held to the last
    // stop.
    caretChar = std::min(caretChar, stops_.size() - 1);
    const float left = box.left(), right = box.right(), room = right - left - 2 * kPad;
    const float width = stops_.back();
    float x0 = align == Align::Left    ? left + kPad
               : align == Align::Right ? right - kPad - width
                                       : (left + right - width) / 2.0f;
    if (width > room) {
        // Too long to show whole: scrolled so that the caret stands inside, the start shown
        // while it can be.
        x0 = left + kPad - std::max(0.0f, stops_[caretChar] - room);
    }
    const float lineH = fonts_->LineHeight(px);
    const float top = box.top() + (box.bottom() - box.top() - lineH) / 2.0f;
    fonts_->DrawLine(*painter_, shown, px, x0, top, color);
    // Kept in the field as screen x positions, with alignment and scrolling already included.
    field.caretStops.resize(stops_.size());
    for (std::size_t i = 0; i < stops_.size(); ++i) field.caretStops[i] = x0 + stops_[i];
    // Blinks by the fraction of the time: drawn at 3.2, hidden at 3.7.
    if (field.isFocused() && std::fmod(time_, 1.0f) < 0.55f) {
        const float x = std::min(x0 + stops_[caretChar], right - kPad);
        painter_->Rect(x, top + lineH * 0.1f, 2.0f, lineH * 0.8f, kInk);
    }
}

// Paints whatever components the object has, one after the other, so the later ones lie on top:
// outline, image, toggle mark, slider, field, dropdown, minimap, wait indicator and text. One
// object may carry several of them.
void UiView::DrawObject(engine::GameObject& o, const Frame& f, bool hasRect, bool loose) {
    Painter& p = *painter_;
    const Box b = BoxOf(f);
    auto* image = Enabled<engine::Image>(o);
    auto* button = Enabled<engine::Button>(o);
    auto* toggle = Enabled<engine::Toggle>(o);
    auto* slider = Enabled<engine::Slider>(o);
    auto* field = Enabled<engine::InputField>(o);
    auto* dropdown = Enabled<engine::Dropdown>(o);
    const bool dim = (button && !button->interactable) || (toggle && !toggle->interactable);
    const Color shade = dim ? Color{0.6f, 0.6f, 0.6f, 0.7f} : Color::White();

    if (auto* outline = Enabled<engine::Outline>(o); outline && hasRect) {
        // A frame around the graphic, as thick as the effect's distance.
        const engine::Vec2 d = outline->effectDistance;
        // Distances may be negative, so only their size counts: (1, -3) at scale 1.5 gives 4.5
        // pixels. Less than 2 is never used.
        const float t = std::max(2.0f, std::max(std::fabs(d.x), std::fabs(d.y)) * f.scale);
        const float l = b.left(), r = b.right(), top = b.top(), bottom = b.bottom();
        const Color& c = outline->effectColor;
        // The upper and lower bars include the corners and the side bars run between them, so a
        // translucent colour is not laid on twice.
        p.Rect(l - t, top - t, r - l + 2 * t, t, c);
        p.Rect(l - t, bottom, r - l + 2 * t, t, c);
        p.Rect(l - t, top, t, bottom - top, c);
        p.Rect(r, top, t, bottom - top, c);
    }

    bool pictured = false;  // the image's sprite is one the display draws
    if (image && hasRect) {
        Color tint = Tinted(image->color, shade);
        const bool filled =
            image->type == engine::Image::Type::Filled && image->fillAmount() < 1.0f;
        if (filled) {
            // A partly filled image is drawn whole but clipped from the left: a width of 200 at
            // 0.25 shows the first 50 pixels. The matching PopClip below has the same condition.
            p.PushClip(b.left(), b.top(), (b.right() - b.left()) * image->fillAmount(),
                       b.bottom() - b.top());
        }
        // When DrawIcon returns false the sprite is not one it draws, and the branches below
        // choose a shape instead.
        pictured = !image->sprite.empty() && DrawIcon(p, fonts_, image->sprite, b, tint, time_);
        // Otherwise a plain shape in the image's colour (the control's own colour for a
        // white one).
        const bool white = image->color == Color::White();
        const float w = b.right() - b.left(), h = b.bottom() - b.top();
        if (pictured) {
            // Drawn from its sprite.
        } else if (button) {
            p.RoundedRect(b.left(), b.top(), w, h, std::min(h * 0.3f, 16.0f),
                          white ? Tinted(kAccent, shade) : tint);
            bool captioned = false;
            // Only direct children are searched, and a text that is switched off still counts as a
            // label.
            for (engine::Transform* c : o.transform().children()) {
                captioned = captioned || c->gameObject().GetComponent<engine::Text>();
            }
            if (!captioned && fonts_) {
                // A button without a label of its own: named after its picture or object.
                std::string_view name = image->sprite.empty() ? std::string_view(o.name())
                                                              : std::string_view(image->sprite);
                char text[64];
                // The caption is built in a fixed buffer on the stack and passed on with its
                // length, so no string is allocated.
                int n = CaptionFromName(name, text, sizeof(text));
                fonts_->Draw(p, std::string_view(text, static_cast<std::size_t>(n)),
                             static_cast<int>(std::max(10.0f, h * 0.42f)), b.left(), b.top(), w, h,
                             Align::Center, false, Tinted(Color::White(), shade));
            }
        } else if (toggle) {
            // A switch: a track lit when on and its knob; one with a label of its own is a
            // pill that lights up instead, so the knob hides no word.
            Color track =
                toggle->isOn() ? Color{0.2f, 0.7f, 0.35f, 1.0f} : Color{0.45f, 0.48f, 0.55f, 1.0f};
            bool labelled = false;
            for (engine::Transform* c : o.transform().children()) {
                labelled = labelled || c->gameObject().GetComponent<engine::Text>();
            }
            // Half the shorter side rounds the ends fully and places the knob: on a 60x30 switch
            // it sits 15 from the end with a radius of 12.
            float r = std::min(w, h) / 2.0f;
            p.RoundedRect(b.left(), b.top(), w, h, r, Tinted(track, shade));
            if (!labelled) {
                p.Circle({toggle->isOn() ? b.right() - r : b.left() + r, b.centre().y}, r * 0.8f,
                         Tinted(Color::White(), shade));
            }
        } else if (b.across.y == 0.0f && b.up.x == 0.0f) {
            p.RoundedRect(b.left(), b.top(), w, h, std::min(std::min(w, h) * 0.1f, 8.0f), tint);
        } else {
            // RoundedRect can only draw upright boxes, so a turned one is drawn through its four
            // corners.
            p.Quad(b.At(0, 0), b.At(1, 0), b.At(1, 1), b.At(0, 1), tint);
        }
        if (filled) p.PopClip();
    }

    // A toggle with a plain image already shows its state by the track above. The mark is for
    // toggles without an image or with a drawn sprite.
    if (toggle && hasRect && (!image || pictured)) {
        float s = b.minSide();
        engine::Vec2 c = b.centre();
        if (!image) {
            p.RoundedRect(c.x - s * 0.4f, c.y - s * 0.4f, s * 0.8f, s * 0.8f, s * 0.1f, kField);
        }
        if (toggle->isOn()) {
            if (image && image->sprite == "pause") {
                // Paused: the sign turns into "go on".
                p.Circle(c, s * 0.48f, {0.1f, 0.55f, 0.25f, 0.95f});
                p.Triangle({c.x - s * 0.14f, c.y - s * 0.22f}, {c.x + s * 0.24f, c.y},
                           {c.x - s * 0.14f, c.y + s * 0.22f}, Color::White());
            } else {
                // The tick's two strokes meet at its lowest point, below the centre because y
                // grows downward here.
                p.Line({c.x - s * 0.25f, c.y}, {c.x - s * 0.05f, c.y + s * 0.2f}, s * 0.12f,
                       kAccent);
                p.Line({c.x - s * 0.05f, c.y + s * 0.2f}, {c.x + s * 0.3f, c.y - s * 0.25f},
                       s * 0.12f, kAccent);
            }
        }
    }

    if (slider && hasRect) {
        using D = engine::Slider::Direction;
        const bool vertical =
            slider->direction == D::BottomToTop || slider->direction == D::TopToBottom;
        const bool reversed =
            slider->direction == D::RightToLeft || slider->direction == D::TopToBottom;
        float t = slider->normalizedValue();
        // t becomes the place along the box from left or bottom. A right-to-left slider at 0.25
        // has its knob at 0.75, and the filled part runs from the right end, a, to there.
        if (reversed) t = 1.0f - t;
        float s = vertical ? b.width() : b.height();
        engine::Vec2 a =
            vertical ? b.At(0.5f, reversed ? 1.0f : 0.0f) : b.At(reversed ? 1.0f : 0.0f, 0.5f);
        engine::Vec2 z =
            vertical ? b.At(0.5f, reversed ? 0.0f : 1.0f) : b.At(reversed ? 0.0f : 1.0f, 0.5f);
        engine::Vec2 h = vertical ? b.At(0.5f, t) : b.At(t, 0.5f);
        // The order matters: the full track, the filled part over it, then the knob with its rim.
        p.Line(a, z, s * 0.3f, {0.0f, 0.0f, 0.0f, 0.35f});
        p.Line(a, h, s * 0.3f, kAccent);
        p.Circle(h, s * 0.45f, Color::White());
        p.Ring(h, s * 0.45f, 2.0f, kAccent);
    }

    if (field && hasRect) {
        if (!image) {
            p.RoundedRect(b.left(), b.top(), b.right() - b.left(), b.bottom() - b.top(), 6.0f,
                          kField);
        }
        engine::Text* shown = field->textComponent;
        // A text component with something to show draws itself when Walk reaches it, through
        // FieldLine. Only the cases without such a text are handled here.
        const bool shownDrawn = shown && shown->isActiveAndEnabled() && !shown->text.empty();
        if (fonts_ && !shown) {
            float h = b.bottom() - b.top();
            FieldLine(*field, field->text(), static_cast<int>(h * 0.5f), b, Align::Left, kInk);
        } else if (fonts_ && !shownDrawn) {
            // Empty: the caret where the first character will go.
            int px = static_cast<int>(std::lround(static_cast<float>(shown->fontSize) * f.scale));
            FieldLine(*field, {}, px, b, AlignOf(shown->alignment), kInk);
        }
    }

    if (dropdown && hasRect) {
        float h = b.bottom() - b.top();
        if (!image) {
            p.RoundedRect(b.left(), b.top(), b.right() - b.left(), h, 6.0f, kField);
        }
        float ax = b.right() - h * 0.5f, ay = b.top() + h * 0.5f, s = h * 0.18f;
        p.Triangle({ax - s, ay - s * 0.5f}, {ax + s, ay - s * 0.5f}, {ax, ay + s * 0.7f}, kInk);
        // A dropdown with a caption text leaves the label to it. The value is checked against the
        // options before it is used as an index.
        if (!dropdown->captionText && fonts_ && dropdown->value() >= 0 &&
            dropdown->value() < static_cast<int>(dropdown->options.size())) {
            // The width is reduced by h to leave the square at the right end to the arrow.
            fonts_->Draw(p, dropdown->options[static_cast<std::size_t>(dropdown->value())].text,
                         static_cast<int>(h * 0.5f), b.left() + 8, b.top(),
                         b.right() - b.left() - h, h, Align::Left, false, kInk);
        }
        if (dropdown->expanded() && !dropdown->options.empty()) {
            // Only noted here and painted at the end of Draw, as objects walked later would
            // otherwise cover the list. It hangs from the lower edge with rows as high as the
            // dropdown; if several are open, the last one walked wins.
            popup_ = dropdown;
            popupX_ = b.left();
            popupW_ = b.right() - b.left();
            popupRowH_ = h;
            popupTop_ = b.bottom();
            popupRows_ = static_cast<int>(dropdown->options.size());
        }
    }

    if (auto* map = Enabled<minimap::Minimap>(o); map && hasRect) {
        engine::Vec2 c = b.centre();
        float k = f.scale;
        float radius = map->radius * k;
        p.Circle(c, radius, {0.02f, 0.16f, 0.28f, 0.75f});
        p.Ring(c, radius, 3.0f, {1.0f, 1.0f, 1.0f, 0.8f});
        for (const auto& m : map->markers()) {
            if (!m.inside) continue;
            // Map pixels are canvas units, x right and y up.
            engine::Vec2 at(c.x + m.position.x * k, c.y - m.position.y * k);
            float size = 7.0f * k * m.size;
            float a = m.rotation * 3.14159265f / 180.0f;
            // A rotation of 0 points up the screen, (0, -1), and 90 degrees points left, (-1, 0),
            // so angles turn counter-clockwise. side is at a right angle to fwd.
            engine::Vec2 fwd(-std::sin(a), -std::cos(a)), side(fwd.y * -1.0f, fwd.x);
            if (m.icon == "boat" || m.icon == "npc" || m.icon == "ghost") {
                // The tip lies 1.4 sizes ahead and the base one size behind, so the longer end
                // shows the heading.
                p.Triangle(at + fwd * (size * 1.4f), at - fwd * size + side * (size * 0.8f),
                           at - fwd * size - side * (size * 0.8f), m.color);
            } else if (m.icon == "next") {
                p.Ring(at, size * 1.3f, 2.0f, m.color);
            } else {
                // Held to at least 1.5 pixels so that a small marker stays visible at a low scale.
                p.Circle(at, std::max(1.5f, size * 0.6f), m.color);
            }
        }
    }

    if (loose && !hasRect && !image && o.name() == kWaitIndicator) {
        // The overlay's wait indicator: the screen dimmed, a spinner in the middle.
        p.Rect(0, 0, width_, height_, {0, 0, 0, 0.35f});
        const float s = std::min(width_, height_) * 0.12f;
        // Built as BoxOf would build it: the lower left corner, then the edge to the right and the
        // edge upward, which is negative in y.
        Box spinner{{width_ / 2 - s / 2, height_ / 2 + s / 2}, {s, 0}, {0, -s}};
        DrawIcon(p, fonts_, "wait", spinner, Color::White(), time_);
    }

    if (auto* text = Enabled<engine::Text>(o); text && !text->text.empty() && fonts_) {
        int px = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * f.scale));
        if (loose && !hasRect) {
            // A toast: one line low on the screen, over a dark backing.
            float w = std::min(fonts_->Measure(text->text, px), width_ * 0.8f);
            float lh = fonts_->LineHeight(px);
            float x = (width_ - w) / 2.0f, y = height_ * 0.8f;
            // The backing's opacity follows the text's, so a toast that fades takes its backing
            // along.
            p.RoundedRect(x - 16, y - 8, w + 32, lh + 16, (lh + 16) * 0.4f,
                          {0, 0, 0, 0.7f * text->color.a});
            fonts_->Draw(p, text->text, px, x, y, w, lh, Align::Center, true, text->color);
        } else if (field_ && text == field_->textComponent) {
            // The field's own text goes through FieldLine so that scrolling, caret and stored
            // stops all match what is shown.
            FieldLine(*field_, text->text, px, b, AlignOf(text->alignment), text->color);
        } else {
            const Color& c = text->color;
            const Align align = AlignOf(text->alignment);
            // Shrunk or cut to its rectangle as the text asks.
            const float w = b.right() - b.left(), h = b.bottom() - b.top();
            const int minPx =
                text->minFontSize > 0
                    ? static_cast<int>(std::lround(static_cast<float>(text->minFontSize) * f.scale))
                    : 0;
            // fitted_ receives the text to draw and fit the size to draw it at. The shadow and the
            // text must both use these to coincide.
            const engine::FittedText fit =
                engine::FitText(text->text, w, h, px, minPx, text->ellipsis, Metrics(), fitted_);
            // A weighted brightness: white gives 1.0 and yellow 0.89, so both get the shadow,
            // while pure green at 0.59 does not. The shadow is drawn first, two pixels right and
            // down.
            if (0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 0.6f) {
                // Light text gets a soft shadow, to read over sky and foam alike.
                fonts_->Draw(p, fitted_, fit.fontSize, b.left() + 2, b.top() + 2, w, h, align, true,
                             {0, 0, 0, 0.45f * c.a});
            }
            fonts_->Draw(p, fitted_, fit.fontSize, b.left(), b.top(), w, h, align, true, c);
        }
    }
}

// Built on first use and then kept. The functions read fonts_ when they are called, so they follow
// the pointer that each Draw sets; it must not be null at that time.
const engine::TextMetrics& UiView::Metrics() {
    if (!metrics_.width) {
        metrics_ = {[this](std::string_view line, int px) { return fonts_->Measure(line, px); },
                    [this](int px) { return fonts_->LineHeight(px); }};
    }
    return metrics_;
}

// Tests a point with y up against the list as last drawn. With a height of 720, the list's top at
// 200 and rows of 40, a point at y = 430 lies at 290 on the screen and gives row 2. A dropdown
// closed since that frame gives -1.
int UiView::PopupOptionAt(const engine::Vec2& point, engine::Dropdown** dropdown) const {
    if (!popup_ || !popup_->expanded()) return -1;
    float y = height_ - point.y;
    // Points above the list must be rejected before the division: the cast rounds toward zero and
    // would turn -0.5 into row 0.
    if (point.x < popupX_ || point.x > popupX_ + popupW_ || y < popupTop_) return -1;
    int row = static_cast<int>((y - popupTop_) / popupRowH_);
    if (row >= popupRows_) return -1;
    if (dropdown) *dropdown = popup_;
    return row;
}

}  // namespace draw
