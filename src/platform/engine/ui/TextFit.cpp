#include "platform/engine/ui/TextFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // U+2026
// Rounding of measured widths is no overflow.
constexpr float kSlack = 0.5f;

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// Calls line(view) for each line the text is drawn in at a size, as the display wraps it: at
// its own breaks, and at the last space before the width (at least one word a line).
template <class F>
void ForEachLine(std::string_view text, float width, int px, const TextMetrics& m, F&& line) {
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view para = text.substr(start, end - start);
        while (true) {
            if (m.width(para, px) <= width + kSlack) {
                line(para);
                break;
            }
            std::size_t cut = std::string_view::npos;
            for (std::size_t k = 1; k < para.size(); ++k) {
                if (IsSpace(para[k]) && m.width(para.substr(0, k), px) <= width + kSlack) cut = k;
            }
            if (cut == std::string_view::npos) cut = para.find(' ');
            if (cut == std::string_view::npos) {
                line(para);
                break;
            }
            line(para.substr(0, cut));
            while (cut < para.size() && IsSpace(para[cut])) ++cut;
            para = para.substr(cut);
            if (para.empty()) break;
        }
        if (end >= text.size()) break;
        start = end + 1;
    }
}

bool FitsAt(std::string_view text, float width, float height, int px, const TextMetrics& m) {
    int lines = 0;
    bool wide = false;
    ForEachLine(text, width, px, m, [&](std::string_view l) {
        ++lines;
        wide = wide || m.width(l, px) > width + kSlack;
    });
    return !wide && static_cast<float>(lines) * m.lineHeight(px) <= height + kSlack;
}

// Appends line to out, shortened by whole characters until it fits the width with "…".
void AppendCut(std::string_view line, float width, int px, const TextMetrics& m, std::string& out) {
    const std::size_t from = out.size();
    std::size_t keep = line.size();
    while (true) {
        out.resize(from);
        out.append(line.substr(0, keep));
        while (!out.empty() && out.size() > from && IsSpace(out.back())) out.pop_back();
        out.append(kEllipsis);
        if (keep == 0 || m.width(std::string_view(out).substr(from), px) <= width + kSlack) return;
        --keep;
        while (keep > 0 && (static_cast<unsigned char>(line[keep]) & 0xC0) == 0x80) --keep;
    }
}

}  // namespace

FittedText FitText(std::string_view text, float width, float height, int fontSize, int minFontSize,
                   bool ellipsis, const TextMetrics& metrics, std::string& shown) {
    shown.assign(text);
    FittedText fit;
    const int largest = std::max(1, fontSize);
    const int smallest = minFontSize > 0 ? std::min(minFontSize, largest) : largest;
    for (int px = largest; px >= smallest; --px) {
        if (FitsAt(text, width, height, px, metrics)) {
            fit.fontSize = px;
            fit.fits = true;
            return fit;
        }
    }
    fit.fontSize = smallest;
    if (!ellipsis) return fit;

    // The lines that fit at the smallest size, the last (and any too wide) ended with "…".
    const float lineHeight = metrics.lineHeight(smallest);
    const int room = std::max(1, static_cast<int>(std::floor((height + kSlack) / lineHeight)));
    shown.clear();
    int kept = 0;
    bool more = false;
    std::string_view last;  // the last line kept, and where it starts in shown
    std::size_t lastFrom = 0;
    ForEachLine(text, width, smallest, metrics, [&](std::string_view l) {
        if (kept == room) {
            more = true;
            return;
        }
        if (kept > 0) shown.push_back('\n');
        ++kept;
        last = l;
        lastFrom = shown.size();
        if (metrics.width(l, smallest) > width + kSlack) {
            AppendCut(l, width, smallest, metrics, shown);
        } else {
            shown.append(l);
        }
    });
    if (more) {
        shown.resize(lastFrom);
        AppendCut(last, width, smallest, metrics, shown);
    }
    fit.cut = true;
    fit.fits = FitsAt(shown, width, height, smallest, metrics);
    return fit;
}

}  // namespace engine
