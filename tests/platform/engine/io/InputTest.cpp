#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Input.h"
#include "support/TestGame.h"

using namespace engine;

namespace {

// Records what Update sees of the Space key each frame: D (down), U (up), H (held).
class KeyProbe : public Component {
  public:
    std::vector<std::string> seen;
    void Update() override {
        auto& in = game().Service<Input>();
        std::string s;
        if (in.GetKeyDown(KeyCode::Space)) s += "D";
        if (in.GetKeyUp(KeyCode::Space)) s += "U";
        if (in.GetKey(KeyCode::Space)) s += "H";
        seen.push_back(s.empty() ? "-" : s);
    }
};

TEST(Input, KeyEdgesLastOneFrame) {
    support::TestGame t;
    auto& input = t->Service<Input>();
    auto& probe = t->CreateObject("probe").AddComponent<KeyProbe>();
    t.Step();
    input.PressKey(KeyCode::Space);
    t.Step(3);
    input.ReleaseKey(KeyCode::Space);
    t.Step(2);
    input.PressKey(KeyCode::Space);  // pressed and released between two frames
    input.ReleaseKey(KeyCode::Space);
    t.Step(2);
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"-", "DH", "H", "H", "U", "-", "DU", "-"}));
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Space));  // after the frame, the last frame's edges
    input.ReleaseKey(KeyCode::Space);              // a release of a key not held: no edge
    t.Step();
    EXPECT_EQ(probe.seen.back(), "-");
}

TEST(Input, AxesAreClampedAndUnknownOnesReadZero) {
    support::TestGame t;
    auto& input = t->Service<Input>();
    input.SetAxis("Horizontal", -3.0f);
    input.SetAxis("Vertical", 0.25f);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.25f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.0f);
}

}  // namespace
