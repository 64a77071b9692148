/*
 * Runs the interface pass in the game's draw phase. It first turns the input's pointer edges into
 * pairs of press and release points, then calls the listed components that are active, and their
 * buttons test those pairs while being laid out. Items, releases and the origin start afresh in
 * each pass, while pressed pointers and the handler list carry over to the next.
 */
#include "platform/engine/ui/ImmediateGui.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Input.h"
#include "platform/engine/media/Screen.h"
#include "platform/engine/ui/GuiComponent.h"

namespace engine {

ImmediateGui::ImmediateGui(Game& game) : game_(game) {
    system_ = game_.AddSystem(Phase::Draw, [this] { Pass(); });
}

ImmediateGui::~ImmediateGui() {
    game_.RemoveSystem(system_);
}

void ImmediateGui::Add(GuiComponent& c) {
    if (std::find(handlers_.begin(), handlers_.end(), c.handle()) == handlers_.end())
        handlers_.push_back(c.handle());
}

void ImmediateGui::Remove(GuiComponent& c) {
    auto it = std::find(handlers_.begin(), handlers_.end(), c.handle());
    if (it == handlers_.end()) return;
    // Erasing during the pass would shift the later handlers down: with handler 1 removing itself,
    // handler 2 would become 1 and the loop would go on to 2, skipping it.
    if (passing_) {
        *it = Handle{};  // the pass walks the list by index
        removed_ = true;
    } else {
        handlers_.erase(it);
    }
}

// On a screen 1080 high, a pointer at y 1000 comes out at y 80.
Vec2 ImmediateGui::FromPointer(const Vec2& p) const {
    // Pointers count from the bottom left, y up; the interface from the top left, y down.
    return {p.x, game_.Service<Screen>().height - p.y};
}

void ImmediateGui::ReadPointers() {
    released_.clear();
    const Input* input = game_.FindService<Input>();
    if (!input) return;
    for (const Input::PointerEdge& e : input->pointerEdges()) {
        auto it = std::find_if(pressed_.begin(), pressed_.end(),
                               [&](const Press& p) { return p.fingerId == e.fingerId; });
        if (e.down) {
            if (it == pressed_.end()) {
                pressed_.push_back({e.fingerId, FromPointer(e.position)});
            } else {
                // A repeated press without a release between moves the start point, so a pointer
                // has at most one entry.
                it->point = FromPointer(e.position);
            }
        } else if (it != pressed_.end()) {
            released_.push_back({it->point, FromPointer(e.position)});
            pressed_.erase(it);
        }
    }
}

void ImmediateGui::Record(Kind kind, const Rect& rect, std::string_view label, int id) {
    // The list doesn't shrink between passes; itemCount_ marks how much of it is current, so a
    // reused slot needs every field set again.
    if (itemCount_ == items_.size()) items_.emplace_back();
    Item& item = items_[itemCount_++];
    item.kind = kind;
    item.rect = rect;
    item.label.assign(label);
    item.id = id;
}

bool ImmediateGui::Button(const Rect& rect, std::string_view label) {
    const Rect screen = ToScreen(rect);
    Record(Kind::Button, screen, label, 0);
    // Both points are tested against the rectangle of the releasing pass, so sliding onto a button
    // or off it doesn't count.
    return std::any_of(released_.begin(), released_.end(), [&](const Release& r) {
        return screen.Contains(r.from) && screen.Contains(r.to);
    });
}

void ImmediateGui::Pass() {
    ReadPointers();
    itemCount_ = 0;
    origin_ = Vec2(0);
    ++passes_;
    passing_ = true;
    GameScope scope(game_);
    // By index: a handler may enable others (they join this pass) or disable itself.
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
        auto* c = game_.Resolve<GuiComponent>(handlers_[i]);
        if (!c || !c->isActiveAndEnabled()) continue;
        // A handler that throws is logged and the ones after it still run.
        try {
            c->OnGUI(*this);
        } catch (const std::exception& e) {
            game_.log().Error("OnGUI of " + c->gameObject().name() + " failed: " + e.what());
        } catch (...) {
            game_.log().Error("OnGUI of " + c->gameObject().name() + " failed");
        }
        // Window restores the origin only when its body returns normally, so an exception there
        // would otherwise shift the next handler's controls.
        origin_ = Vec2(0);
    }
    passing_ = false;
    if (removed_) {
        std::erase(handlers_, Handle{});
        removed_ = false;
    }
}

}  // namespace engine
