#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Handle.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/UIRect.h"

namespace engine {

class Game;
class GuiComponent;

// The immediate-mode interface of one game. Once per frame, after LateUpdate, the interface
// pass calls OnGUI of every GuiComponent; their calls lay out and hit-test controls at once.
// Rectangles are screen pixels from the top left, y down; inside a window's body they are
// relative to the window's corner. Pointers come from the input's press and release edges.
// The service exists from the first GuiComponent enabled: a game without one pays nothing,
// and a pass keeps its buffers, so a steady pass allocates nothing.
class ImmediateGui {
  public:
    enum class Kind { Button, Window };
    // A control laid out by the last pass (for drawing and for tests), in screen pixels.
    struct Item {
        Kind kind = Kind::Button;
        Rect rect;
        std::string label;
        int id = 0;
    };

    explicit ImmediateGui(Game& game);
    ~ImmediateGui();
    ImmediateGui(const ImmediateGui&) = delete;
    ImmediateGui& operator=(const ImmediateGui&) = delete;

    // True in the pass of the frame in which a pointer pressed on the button is released
    // inside it (press and release may come in the same frame).
    bool Button(const Rect& rect, std::string_view label);
    // A window with a title; body(id) lays out its controls relative to its corner.
    template <class Body>
    Rect Window(int id, const Rect& rect, std::string_view title, Body&& body) {
        const Rect screen = ToScreen(rect);
        Record(Kind::Window, screen, title, id);
        const Vec2 outer = origin_;
        origin_ = Vec2(screen.x, screen.y);
        body(id);
        origin_ = outer;
        return rect;
    }

    std::span<const Item> items() const { return {items_.data(), itemCount_}; }
    std::uint64_t passCount() const { return passes_; }

    // Called by the components.
    void Add(GuiComponent& c);
    void Remove(GuiComponent& c);
    // The interface pass (run by the game).
    void Pass();

  private:
    struct Press {
        int fingerId;
        Vec2 point;  // interface pixels
    };
    struct Release {
        Vec2 from, to;
    };
    Rect ToScreen(const Rect& r) const {
        return {r.x + origin_.x, r.y + origin_.y, r.width, r.height};
    }
    Vec2 FromPointer(const Vec2& p) const;
    void ReadPointers();
    void Record(Kind kind, const Rect& rect, std::string_view label, int id);

    Game& game_;
    std::uint64_t system_ = 0;
    std::vector<Handle> handlers_;
    bool passing_ = false;
    bool removed_ = false;           // a handler left during the pass: compacted after it
    std::vector<Press> pressed_;     // pointers down, with where they went down
    std::vector<Release> released_;  // this frame's releases of pressed pointers
    std::vector<Item> items_;        // keeps its strings' room from pass to pass
    std::size_t itemCount_ = 0;
    Vec2 origin_{0};
    std::uint64_t passes_ = 0;
};

}  // namespace engine
