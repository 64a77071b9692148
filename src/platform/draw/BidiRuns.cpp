/*
 * Splits a line into single-direction runs in screen order. Split decodes the text to code points,
 * has FriBidi give each one an embedding level, groups equal neighbours and reverses the groups by
 * level. FriBidi counts in characters and callers in bytes, so offsets_ translates between them at
 * the end.
 */
#include "platform/draw/BidiRuns.h"

#include <algorithm>

#include "platform/draw/Fonts.h"

namespace draw {

const std::vector<BidiRuns::Run>& BidiRuns::Split(std::string_view line) {
    runs_.clear();
    chars_.clear();
    offsets_.clear();
    rtlParagraph_ = false;
    for (std::size_t i = 0; i < line.size();) {
        // The byte offset is stored before NextCodePoint moves i on to the next character.
        offsets_.push_back(i);
        chars_.push_back(static_cast<FriBidiChar>(NextCodePoint(line, i)));
    }
    // The closing offset gives the last character an end, so offsets_[last + 1] exists for the
    // final run.
    offsets_.push_back(line.size());
    const auto n = static_cast<FriBidiStrIndex>(chars_.size());
    if (n == 0) return runs_;
    types_.resize(chars_.size());
    brackets_.resize(chars_.size());
    levels_.resize(chars_.size());
    fribidi_get_bidi_types(chars_.data(), n, types_.data());
    fribidi_get_bracket_types(chars_.data(), n, types_.data(), brackets_.data());
    // Asks for the direction to be taken from the text; FriBidi writes the one it found back into
    // base, which rtlParagraph_ is read from.
    FriBidiParType base = FRIBIDI_PAR_ON;
    const FriBidiLevel top = fribidi_get_par_embedding_levels_ex(types_.data(), brackets_.data(), n,
                                                                 &base, levels_.data());
    if (top == 0) {  // FriBidi failed: the line as it is
        runs_.push_back({0, line.size(), false});
        return runs_;
    }
    rtlParagraph_ = FRIBIDI_IS_RTL(base);

    // Runs of one level in logical order, then reordered: from the highest level down to the
    // lowest odd one, every sequence of runs at that level or above is reversed.
    logical_.clear();
    for (std::size_t i = 0; i < chars_.size(); ++i) {
        if (logical_.empty() || logical_.back().level != levels_[i]) {
            logical_.push_back({i, i, levels_[i]});
        } else {
            logical_.back().last = i;
        }
    }
    // With no odd level lowestOdd stays at 127, above any level FriBidi gives, so the reordering
    // loop never starts and logical order stands.
    int highest = 0, lowestOdd = 127;
    for (const Logical& r : logical_) {
        highest = std::max(highest, static_cast<int>(r.level));
        if (r.level % 2 == 1) lowestOdd = std::min(lowestOdd, static_cast<int>(r.level));
    }
    // For runs A0 B1 C2 D1 E0, level 2 reverses C alone and level 1 reverses B C D, giving A D C B
    // E.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (std::size_t i = 0; i < logical_.size();) {
            if (logical_[i].level < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < logical_.size() && logical_[j].level >= level) ++j;
            std::reverse(logical_.begin() + static_cast<std::ptrdiff_t>(i),
                         logical_.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
    for (const Logical& r : logical_) {
        const std::size_t from = offsets_[r.first], to = offsets_[r.last + 1];
        runs_.push_back({from, to - from, r.level % 2 == 1});
    }
    return runs_;
}

}  // namespace draw
