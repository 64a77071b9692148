/*
 * Collects key changes in pending_ and turns them into held, down and up sets once per frame, in
 * the system registered for the input phase. Touches and axes skip that queue and change at once;
 * BeginFrame only ages the touches and drops the last frame's edges.
 */
#include "platform/engine/io/Input.h"

#include <algorithm>

#include "platform/engine/core/Game.h"
#include "platform/engine/math/Mathf.h"

namespace engine {

Input::Input(Game& game) : game_(game) {
    system_ = game_.AddSystem(Phase::Input, [this] { BeginFrame(); });
}

Input::~Input() {
    // The registered callback captures this, so it must go before the object does.
    game_.RemoveSystem(system_);
}

float Input::GetAxis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::SetAxis(const std::string& name, float value) {
    axes_[name] = Mathf::Clamp(value, -1.0f, 1.0f);
}

void Input::PressKey(KeyCode key) {
    pending_.emplace_back(key, true);
}
void Input::ReleaseKey(KeyCode key) {
    pending_.emplace_back(key, false);
}

void Input::SetTouch(const Touch& touch) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == touch.fingerId; });
    if (it == touches_.end()) {
        touches_.push_back(touch);
    } else {
        *it = touch;
    }
    mousePosition = touch.position;
    // Canceled leaves no edge, so a broken-off touch does not look like a release.
    if (touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Ended)
        edges_.push_back({touch.fingerId, touch.position, touch.phase == TouchPhase::Began});
}

bool Input::GetPointerDown() const {
    return std::any_of(edges_.begin(), edges_.end(), [](const PointerEdge& e) { return e.down; });
}

void Input::BeginFrame() {
    down_.clear();
    up_.clear();
    edges_.clear();
    // Replays changes in the order they were made, which decides whether the key ends up held.
    auto events = std::move(pending_);
    pending_.clear();
    for (auto [key, pressed] : events) {
        if (pressed) {
            // Only a key not yet held gives a down edge, so repeated presses while holding report
            // nothing new; likewise a release counts only for a held key.
            if (held_.insert(key).second) down_.insert(key);
        } else if (held_.erase(key) > 0) {
            up_.insert(key);
        }
    }
    // Touches that ended last frame go; the others rest until moved again.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended ||
                                             t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    // A finger that sends no update this frame must not repeat its last movement.
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0);
    }
}

}  // namespace engine
