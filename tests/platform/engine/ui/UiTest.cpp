#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Input.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/media/Screen.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/UIRect.h"
#include "support/TestGame.h"

using namespace engine;

namespace {

// A helm wheel: the angle of the finger around its centre, top = 0, left = 90.
class Wheel : public Component,
              public IPointerDownHandler,
              public IDragHandler,
              public IPointerUpHandler {
  public:
    bool catched = false;
    float angle = 0;
    int downs = 0;
    bool wantsHit = false;
    GameObject* lastHit = nullptr;
    bool WantsDragHit() const override { return wantsHit; }
    void OnPointerDown(PointerEvent& e) override {
        ++downs;
        if (!GetComponent<UIRect>()->ScreenToLocal(e.position, e.pressEventCamera)) return;
        catched = true;
        OnDrag(e);
    }
    void OnDrag(PointerEvent& e) override {
        lastHit = e.hit;
        if (!catched) return;
        if (auto p = GetComponent<UIRect>()->ScreenToLocal(e.position, e.pressEventCamera)) {
            angle = std::atan2(p->y, p->x) * Mathf::Rad2Deg - 90.0f;
        }
    }
    void OnPointerUp(PointerEvent&) override {
        catched = false;
        angle = 0;
    }
};

// A 2560×1440 screen with a canvas of 1280×720 units (scale 2), a wheel at the bottom right
// with a knob, a horizontal slider at the bottom left and a button in the middle.
class Pointers : public ::testing::Test {
  protected:
    Pointers() {
        auto& screen = t->Service<Screen>();
        screen.width = 2560;
        screen.height = 1440;
        canvasObject = &t->CreateObject("Canvas");
        canvasObject->AddComponent<Canvas>();
        auto& scaler = canvasObject->AddComponent<CanvasScaler>();
        scaler.referenceResolution = {1280, 720};
        canvasObject->AddComponent<UIRect>();

        auto& w = Child("wheel", {1, 0}, {-200, 200}, {200, 200});
        w.AddComponent<Image>();
        wheel = &w.AddComponent<Wheel>();
        auto& knob = t->CreateObject("knob", &w.transform());
        knob.AddComponent<UIRect>().size = {50, 50};
        knob.AddComponent<Image>();

        auto& s = Child("slider", {0, 0}, {200, 200}, {200, 40});
        s.AddComponent<Image>();
        slider = &s.AddComponent<Slider>();
        slider->SetMaxValue(10);
        slider->SetWholeNumbers(true);

        auto& b = Child("button", {0.5f, 0.5f}, {0, 0}, {100, 50});
        b.AddComponent<Image>();
        button = &b.AddComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
    }
    GameObject& Child(const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
        auto& o = t->CreateObject(name, &canvasObject->transform());
        auto& r = o.AddComponent<UIRect>();
        r.anchor = anchor;
        r.anchoredPosition = pos;
        r.size = size;
        return o;
    }
    EventSystem& events() { return t->Service<EventSystem>(); }

    support::TestGame t;
    GameObject* canvasObject;
    Wheel* wheel;
    Slider* slider;
    Button* button;
    int clicks = 0;
    const Vec2 wheelCentre{2160, 400};  // canvas (1080, 200) × 2
};

TEST_F(Pointers, DragGoesToThePressedControlWithLocalCoordinates) {
    EXPECT_EQ(wheel->GetComponent<UIRect>()->screenPosition(), wheelCentre);
    events().Press(wheelCentre + Vec2(200, 0));  // right edge: local (100, 0)
    t.Step();
    EXPECT_TRUE(wheel->catched);
    EXPECT_FLOAT_EQ(wheel->angle, -90.0f);
    events().Drag(wheelCentre + Vec2(0, 200));
    t.Step();
    EXPECT_NEAR(wheel->angle, 0.0f, 1e-4f);
    events().Drag({1000, 400});  // far off the wheel: still the wheel's drag, left of it
    t.Step();
    EXPECT_NEAR(wheel->angle, 90.0f, 1e-4f);
    EXPECT_EQ(t->Service<Input>().touchCount(), 1);
    events().Release({1000, 400});
    t.Step();
    EXPECT_FALSE(wheel->catched);
    ASSERT_EQ(t->Service<Input>().touchCount(), 1);  // seen as ended for the release's frame
    EXPECT_EQ(t->Service<Input>().GetTouch(0).phase, TouchPhase::Ended);
    t.Step();
    EXPECT_EQ(t->Service<Input>().touchCount(), 0);
}

// A drag is hit-tested only for a handler that reads the hit.
TEST_F(Pointers, ADragCarriesTheHitOnlyWhenItsHandlerAsksForIt) {
    for (bool wants : {false, true}) {
        SCOPED_TRACE(wants);
        wheel->wantsHit = wants;
        events().Press(wheelCentre);
        t.Step();
        wheel->lastHit = nullptr;
        events().Drag(wheelCentre + Vec2(10, 10));
        t.Step();
        // The wheel's knob lies at its centre, on top.
        EXPECT_EQ(wheel->lastHit ? wheel->lastHit->name() : "", wants ? "knob" : "");
        events().Release(wheelCentre);
        t.Step();
    }
}

TEST_F(Pointers, TopmostActiveRectangleTakesThePressAndEventsBubbleUp) {
    events().Press(wheelCentre);  // on the knob, which has no handler: the wheel gets it
    events().Release(wheelCentre);
    t.Step();
    EXPECT_EQ(wheel->downs, 1);

    Child("bare", {0.5f, 0.5f}, {0, 0},
          {1280, 720});  // on top of the wheel, no image: lets presses through
    auto& panel = Child("panel", {0.5f, 0.5f}, {0, 0}, {1280, 720});
    panel.AddComponent<Image>();
    events().Tap(wheelCentre);
    t.Step();
    EXPECT_EQ(wheel->downs, 1);
    EXPECT_EQ(events().RaycastTopmost(wheelCentre), &panel);
    panel.SetActive(false);
    events().Tap(wheelCentre);
    t.Step();
    EXPECT_EQ(wheel->downs, 2);
    EXPECT_EQ(events().RaycastTopmost(wheelCentre)->name(), "knob");
}

// A pressed control destroyed before the drag and the release gets neither, and neither does
// a control created afterwards in its place (same slot, perhaps the same memory).
TEST_F(Pointers, AControlGoneSinceThePressGetsNoMoreEvents) {
    events().Press(wheelCentre + Vec2(200, 0));
    t.Step();
    ASSERT_TRUE(wheel->catched);
    t->Destroy(wheel->gameObject());
    t.Step();
    auto& again = Child("wheel2", {1, 0}, {-200, 200}, {200, 200});
    again.AddComponent<Image>();
    auto& second = again.AddComponent<Wheel>();
    second.catched = true;  // would follow a drag delivered to it
    events().Drag(wheelCentre + Vec2(0, 200));
    events().Release(wheelCentre + Vec2(0, 200));
    t.Step();
    EXPECT_FLOAT_EQ(second.angle, 0.0f);
    EXPECT_TRUE(second.catched);  // no release either
    EXPECT_EQ(second.downs, 0);
}

TEST_F(Pointers, TwoFingersDriveTwoControlsAtOnce) {
    events().Press(wheelCentre + Vec2(200, 0), 0);
    events().Press({300, 400}, 1);  // slider x from canvas 100 to 300: a quarter along
    t.Step();
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);  // 2.5 rounds half to even
    events().Drag({500, 400}, 1);
    events().Drag(wheelCentre + Vec2(0, 200), 0);
    t.Step();
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);  // 7.5 → 8
    EXPECT_NEAR(wheel->angle, 0.0f, 1e-4f);
    events().Drag({2000, 400}, 1);  // beyond the slider's end
    t.Step();
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    EXPECT_TRUE(wheel->catched);
}

TEST_F(Pointers, ClickNeedsPressAndReleaseOnAnInteractableButton) {
    const Vec2 centre{1280, 720};
    events().Tap(centre);
    t.Step();
    EXPECT_EQ(clicks, 1);
    events().Press(centre);
    events().Release(centre + Vec2(300, 0));  // slid off before release
    t.Step();
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    events().Tap(centre);
    t.Step();
    EXPECT_FALSE(events().Click(*button));
    EXPECT_EQ(clicks, 1);
    button->interactable = true;
    EXPECT_TRUE(events().Click(*button));
    EXPECT_EQ(clicks, 2);
}

TEST_F(Pointers, TurnedAndScaledRectanglesConvertBothWays) {
    auto& o = Child("turned", {0.5f, 0.5f}, {100, 0}, {40, 40});
    auto& r = *o.GetComponent<UIRect>();
    o.transform().SetLocalEulerAngles({0, 0, 90});
    o.transform().localScale = {2, 1, 1};
    // Local (10, 0): scaled to (20, 0), turned to (0, 20), at canvas (740, 380): screen ×2.
    EXPECT_NEAR(glm::length(r.LocalToScreen({10, 0}) - Vec2(1480, 760)), 0.0f, 1e-3f);
    auto back = r.ScreenToLocal({1480, 760});
    ASSERT_TRUE(back);
    EXPECT_NEAR(glm::length(*back - Vec2(10, 0)), 0.0f, 1e-3f);
    o.transform().localScale = {0, 1, 1};
    EXPECT_FALSE(r.ScreenToLocal({1480, 760}));
}

struct SliderCase {
    float set;
    float expected;
};

TEST(Slider, ClampsRoundsAndRaisesOnlyOnChange) {
    support::TestGame t;
    auto& s = t->CreateObject("s").AddComponent<Slider>();
    std::vector<float> raised;
    s.onValueChanged.Add([&](float v) { raised.push_back(v); });
    s.SetMinValue(-1);
    s.SetMaxValue(10);
    s.SetWholeNumbers(true);
    const SliderCase cases[] = {{3.5f, 4}, {2.5f, 2}, {2.4f, 2},
                                {11, 10},  {-7, -1},  {-0.5f, -0.0f}};
    for (const auto& c : cases) {
        s.SetValue(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.expected) << c.set;
    }
    EXPECT_EQ(raised, (std::vector<float>{4, 2, 10, -1, 0}));  // 2.4 → 2 again: no event
    s.SetValue(8);
    raised.clear();
    s.SetMaxValue(5);  // the range shrinks under the value
    EXPECT_EQ(raised, (std::vector<float>{5}));
    EXPECT_FLOAT_EQ(s.normalizedValue(), 1.0f);
}

TEST(Controls, ToggleAndDropdownRaiseOnChangeOnly) {
    support::TestGame t;
    auto& toggle = t->CreateObject("t").AddComponent<Toggle>();
    std::vector<bool> flips;
    toggle.onValueChanged.Add([&](bool on) { flips.push_back(on); });
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    EXPECT_TRUE(t->Service<EventSystem>().Click(toggle));
    EXPECT_EQ(flips, (std::vector<bool>{true, false}));

    auto& o = t->CreateObject("d");
    auto& caption = o.AddComponent<Text>();
    auto& d = o.AddComponent<Dropdown>();
    d.captionText = &caption;
    std::vector<int> picks;
    d.onValueChanged.Add([&](int v) { picks.push_back(v); });
    d.AddOptions({"English", "Italiano"});
    d.SetValue(5);  // clamped to the last option
    d.SetValue(1);
    EXPECT_EQ(picks, (std::vector<int>{1}));
    EXPECT_EQ(caption.text, "Italiano");
}

}  // namespace
