/*
 * Checks how many lines a text takes, first by the built-in estimate and then through the
 * TextLayout service, whose measure can be swapped at run time. LineCount uses the estimate until
 * Use lends it a function.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/core/Game.h"
#include "platform/engine/ui/TextLayout.h"
#include "support/TestGame.h"

namespace {

TEST(TextLayout, EstimatedLinesWrapAtHalfAnEmPerGlyphAndBreakAtNewLines) {
    struct Case {
        std::string text;
        float width;
        int fontSize;
        int lines;
    };
    // At size 14 a glyph is 7 wide and 300 holds 42 of them, so 100 letters take 42 + 42 + 16,
    // three lines, and "short" makes a fourth. A trailing break opens one more, empty line.
    const Case cases[] = {
        {"", 300, 14, 1},
        {"one", 300, 14, 1},
        {"two\nlines", 300, 14, 2},
        {"ends with a break\n", 300, 14, 2},
        {std::string(42, 'x'), 300, 14, 1},  // 42 glyphs of 7 units fill 294 of 300
        {std::string(43, 'x'), 300, 14, 2},
        {std::string(100, 'x') + "\nshort", 300, 14, 4},
        {"\xC3\xA8\xC3\xA8\xC3\xA8", 21, 14, 1},  // three accented letters: three glyphs
        {"wide", 1, 14, 4},                       // narrower than a glyph: one a line
        {"any", 300, 0, 1},                       // no size: as size 1
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::TextLayout::EstimatedLineCount(c.text, c.width, c.fontSize), c.lines)
            << c.text << " " << c.width;
    }
}

TEST(TextLayout, AMeasureLentByTheDisplayIsUsedUntilItIsTakenBack) {
    support::TestGame t;
    auto& layout = t->Service<engine::TextLayout>();
    EXPECT_FALSE(layout.measured());
    EXPECT_EQ(layout.LineCount(std::string(43, 'x'), 300, 14), 2);
    // The estimate would give "x" one line, so 5 can only come from the lent function.
    layout.Use([](std::string_view, float, int) { return 5; });
    EXPECT_TRUE(layout.measured());
    EXPECT_EQ(layout.LineCount("x", 300, 14), 5);
    layout.Use([](std::string_view, float, int) { return 0; });
    EXPECT_EQ(layout.LineCount("", 300, 14), 1);  // never fewer than one line
    // An empty function hands the count back to the estimate.
    layout.Use({});
    EXPECT_EQ(layout.LineCount(std::string(43, 'x'), 300, 14), 2);
}

}  // namespace
