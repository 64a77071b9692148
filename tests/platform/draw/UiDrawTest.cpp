/*
 * Builds small user interfaces in a test game, draws them off screen and judges the picture by
 * counting pixels of a colour inside a box. Most tests start from Screen, which ties a game, a
 * display and a canvas together; they place objects on the canvas, call Render and then count. A
 * change to an object shows in the counts only after another Render, so the helper lambdas that
 * read pixels render first. Tests of input feed SDL events to an SdlInput that shares the
 * display's registry and ui, and mostly run a Step before reading the result. Layout positions
 * have y up, while pixel boxes and window events have y down.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/draw/DrawTestKit.h"
#include "platform/draw/OffscreenDisplay.h"
#include "platform/draw/SdlInput.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Outline.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextLayout.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/UIRect.h"
#include "support/TestGame.h"

namespace {

using drawtest::CountPixels;
using drawtest::PixelBox;
using drawtest::Rgb;

constexpr int kW = 800, kH = 600;

// The upper limit on red keeps white caption pixels out of the count, so a button's box gives
// fewer blue pixels than its area.
bool Blue(Rgb c) {  // the buttons' colour
    return c.b > 0.6f && c.r < 0.25f && c.g > 0.3f && c.g < 0.6f;
}
// Near black. The caret test compares two counts of it, so dark pixels that the field shows anyway
// do not matter.
bool Dark(Rgb c) {
    return c.r < 0.12f && c.g < 0.15f && c.b < 0.22f;
}

// A canvas at the picture's own size, with objects placed by the tests.
struct Screen {
    Screen() : display(t.game(), kW, kH) {
        auto& c = t->CreateObject("Canvas");
        c.AddComponent<engine::UIRect>();
        c.AddComponent<engine::Canvas>();
        canvas = &c;
    }
    // The anchor is a fraction of the parent's rectangle with y up: {0.5, 0.8} on the 800×600
    // canvas is the point (400, 480), which is pixel row 120 from the top. With no parent given
    // the object goes on the canvas itself.
    engine::GameObject& Place(const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                              engine::GameObject* parent = nullptr) {
        auto& o = t->CreateObject(name, &(parent ? parent : canvas)->transform());
        auto& r = o.AddComponent<engine::UIRect>();
        r.anchor = anchor;
        r.size = size;
        return o;
    }
    // Flips y by the picture's height, giving pixels with y down. The right and bottom edges are
    // exclusive, so a box's area is (right - left) * (bottom - top). The box is worked out at the
    // call, so one kept from earlier does not follow an object that moves.
    PixelBox BoxOf(engine::GameObject& o) {
        return drawtest::BoxOf(*o.GetComponent<engine::UIRect>(), kH);
    }
    // Declared before the display because the constructor hands t.game() to it: members are built
    // in this order and destroyed in reverse, so the game outlives the display that draws it.
    support::TestGame t;
    draw::OffscreenDisplay display;
    engine::GameObject* canvas = nullptr;
};

TEST(UiDraw, APanelWithItsButtonsAndAToast) {
    Screen s;
    auto& panel = s.Place("Panel", {0.5f, 0.5f}, {500, 300});
    panel.AddComponent<engine::Image>().sprite = "resultsPanel";
    auto& ok = s.Place("ButtonOk", {0.3f, 0.25f}, {160, 60}, &panel);
    ok.AddComponent<engine::Image>().sprite = "ButtonOk";
    ok.AddComponent<engine::Button>();
    auto& cancel = s.Place("Cancel", {0.7f, 0.25f}, {160, 60}, &panel);
    cancel.AddComponent<engine::Image>();
    cancel.AddComponent<engine::Button>();
    // The toast: a text outside any canvas, as the message overlay has it.
    auto& overlay = s.t->CreateObject("MessageManager");
    auto& toast = s.t->CreateObject("Toast", &overlay.transform()).AddComponent<engine::Text>();
    toast.color = engine::Color::White();
    toast.fontSize = 24;
    s.display.Render();

    for (auto* b : {&ok, &cancel}) {
        SCOPED_TRACE(b->name());
        PixelBox box = s.BoxOf(*b);
        int area = (box.right - box.left) * (box.bottom - box.top);
        // A button is 160×60, or 9600 pixels, and more than 4800 must be blue; the rest leaves
        // room for the caption and the corners.
        EXPECT_GT(CountPixels(s.display, box, Blue), area / 2);
        // Their captions, made from the names.
        EXPECT_GT(CountPixels(s.display, box, drawtest::NearWhite), 30);
    }
    // Above the buttons the panel shows, not a button.
    PixelBox between{s.BoxOf(panel).left + 10, s.BoxOf(panel).top + 10, s.BoxOf(panel).right - 10,
                     s.BoxOf(panel).top + 60};
    // The panel covers rows 150 to 450, so this strip is rows 160 to 210, well above the buttons
    // at rows 345 to 405.
    EXPECT_EQ(CountPixels(s.display, between, Blue), 0);

    // The bottom quarter starts at row 450, just where the panel ends, so the captions of the
    // buttons cannot be counted as the toast's text. The toast is still empty here and must leave
    // no mark.
    const PixelBox low{0, kH * 3 / 4, kW, kH};
    EXPECT_EQ(CountPixels(s.display, low, drawtest::NearWhite), 0);
    toast.text = "Network error";
    s.display.Render();
    EXPECT_GT(CountPixels(s.display, low, drawtest::NearWhite), 50);
    // The overlay's wait indicator dims the screen and spins in its middle.
    auto& wait = s.t->CreateObject("WaitAlert", &overlay.transform());
    s.display.Render();
    // Rows 260 to 340 end above the buttons' first row, 345, so white found here does not come
    // from a caption.
    const PixelBox middle{kW / 2 - 40, kH / 2 - 40, kW / 2 + 40, kH / 2 + 40};
    EXPECT_GT(CountPixels(s.display, middle, drawtest::NearWhite), 20);
    wait.SetActive(false);
    s.display.Render();
    EXPECT_EQ(CountPixels(s.display, middle, drawtest::NearWhite), 0);
    // A hidden button is not drawn.
    ok.SetActive(false);
    s.display.Render();
    EXPECT_EQ(CountPixels(s.display, s.BoxOf(ok), Blue), 0);
}

// Rounded buttons at fractional places and sizes (a scaled canvas puts them there) are filled
// without a seam where their rounded ends meet their middle.
TEST(UiDraw, RoundedButtonsAtFractionalPlacesHaveNoSeam) {
    Screen s;
    for (float shift : {0.0f, 0.3f, 0.5f, 0.7f}) {
        for (float width : {80.0f, 80.4f, 117.6f}) {
            // The anchor is chosen to put the centre at x = 400 + shift. With shift 0.3 and width
            // 80.4 the button runs from 360.1 to 440.5, so neither edge falls on a whole pixel.
            auto& b = s.Place("Button", {(400.0f + shift) / kW, 0.5f}, {width, 80});
            b.AddComponent<engine::Image>();
            b.AddComponent<engine::Button>();
            s.display.Render();
            const PixelBox box = s.BoxOf(b);
            const int y = box.top + 18;  // below the rounded corners, above the caption
            // A single row of pixels. The outermost column on each side is left out, since a
            // fractional edge may cover it only in part.
            const PixelBox row{box.left + 1, y, box.right - 1, y + 1};
            // Equality, not a lower limit: one pixel of another colour in the row is a seam.
            EXPECT_EQ(CountPixels(s.display, row, Blue), row.right - row.left)
                << shift << " " << width;
            // The old button has to be gone before the next is placed at nearly the same spot, or
            // its blue could show through a seam and hide it.
            s.t->Destroy(b);
            s.t.Step();
        }
    }
}

TEST(UiDraw, SliderHandleFollowsTheValueAndScrollViewsClip) {
    Screen s;
    auto& o = s.Place("Volume", {0.5f, 0.8f}, {400, 30});
    auto& slider = o.AddComponent<engine::Slider>();
    // Scans the slider's middle row from left to right and keeps the last white pixel, so the
    // result is the right edge of the white part, or -1 if there is none.
    auto handleX = [&] {
        s.display.Render();
        PixelBox box = s.BoxOf(o);
        int y = (box.top + box.bottom) / 2, last = -1;
        for (int x = box.left; x < box.right; ++x) {
            if (drawtest::NearWhite(drawtest::PixelOf(s.display, x, y))) last = x;
        }
        return last;
    };
    slider.SetValue(0.25f);
    int quarter = handleX();
    slider.SetValue(0.75f);
    int threeQuarters = handleX();
    // Half of the value range on a slider 400 wide is 200 pixels. Taking a difference cancels the
    // handle's own width, and the tolerance of 20 allows for a track shorter than the slider.
    EXPECT_NEAR(threeQuarters - quarter, 200, 20);

    // A row of a scroll view outside its rectangle is cut away.
    auto& scroll = s.Place("Scroll", {0.5f, 0.3f}, {300, 100});
    scroll.AddComponent<engine::ScrollRect>();
    auto& row = s.Place("Row", {0.5f, 0.5f}, {300, 60}, &scroll);
    // In pixels the view covers rows 370 to 470 and the row 450 to 510, so its first 20 pixel rows
    // lie inside the view and the other 40 below it.
    row.GetComponent<engine::UIRect>()->anchoredPosition = {0, -60};  // half below the view
    row.AddComponent<engine::Image>().color = {1, 1, 1, 1};
    s.display.Render();
    PixelBox view = s.BoxOf(scroll), r = s.BoxOf(row);
    // Both checks stay 2 pixels away from the view's lower edge: rows 452 to 468 must show white,
    // rows 472 to 508 none.
    EXPECT_GT(CountPixels(s.display, {r.left + 2, r.top + 2, r.right - 2, view.bottom - 2},
                          drawtest::NearWhite),
              0);
    EXPECT_EQ(CountPixels(s.display, {r.left + 2, view.bottom + 2, r.right - 2, r.bottom - 2},
                          drawtest::NearWhite),
              0);
}

TEST(UiDraw, WheelAndMouseDragScrollAListThroughTheWindowsEvents) {
    // A 300×100 view on six 50-unit rows; the first red, the others green buttons.
    Screen s;
    auto& view = s.Place("List", {0.5f, 0.5f}, {300, 100});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    auto& content = s.Place("Content", {0.5f, 1.0f}, {300, 300}, &view);
    auto* box = content.GetComponent<engine::UIRect>();
    // With its pivot and anchor at the top, the content hangs from the view's upper edge. Its
    // anchoredPosition.y is then the distance scrolled, from 0 to 300 - 100 = 200.
    box->pivot = {0.5f, 1.0f};
    scroll.content = box;
    int clicks = 0;
    for (int i = 0; i < 6; ++i) {
        auto& row = s.Place("Row", {0.5f, 1.0f}, {300, 50}, &content);
        auto* r = row.GetComponent<engine::UIRect>();
        r->pivot = {0.5f, 1.0f};
        // The rows hang at 0, -50, down to -250, so the view first shows the red row and the green
        // one after it.
        r->anchoredPosition = {0, -50.0f * static_cast<float>(i)};
        row.AddComponent<engine::Image>().color =
            i == 0 ? engine::Color{1, 0, 0, 1} : engine::Color{0, 1, 0, 1};
        // All six buttons add to the same counter, so a click on the wrong row would be noticed
        // too.
        row.AddComponent<engine::Button>().onClick.Add([&clicks] { ++clicks; });
    }
    draw::SdlInput input(s.t.game(), &s.display.presenter()->registry(),
                         &s.display.presenter()->ui());
    // Window and picture have the same size here, so pixel positions from BoxOf can go into events
    // unscaled.
    input.SetSizes(kW, kH, kW, kH);
    s.t.Step();
    // Taken from the view, not from its content, so the box stays put while the rows move through
    // it.
    const PixelBox seen = s.BoxOf(view);
    auto red = [&] {
        s.display.Render();
        return CountPixels(s.display, seen,
                           [](Rgb c) { return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f; });
    };
    // The red row covers up to 300×50 = 15000 pixels, so the limit leaves plenty of room for its
    // caption. Without this check the later count of 0 could pass on a row that never showed.
    ASSERT_GT(red(), 1000);

    // Two steps of the wheel towards the user, over the view: the first row leaves it.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = -2.0f;
    wheel.wheel.y = -2;
    wheel.wheel.mouseX = (seen.left + seen.right) / 2;
    wheel.wheel.mouseY = (seen.top + seen.bottom) / 2;
    input.Handle(wheel);
    s.t.Step();
    // Two steps move the content 80 units, 40 for each. That is more than the first row's 50, so
    // no red is left in the view.
    EXPECT_NEAR(box->anchoredPosition.y, 80.0f, 1e-3f);
    EXPECT_EQ(red(), 0);

    // The mouse pressed on a row's button and dragged down brings it back, and clicks nothing.
    auto mouse = [&](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        input.Handle(e);
    };
    const int x = (seen.left + seen.right) / 2;
    // The content is scrolled by 80, so a point 20 below the view's top is 100 down the content,
    // where the third row begins.
    mouse(SDL_MOUSEBUTTONDOWN, x, seen.top + 20);
    mouse(SDL_MOUSEMOTION, x, seen.top + 60);
    // The pointer has now gone 120 down, though the content has only 80 to go back, so the list
    // must stop at its top. The release 40 pixels below the view still belongs to this drag.
    mouse(SDL_MOUSEMOTION, x, seen.top + 140);
    mouse(SDL_MOUSEBUTTONUP, x, seen.top + 140);
    s.t.Step();
    // A normalized position of 1 is the top of the list and 0 its bottom.
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 1.0f);
    EXPECT_GT(red(), 1000);
    EXPECT_EQ(clicks, 0);
}

TEST(UiDraw, FocusedInputFieldShowsACaretAndTypedTextGoesIn) {
    Screen s;
    auto& o = s.Place("Email", {0.5f, 0.5f}, {300, 50});
    auto& field = o.AddComponent<engine::InputField>();
    draw::SdlInput input(s.t.game(), &s.display.presenter()->registry(),
                         &s.display.presenter()->ui());
    input.SetSizes(kW, kH, kW, kH);
    s.display.Render();
    auto caret = [&] {
        s.display.Render();
        return CountPixels(s.display, s.BoxOf(o), Dark);
    };
    // The field's own dark pixels, taken before it has focus, are the base against which the caret
    // shows as an increase.
    const int unfocused = caret();
    // The field is centred on the canvas, so the middle of the screen lies inside it.
    s.t->Service<engine::EventSystem>().Tap({kW / 2.0f, kH / 2.0f});
    s.t.Step();
    ASSERT_TRUE(field.isFocused());
    EXPECT_GT(caret(), unfocused);  // blinking: visible in the first half second

    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // SDL carries typed text as UTF-8 in a fixed array, so the copy is bounded by the array's size
    // and ends with a zero. These are three characters' worth of typing in four bytes less one:
    // "é" alone takes two bytes.
    std::snprintf(e.text.text, sizeof(e.text.text), "%s", "ab\xC3\xA9");  // "abé"
    input.Handle(e);
    s.t.Step();  // typing goes in with the frame's input, in order with the pointers
    EXPECT_EQ(field.text(), "ab\xC3\xA9");
    SDL_Event bs{};
    bs.type = SDL_KEYDOWN;
    bs.key.keysym.sym = SDLK_BACKSPACE;
    input.Handle(bs);
    s.t.Step();
    EXPECT_EQ(field.text(), "ab");  // the whole last character
    // A number field takes digits only (a sign first, one decimal point).
    struct Typed {
        engine::InputField::ContentType type;
        const char* keys;
        const char* text;
    };
    using Type = engine::InputField::ContentType;
    // "-1a2.5" as an integer keeps the leading sign and drops the letter and the point, giving
    // "-125". A pin drops the sign as well, a decimal keeps its first point but not the second,
    // and an address passes unchanged.
    for (Typed c : {Typed{Type::IntegerNumber, "-1a2.5", "-125"}, Typed{Type::Pin, "-12x3", "123"},
                    Typed{Type::DecimalNumber, "3.1.4e", "3.14"},
                    Typed{Type::EmailAddress, "a@b.it", "a@b.it"}}) {
        SCOPED_TRACE(c.keys);
        engine::GameObject& other = s.Place("Number", {0.5f, 0.2f}, {200, 40});
        auto& number = other.AddComponent<engine::InputField>();
        number.contentType = c.type;
        s.t.Step();
        number.ActivateInputField();
        // Only the number field may hold the focus while the keys are sent, or the first field's
        // "ab" could change and spoil the last check.
        field.DeactivateInputField();
        s.display.Render();  // the display learns of the new field as it draws
        SDL_Event key{};
        key.type = SDL_TEXTINPUT;
        // One event for each character, as a keyboard would send them, so the field must judge
        // each against the text it already has.
        for (const char* k = c.keys; *k; ++k) {
            key.text.text[0] = *k;
            key.text.text[1] = '\0';
            input.Handle(key);
        }
        s.t.Step();
        EXPECT_EQ(number.text(), c.text);
        s.t->Destroy(other);
        s.t.Step();
    }
    field.ActivateInputField();
    std::string ended;
    // Added only now, after the loop has deactivated this field several times, so those earlier
    // ends of editing cannot fill the string.
    field.onEndEdit.Add([&](const std::string& t) { ended = t; });
    SDL_Event enter{};
    enter.type = SDL_KEYDOWN;
    enter.key.keysym.sym = SDLK_RETURN;
    input.Handle(enter);
    s.t.Step();
    // The text is still the "ab" left by the backspace: nothing typed into the number fields
    // reached this one.
    EXPECT_EQ(ended, "ab");
}

TEST(UiDraw, AnOpenDropdownListsItsOptionsAndAPressPicksOne) {
    Screen s;
    auto& o = s.Place("Language", {0.5f, 0.8f}, {200, 40});
    auto& dropdown = o.AddComponent<engine::Dropdown>();
    dropdown.AddOptions({"English", "Italiano"});
    draw::SdlInput input(s.t.game(), &s.display.presenter()->registry(),
                         &s.display.presenter()->ui());
    input.SetSizes(kW, kH, kW, kH);
    s.t.Step();
    s.display.Render();
    PixelBox box = s.BoxOf(o);
    // Room for two rows of 40 under the closed box, one for each option.
    const PixelBox below{box.left, box.bottom, box.right, box.bottom + 80};
    EXPECT_EQ(CountPixels(s.display, below, drawtest::NearWhite), 0);
    dropdown.Show();
    s.display.Render();
    EXPECT_GT(CountPixels(s.display, below, drawtest::NearWhite), 1000);

    // A press on the second row (window coordinates, y down) chooses it.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = (box.left + box.right) / 2;
    // Skips the first row of 40 and goes 20 into the second, its middle.
    down.button.y = box.bottom + 40 + 20;
    input.Handle(down);
    // Read without a Step in between: the choice is made while the press is being handled. Values
    // count from 0, so 1 is "Italiano".
    EXPECT_EQ(dropdown.value(), 1);
    EXPECT_FALSE(dropdown.expanded());

    // The wheel over an open list turns nothing behind it; once closed, the list behind scrolls.
    auto& view = s.Place("Behind", {0.5f, 0.5f}, {300, 300});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    auto& content = s.Place("Content", {0.5f, 1.0f}, {300, 900}, &view);
    content.GetComponent<engine::UIRect>()->pivot = {0.5f, 1.0f};
    // The content is 900 tall in a view of 300, which leaves 600 to scroll.
    scroll.content = content.GetComponent<engine::UIRect>();
    s.t.Step();
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = -2.0f;
    wheel.wheel.y = -2;
    wheel.wheel.mouseX = (box.left + box.right) / 2;
    // This point, (400, 160), lies in the open list's first row and also inside the view behind,
    // which covers rows 150 to 450. Whether the list is open therefore decides alone what the
    // wheel does.
    wheel.wheel.mouseY = box.bottom + 20;
    dropdown.Show();
    s.display.Render();
    input.Handle(wheel);
    s.t.Step();
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 1.0f);
    dropdown.Hide();
    s.display.Render();
    // The very same event as before, so the different outcome can come only from the list being
    // closed.
    input.Handle(wheel);
    s.t.Step();
    EXPECT_LT(scroll.verticalNormalizedPosition(), 1.0f);
}

}  // namespace

namespace {

TEST(UiDraw, TogglesShowWhetherTheyAreOn) {
    Screen s;
    // Green must lead red and blue by a margin, so white and grey, however bright, do not count.
    auto green = [](Rgb c) { return c.g > 0.5f && c.g > c.r + 0.25f && c.g > c.b + 0.15f; };
    // A plain switch, a labelled one, and the race's pause sign.
    auto& plain = s.Place("Sound", {0.3f, 0.5f}, {120, 50});
    plain.AddComponent<engine::Image>();
    auto& sound = plain.AddComponent<engine::Toggle>();
    auto& pauseObject = s.Place("PauseToggle", {0.7f, 0.5f}, {80, 80});
    pauseObject.AddComponent<engine::Image>().sprite = "pause";
    auto& pause = pauseObject.AddComponent<engine::Toggle>();
    // Off comes first, so the zero counts show that nothing else in either box passes as green
    // before the on state is measured.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        sound.SetIsOnWithoutNotify(on);
        pause.SetIsOnWithoutNotify(on);
        s.display.Render();
        for (auto* o : {&plain, &pauseObject}) {
            const int lit = CountPixels(s.display, s.BoxOf(*o), green);
            if (on) {
                EXPECT_GT(lit, 500) << o->name();
            } else {
                EXPECT_EQ(lit, 0) << o->name();
            }
        }
    }
}

}  // namespace

namespace {

TEST(UiDraw, TextsWrapInsideTheirRectangleAtTheirSize) {
    Screen s;
    auto& o = s.Place("Help", {0.5f, 0.5f}, {240, 200});
    auto& text = o.AddComponent<engine::Text>();
    text.color = engine::Color::White();
    text.fontSize = 20;
    // The lit rows of the text's rectangle: how tall the drawn block is.
    auto litRows = [&] {
        // The scan reaches 40 pixels past the rectangle on each side, so text running over is seen
        // rather than cut off by the search. Only pixels beyond the left or right side count as
        // outside; lines above or below just make the block taller.
        s.display.Render();
        PixelBox box = s.BoxOf(o);
        int first = -1, last = -1, outside = 0;
        for (int y = box.top - 40; y < box.bottom + 40; ++y) {
            for (int x = box.left - 40; x < box.right + 40; ++x) {
                if (!drawtest::NearWhite(drawtest::PixelOf(s.display, x, y))) continue;
                if (x < box.left || x >= box.right) ++outside;
                if (first < 0) first = y;
                last = y;
            }
        }
        EXPECT_EQ(outside, 0);  // wrapped, not running over the sides
        return first < 0 ? 0 : last - first + 1;
    };
    text.text = "Wind";
    const int oneLine = litRows();
    text.text = "The wind turns on a schedule: watch the arrow on the map and trim the sheet";
    const int wrapped = litRows();
    EXPECT_GT(oneLine, 8);
    // The height runs from the first lit row to the last, including the gaps between lines, so
    // more than three times one line means the sentence was broken several times.
    EXPECT_GT(wrapped, oneLine * 3);
    text.text = "Wind";
    text.fontSize = 40;
    // The size doubles from 20 to 40. Asking for half as much height again leaves room for
    // rounding of the glyphs.
    EXPECT_GT(litRows(), oneLine * 3 / 2);
}

}  // namespace

namespace {

// While a display draws the game, the game lays texts out with the display's fonts: a word
// of narrow letters stays on one line, as it is drawn, though the estimate would wrap it.
TEST(UiDraw, TheGameLaysTextsOutWithTheDisplaysFontsWhileItDraws) {
    support::TestGame t;
    auto& layout = t->Service<engine::TextLayout>();
    const std::string narrow(48, 'l');
    // No display exists yet, so this is the estimate. The 48 letters fit on one line of 240 only
    // at 5 units or less each, and the estimate makes them wider.
    EXPECT_EQ(layout.LineCount(narrow, 240, 20), 2);
    {
        // Lives only inside this block: when it is destroyed at the closing brace, the layout must
        // be back to its estimate, which the last check reads.
        draw::OffscreenDisplay display(t.game(), kW, kH);
        ASSERT_TRUE(display.ok());
        EXPECT_EQ(layout.LineCount(narrow, 240, 20), 1);
        const std::string words = "The wind turns on a schedule: watch the arrow on the map";
        // The two calls take their numbers in a different order: width then size for the layout,
        // size then width for the fonts.
        EXPECT_EQ(layout.LineCount(words, 240, 20),
                  display.presenter()->fonts().LineCount(words, 20, 240));
        EXPECT_GE(layout.LineCount(words, 240, 20), 3);
    }
    EXPECT_FALSE(layout.measured());
}

TEST(UiDraw, TextsSitLeftCentredOrRightInTheirRectangle) {
    Screen s;
    auto& o = s.Place("Label", {0.5f, 0.5f}, {400, 60});
    auto& text = o.AddComponent<engine::Text>();
    text.color = engine::Color::White();
    text.fontSize = 20;
    text.text = "Wind";
    // The middle of the lit columns, from the rectangle's left edge.
    auto inkMiddle = [&] {
        s.display.Render();
        PixelBox box = s.BoxOf(o);
        int first = -1, last = -1;
        // Goes column by column and leaves a column at its first lit pixel, so first and last are
        // the outer columns of the ink. With ink from 380 to 420 in the rectangle that starts at
        // 200, the middle is 200. No ink gives -1, which is below all the lower limits.
        for (int x = box.left; x < box.right; ++x) {
            for (int y = box.top; y < box.bottom; ++y) {
                if (!drawtest::NearWhite(drawtest::PixelOf(s.display, x, y))) continue;
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
        return first < 0 ? -1 : (first + last) / 2 - box.left;
    };
    struct Case {
        engine::TextAlignment alignment;
        int lo, hi;  // where the ink's middle may lie
    };
    // The rectangle is 400 wide, so centred ink lies around 200, and the three ranges do not
    // overlap.
    const Case cases[] = {{engine::TextAlignment::Left, 0, 100},
                          {engine::TextAlignment::Center, 170, 230},
                          {engine::TextAlignment::Right, 300, 400}};
    for (const auto& c : cases) {
        text.alignment = c.alignment;
        const int middle = inkMiddle();
        EXPECT_GE(middle, c.lo) << static_cast<int>(c.alignment);
        EXPECT_LE(middle, c.hi) << static_cast<int>(c.alignment);
    }
}

TEST(UiDraw, ImagesInTheirColourAndFilledByTheirAmount) {
    Screen s;
    auto& o = s.Place("Bar", {0.5f, 0.5f}, {400, 40});
    auto& image = o.AddComponent<engine::Image>();
    image.color = {1.0f, 0.0f, 0.0f, 1.0f};
    auto red = [](Rgb c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; };
    PixelBox box = s.BoxOf(o);
    const PixelBox leftHalf{box.left + 10, box.top + 10, (box.left + box.right) / 2 - 10,
                            box.bottom - 10};
    const PixelBox rightHalf{(box.left + box.right) / 2 + 10, box.top + 10, box.right - 10,
                             box.bottom - 10};
    // The boxes stop 10 pixels short of the bar's edges and of its middle at x = 400. Each is
    // 180×20, so this one count of 3600 serves for both.
    const int half = (leftHalf.right - leftHalf.left) * (leftHalf.bottom - leftHalf.top);
    s.display.Render();
    EXPECT_EQ(CountPixels(s.display, rightHalf, red), half);
    image.type = engine::Image::Type::Filled;
    // Half of the bar fills from the left up to x = 400, which falls in the gap between the two
    // boxes.
    image.SetFillAmount(0.5f);
    s.display.Render();
    EXPECT_EQ(CountPixels(s.display, leftHalf, red), half);
    EXPECT_EQ(CountPixels(s.display, rightHalf, red), 0);
    image.color.a = 0.0f;  // see-through: not drawn at all
    s.display.Render();
    EXPECT_EQ(CountPixels(s.display, leftHalf, red), 0);
}

// An enabled outline frames its graphic in its colour (the quiz's chosen answer, the shop's
// owned upgrade); a disabled one shows nothing.
TEST(UiDraw, AnEnabledOutlineFramesItsGraphic) {
    Screen s;
    auto& o = s.Place("Answer", {0.5f, 0.5f}, {300, 60});
    o.AddComponent<engine::Image>();
    o.AddComponent<engine::Button>();
    auto& outline = o.AddComponent<engine::Outline>();
    outline.effectColor = {0.1f, 0.9f, 0.1f, 1.0f};
    outline.effectDistance = {4.0f, -4.0f};
    // The low limit on blue keeps the button's own colour out of the count.
    auto green = [](Rgb c) { return c.g > 0.8f && c.r < 0.3f && c.b < 0.3f; };
    const PixelBox b = s.BoxOf(o);
    // A margin of 8 holds the whole outline of 4 with room to spare.
    const PixelBox around{b.left - 8, b.top - 8, b.right + 8, b.bottom + 8};
    s.display.Render();
    const int framed = CountPixels(s.display, around, green);
    // Four sides about 4 pixels thick.
    EXPECT_GT(framed, 4 * (2 * (b.right - b.left) + 2 * (b.bottom - b.top)) * 3 / 4);
    // Over the button, not over its middle.
    EXPECT_EQ(CountPixels(s.display, {b.left + 4, b.top + 4, b.right - 4, b.bottom - 4}, green), 0);
    outline.SetEnabled(false);
    s.display.Render();
    EXPECT_EQ(CountPixels(s.display, around, green), 0);
}

}  // namespace
