/*
 * Exercises the start-up choices of the drawing front: parsing its command-line options, deciding
 * whether a front is created at all, writing a screenshot, and finding the font. Starting yields
 * null both when no drawing is possible and when a demanded window fails, and only the error text
 * tells the two apart. The screenshot is checked by reading the PNG back after Finish.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/draw/Fonts.h"
#include "platform/draw/Front.h"
#include "platform/engine/core/Game.h"
#include "support/TestGame.h"

namespace {

using Mode = draw::FrontOptions::Mode;

TEST(Front, OptionsFromTheCommandLine) {
    // An option can be taken and still be bad: "--frames 12x" is recognised but its value is
    // rejected, leaving frames at -1. "--seed" is not taken, and that alone is not bad.
    struct Case {
        std::vector<const char*> args;
        bool taken, bad;
        Mode mode;
        std::string screenshot;
        int frames;
    };
    const Case cases[] = {
        {{"--window"}, true, false, Mode::Window, "", -1},
        {{"--headless"}, true, false, Mode::Headless, "", -1},
        {{"--screenshot", "a.png"}, true, false, Mode::Auto, "a.png", -1},
        {{"--frames", "900"}, true, false, Mode::Auto, "", 900},
        {{"--frames", "-3"}, true, true, Mode::Auto, "", -1},
        {{"--frames", "12x"}, true, true, Mode::Auto, "", -1},
        {{"--frames"}, true, true, Mode::Auto, "", -1},
        {{"--screenshot"}, true, true, Mode::Auto, "", -1},
        {{"--seed", "3"}, false, false, Mode::Auto, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        draw::FrontOptions o;
        std::vector<char*> argv;
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        // The arguments hold no program name, so parsing starts at index 0, on the option itself.
        int i = 0;
        bool bad = false;
        EXPECT_EQ(o.Parse(static_cast<int>(argv.size()), argv.data(), i, bad), c.taken);
        EXPECT_EQ(bad, c.bad);
        EXPECT_EQ(o.mode, c.mode);
        EXPECT_EQ(o.screenshot.string(), c.screenshot);
        EXPECT_EQ(o.frames, c.frames);
    }
}

TEST(Front, HeadlessWithoutADisplayAndAScreenshotWithout) {
    support::TestGame t;
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    draw::FrontOptions o;
    std::string error;
    EXPECT_EQ(draw::Front::Start(t.game(), o, &error), nullptr);
    EXPECT_TRUE(error.empty());
    o.mode = Mode::Window;
    EXPECT_EQ(draw::Front::Start(t.game(), o, &error), nullptr);
    EXPECT_FALSE(error.empty());  // a window was asked for

    // A screenshot needs no display: a PNG of the asked size.
    o.screenshot = t.dataFolder() / "shot.png";
    // The mode is still Window from the step above, so this also shows that a screenshot path wins
    // over the request for a window.
    o.width = 320;
    o.height = 200;
    error.clear();
    auto front = draw::Front::Start(t.game(), o, &error);
    ASSERT_NE(front, nullptr) << error;
    EXPECT_FALSE(front->windowed());
    ASSERT_TRUE(front->Finish(&error)) << error;
    SDL_Surface* png = IMG_Load(o.screenshot.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 320);
    EXPECT_EQ(png->h, 200);
    SDL_FreeSurface(png);
    // An unwritable place is an error, not a crash.
    auto again = draw::Front::Start(
        t.game(),
        [&] {
            // The folder "missing" is never created, so Start succeeds and the failure shows up
            // only in Finish.
            auto bad = o;
            bad.screenshot = t.dataFolder() / "missing" / "shot.png";
            return bad;
        }(),
        &error);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->Finish(&error));
}

TEST(Front, TheFontSettingWinsOverThePackagedFont) {
    support::TestGame t;
    EXPECT_FALSE(draw::FindFontFile(t->settings()).empty());  // fonts-dejavu-core
    t->settings().Set("draw.font", "/elsewhere/Other.ttf");
    EXPECT_EQ(draw::FindFontFile(t->settings()), "/elsewhere/Other.ttf");
}

}  // namespace
