#pragma once

#include <fribidi.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace draw {

// One line of UTF-8 text split by FriBidi into runs of one direction, in display order (left
// to right on screen). The paragraph's direction comes from its first strong character. The
// buffers are kept between lines, so splitting a line no longer than the longest seen
// allocates nothing.
class BidiRuns {
  public:
    struct Run {
        std::size_t offset = 0, length = 0;  // bytes of the line, in logical order
        bool rtl = false;                    // drawn right to left (shaped as such)
    };

    // Splits the line; the runs stay valid until the next call.
    const std::vector<Run>& Split(std::string_view line);
    // Whether the last line's paragraph runs right to left.
    bool rtlParagraph() const { return rtlParagraph_; }

  private:
    std::vector<FriBidiChar> chars_;
    std::vector<std::size_t> offsets_;  // of each character in the line, then the line's end
    std::vector<FriBidiCharType> types_;
    std::vector<FriBidiBracketType> brackets_;
    std::vector<FriBidiLevel> levels_;
    struct Logical {
        std::size_t first, last;  // characters
        FriBidiLevel level;
    };
    std::vector<Logical> logical_;
    std::vector<Run> runs_;
    bool rtlParagraph_ = false;
};

}  // namespace draw
