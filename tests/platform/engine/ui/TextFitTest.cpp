// Fitting a text to its rectangle: smaller down to a minimum size, then cut with "…".

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/ui/TextFit.h"

namespace {

using engine::FitText;

// Every character half an em wide, lines one em high: widths are easy to count.
const engine::TextMetrics kHalfEm{[](std::string_view line, int px) {
                                      int glyphs = 0;
                                      // Continuation bytes have the form 10xxxxxx and are skipped,
                                      // so è (two bytes) and "…" (three) each count as one glyph.
                                      for (unsigned char c : line) glyphs += (c & 0xC0) != 0x80;
                                      return static_cast<float>(glyphs) * 0.5f *
                                             static_cast<float>(px);
                                  },
                                  [](int px) { return static_cast<float>(px); }};

TEST(TextFit, ShrinksThenCutsWithAnEllipsis) {
    const std::string name32(32, 'n');
    struct Case {
        const char* what;
        std::string text;
        float width, height;
        int size, minSize;
        bool ellipsis;
        int drawnAt;
        std::string shown;
        bool cut, fits;
    };
    // At size 16 a glyph is 8 wide, so ten letters just fill 80; the long name gets nine letters
    // plus the ellipsis in that width. At size 10 a width of 20 holds four glyphs, and a height of
    // 20 two lines. Text cut to fit counts as fitting, whereas spilling text does not. Wrapped
    // text that is not cut comes back unchanged, but a cut one carries its line breaks. A minimum
    // of 0 turns shrinking off, so 100 units spill over 80.
    const Case cases[] = {
        {"fits as it is", "abc", 100, 20, 20, 10, false, 20, "abc", false, true},
        {"shrinks to the largest size that fits", "abcdefghij", 80, 20, 20, 10, false, 16,
         "abcdefghij", false, true},
        {"wraps onto the lines it has room for", "aa bb", 20, 20, 10, 10, false, 10, "aa bb", false,
         true},
        {"too long without an ellipsis: at the smallest size, spilling", name32, 80, 20, 20, 16,
         false, 16, name32, false, false},
        {"a long name cut at the smallest size", name32, 80, 20, 20, 16, true, 16,
         std::string(9, 'n') + "\xE2\x80\xA6", true, true},
        {"the lines that fit, the last one cut", "aaa bbb ccc ddd", 20, 20, 10, 10, true, 10,
         "aaa\nbbb\xE2\x80\xA6", true, true},
        {"whole characters only", "\xC3\xA8\xC3\xA8\xC3\xA8\xC3\xA8\xC3\xA8", 20, 10, 10, 10, true,
         10, "\xC3\xA8\xC3\xA8\xC3\xA8\xE2\x80\xA6", true, true},
        {"no minimum: never smaller", "abcdefghij", 80, 20, 20, 0, false, 20, "abcdefghij", false,
         false},
    };
    // Shared by all the cases on purpose of none: each call has to replace the text left by the
    // one before, or the comparison below fails.
    std::string shown;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto fit =
            FitText(c.text, c.width, c.height, c.size, c.minSize, c.ellipsis, kHalfEm, shown);
        EXPECT_EQ(fit.fontSize, c.drawnAt);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(fit.cut, c.cut);
        EXPECT_EQ(fit.fits, c.fits);
    }
}

}  // namespace
