#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/UIRect.h"
#include "support/TestGame.h"

using namespace engine;

namespace {

// A 1280×720 screen with a 300×200 list in its middle (screen y 260..460, x 490..790): ten
// 50-unit rows stacked from the top of a 300×500 content, each a button that counts its
// clicks; the last row holds a slider instead.
class ScrollView : public ::testing::Test {
  protected:
    ScrollView() {
        auto& c = t->CreateObject("Canvas");
        c.AddComponent<Canvas>();
        c.AddComponent<UIRect>();
        auto& v = t->CreateObject("View", &c.transform());
        v.AddComponent<UIRect>().size = {300, 200};
        scroll = &v.AddComponent<ScrollRect>();
        scroll->onValueChanged.Add([this](Vec2 p) { changes.push_back(p); });
        auto& content = t->CreateObject("Content", &v.transform());
        box = &content.AddComponent<UIRect>();
        box->anchor = box->pivot = {0.5f, 1.0f};
        box->size = {300, 500};
        scroll->content = box;
        for (int i = 0; i < 10; ++i) {
            auto& row = t->CreateObject("Row" + std::to_string(i), &content.transform());
            auto& r = row.AddComponent<UIRect>();
            r.anchor = r.pivot = {0.5f, 1.0f};
            r.anchoredPosition = {0, -50.0f * static_cast<float>(i)};
            r.size = {300, 50};
            row.AddComponent<Image>();
            if (i == 9) {
                slider = &row.AddComponent<Slider>();
                continue;
            }
            row.AddComponent<Button>().onClick.Add([this, i] { clicked.push_back(i); });
        }
        t.Step();
    }
    EventSystem& events() { return t->Service<EventSystem>(); }
    // A pointer pressed at a point, moved through the others and released at the last.
    void Stroke(const std::vector<Vec2>& points) {
        events().Press(points.front());
        for (const Vec2& p : points) events().Drag(p);
        events().Release(points.back());
        t.Step();
    }

    support::TestGame t;
    ScrollRect* scroll = nullptr;
    UIRect* box = nullptr;
    Slider* slider = nullptr;
    std::vector<Vec2> changes;
    std::vector<int> clicked;
    static constexpr float kTop = 460, kX = 640;  // the view's top edge and middle, on screen
};

TEST_F(ScrollView, PositionPlacesTheContentOnTheAxesAllowed) {
    struct Case {
        Vec2 anchorAndPivot;
        bool horizontal;
        Vec2 position;
        Vec2 expected;  // the content's anchored position
    };
    // 300 units of the content's height and (when 600 wide) 300 of its width lie hidden.
    const Case cases[] = {
        {{0.5f, 1.0f}, false, {0, 1}, {0, 0}},
        {{0.5f, 1.0f}, false, {0, 0}, {0, 300}},
        {{0.5f, 1.0f}, false, {0, 0.5f}, {0, 150}},
        {{0.5f, 1.0f}, false, {1, 0.25f}, {0, 225}},  // the x axis is not scrolled
        {{0.5f, 0.5f}, false, {0, 1}, {0, -150}},     // anchored in the middle
        {{0.5f, 0.5f}, false, {0, 0}, {0, 150}},
        {{0.0f, 1.0f}, true, {0, 1}, {0, 0}},
        {{0.0f, 1.0f}, true, {1, 1}, {-300, 0}},
        {{0.0f, 1.0f}, true, {0.5f, 0}, {-150, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "anchor " << c.anchorAndPivot.y << " horizontal " << c.horizontal << " at "
                     << c.position.x << "," << c.position.y);
        scroll->horizontal = c.horizontal;
        box->anchor = box->pivot = c.anchorAndPivot;
        box->size = {c.horizontal ? 600.0f : 300.0f, 500};
        box->anchoredPosition = {0, 0};
        scroll->SetNormalizedPosition({0.3f, 0.3f});  // a change, so that the next one places
        scroll->SetNormalizedPosition(c.position);
        EXPECT_NEAR(box->anchoredPosition.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(box->anchoredPosition.y, c.expected.y, 1e-3f);
    }
}

TEST_F(ScrollView, ContentInsideAnInnerFrameMeetsTheViewsEdges) {
    // The content under a half-scaled frame that is off the view's centre: the view's edges
    // are met on screen all the same.
    auto& frame = t->CreateObject("Frame", &scroll->transform());
    auto& f = frame.AddComponent<UIRect>();
    f.anchoredPosition = {20, 35};
    f.size = {600, 300};
    frame.transform().localScale = Vec3(0.5f, 0.5f, 1.0f);
    box->transform().SetParent(&frame.transform(), false);
    box->size = {600, 1000};  // 300×500 on screen
    auto screenEdges = [&] {
        const Rect r = box->rect();
        return Vec2(box->LocalToScreen({0, r.yMax()}).y, box->LocalToScreen({0, r.yMin()}).y);
    };
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(screenEdges().y, kTop - 200, 1e-2f);  // its bottom on the view's bottom
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(screenEdges().x, kTop, 1e-2f);  // its top on the view's top
}

TEST_F(ScrollView, ContentNoLargerThanTheViewStaysAtTheTop) {
    box->size = {300, 120};
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_EQ(box->anchoredPosition, Vec2(0, 0));
    changes.clear();
    Stroke({{kX, 430}, {kX, 500}, {kX, 560}});
    EXPECT_EQ(box->anchoredPosition, Vec2(0, 0));
    EXPECT_TRUE(changes.empty());
    // Shrinking a scrolled list brings its rows back to the top.
    box->size = {300, 500};
    t.Step();
    EXPECT_EQ(box->anchoredPosition, Vec2(0, 300));
    box->size = {300, 150};
    t.Step();
    EXPECT_EQ(box->anchoredPosition, Vec2(0, 0));
}

TEST_F(ScrollView, GrowingContentKeepsItsPosition) {
    scroll->SetVerticalNormalizedPosition(0);  // at the bottom, as a chat keeps its lines
    ASSERT_EQ(box->anchoredPosition.y, 300.0f);
    box->size.y = 550;  // a row added below
    t.Step();
    EXPECT_EQ(box->anchoredPosition.y, 350.0f);
    scroll->SetVerticalNormalizedPosition(1);
    box->size.y = 600;
    t.Step();
    EXPECT_EQ(box->anchoredPosition.y, 0.0f);
}

TEST_F(ScrollView, DragFromARowsButtonScrollsWithTheFingerToTheEndsAndDoesNotClick) {
    // Pressed on the first row's button, moved up 100 pixels: the content follows.
    Stroke({{kX, 440}, {kX, 445}, {kX, 540}});
    EXPECT_NEAR(box->anchoredPosition.y, 100.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 100.0f / 300.0f, 1e-5f);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), scroll->normalizedPosition());
    EXPECT_TRUE(clicked.empty());

    // Back over the button it started on: still no click.
    Stroke({{kX, 440}, {kX, 470}, {kX, 450}});
    EXPECT_NEAR(box->anchoredPosition.y, 110.0f, 1e-3f);
    EXPECT_TRUE(clicked.empty());

    // Far past either end: held there.
    Stroke({{kX, 300}, {kX, 900}});
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    EXPECT_NEAR(box->anchoredPosition.y, 300.0f, 1e-3f);
    Stroke({{kX, 440}, {kX, 100}, {kX, -600}});
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    EXPECT_NEAR(box->anchoredPosition.y, 0.0f, 1e-3f);
    EXPECT_TRUE(clicked.empty());

    // A press that barely moves is still a click, and scrolls nothing.
    changes.clear();
    Stroke({{kX, 440}, {kX + 3, 444}});
    EXPECT_EQ(clicked, std::vector<int>{0});
    EXPECT_TRUE(changes.empty());
}

TEST_F(ScrollView, OfTwoFingersTheLastToDragMovesTheList) {
    events().Press({kX, 440}, 0);
    events().Drag({kX, 470}, 0);  // the first finger: 30 up
    events().Press({kX - 100, 300}, 1);
    events().Drag({kX - 100, 360}, 1);  // the second: 60 up from its press
    events().Drag({kX, 600}, 0);        // the first again: ignored now
    t.Step();
    EXPECT_NEAR(box->anchoredPosition.y, 90.0f, 1e-3f);
    events().Release({kX, 600}, 0);
    events().Release({kX - 100, 360}, 1);
    t.Step();
    EXPECT_TRUE(clicked.empty());
}

TEST_F(ScrollView, AContentDestroyedBeforeItsViewIsLetGo) {
    t->Destroy(box->gameObject());
    t.Step(2);
    EXPECT_EQ(scroll->content, nullptr);
    events().Scroll({kX, 400}, {0, -1});
    Stroke({{kX, 440}, {kX, 540}});
    scroll->SetVerticalNormalizedPosition(0.5f);
    t.Step();
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
}

TEST_F(ScrollView, ARowControlThatTakesDragsKeepsThem) {
    scroll->SetVerticalNormalizedPosition(0);  // the slider's row in sight, at the bottom
    slider->SetValue(0.0f);
    Stroke({{kX - 140, 285}, {kX + 140, 285}});
    EXPECT_GT(slider->value(), 0.9f);
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollView, RowsOutsideTheViewCatchNoPointer) {
    // Scrolled to the bottom, the fourth row (150..200 down the content) sits above the view.
    scroll->SetVerticalNormalizedPosition(0);
    const Vec2 fourth(kX, kTop + 300 - 175);
    EXPECT_EQ(events().RaycastTopmost(fourth), nullptr);
    events().Tap(fourth);
    t.Step();
    EXPECT_TRUE(clicked.empty());
    events().Tap({kX, kTop - 25});  // the row now at the view's top: the seventh
    t.Step();
    EXPECT_EQ(clicked, std::vector<int>{6});
}

TEST_F(ScrollView, WheelOverTheViewScrollsByStepsToTheEnds) {
    events().Scroll({kX, 400}, {0, -1});  // turned towards the user: further down the list
    t.Step();
    EXPECT_NEAR(box->anchoredPosition.y, 40.0f, 1e-3f);
    ASSERT_EQ(changes.size(), 1u);
    events().Scroll({kX, 400}, {0, -20});
    t.Step();
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    events().Scroll({kX, 400}, {0, 2.5f});
    t.Step();
    EXPECT_NEAR(box->anchoredPosition.y, 200.0f, 1e-3f);
    // Beside the view: nothing.
    events().Scroll({kX + 200, 400}, {0, 5});
    t.Step();
    EXPECT_NEAR(box->anchoredPosition.y, 200.0f, 1e-3f);
    // Steps that are no number move nothing.
    events().Scroll({kX, 400}, {0, std::numeric_limits<float>::quiet_NaN()});
    t.Step();
    EXPECT_NEAR(box->anchoredPosition.y, 200.0f, 1e-3f);
    // A list that scrolls only sideways takes the wheel's turns sideways.
    scroll->vertical = false;
    scroll->horizontal = true;
    box->size.x = 400;
    events().Scroll({kX, 400}, {0, -1});
    t.Step();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 40.0f / 100.0f, 1e-5f);
}

}  // namespace
