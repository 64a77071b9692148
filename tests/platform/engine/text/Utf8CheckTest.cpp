/*
 * Runs IsValidUtf8 over two tables of byte strings, expecting true for well-formed text, the empty
 * string included, and false for broken sequences.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/text/Utf8Check.h"

namespace {

TEST(Utf8Check, WellFormedOnly) {
    struct Case {
        std::string text;
        bool valid;
    };
    // C0 AF carries the bits of 2F, which one byte already holds; ED A0 80 would be U+D800, and F4
    // 90 80 80 is U+110000, one past the last code point. The last row passes its length, 10,
    // because a plain literal would end at the nul.
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {"\xC3\xA0nna \xF0\x9F\x9A\xA4", true},  // à, a sailboat
        {"\xC3\x28", false},                     // a lead byte without its continuation
        {"\x80", false},                         // a stray continuation
        {"\xC0\xAF", false},                     // overlong
        {"\xED\xA0\x80", false},                 // a surrogate
        {"\xF4\x90\x80\x80", false},             // above U+10FFFF
        {"ok\xFF", false},
        {std::string("nul\0inside", 10), true},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::text::IsValidUtf8(c.text), c.valid) << c.text;
}

TEST(Utf8, WellFormedTextOnly) {
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"empty", "", true},
        {"ascii and accents", "perché 20 €", true},
        {"four-byte character", "\xF0\x9F\x99\x82", true},
        {"stray continuation byte", "a\x80", false},
        {"cut sequence at the end", "\xE2\x82", false},
        {"overlong slash", "\xC0\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"byte FF", "ok\xFF", false},
    };
    // The row's name is printed on failure, as broken bytes would be hard to read.
    for (const auto& c : cases) {
        EXPECT_EQ(engine::text::IsValidUtf8(c.bytes), c.valid) << c.name;
    }
}

}  // namespace
