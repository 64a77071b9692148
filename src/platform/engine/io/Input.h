#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/io/KeyCode.h"
#include "platform/engine/math/Vector3.h"

namespace engine {

class Game;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0};
    Vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

// Keys, named axes and pointers of one game, fed by a display front or a script.
// Key changes made between frames (or during one) take effect at the next frame's input
// phase: GetKeyDown and GetKeyUp then hold for that whole frame, and are still readable
// after it until the next input phase. A key pressed and released before the same input
// phase reports both edges and is not held. Axes apply at once.
class Input {
  public:
    explicit Input(Game& game);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Axes ("Horizontal", "Vertical", ...) in -1..1; an unknown axis reads 0.
    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const { return GetAxis(name); }
    void SetAxis(const std::string& name, float value);

    bool GetKey(KeyCode key) const { return held_.count(key) > 0; }
    bool GetKeyDown(KeyCode key) const { return down_.count(key) > 0; }
    bool GetKeyUp(KeyCode key) const { return up_.count(key) > 0; }
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    bool anyKey() const { return !held_.empty(); }
    bool anyKeyDown() const { return !down_.empty(); }

    // Pointers: the touches down now (the event system updates them as it routes presses,
    // drags and releases) and the last pointer position.
    Vec2 mousePosition{0};
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    void SetTouch(const Touch& touch);  // Ended or Canceled removes it at the next input phase

    // The pointers that went down (Began) or up (Ended) in this frame's input phase, in order;
    // a press and release routed in the same phase give both. Cleared at the next input phase.
    struct PointerEdge {
        int fingerId = 0;
        Vec2 position{0};
        bool down = false;
    };
    const std::vector<PointerEdge>& pointerEdges() const { return edges_; }
    // Whether a pointer went down in this frame's input phase.
    bool GetPointerDown() const;

    // The input phase of a frame (run by the game).
    void BeginFrame();

  private:
    Game& game_;
    std::uint64_t system_ = 0;
    std::map<std::string, float> axes_;
    std::set<KeyCode> held_, down_, up_;
    std::vector<std::pair<KeyCode, bool>> pending_;
    std::vector<Touch> touches_;
    std::vector<PointerEdge> edges_;  // keeps its room from frame to frame
};

}  // namespace engine
