/*
 * Feeds IsValidUtf8 a table of named byte strings and compares its verdict with the expected one.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/text/Utf8.h"

namespace {

TEST(Utf8, WellFormedTextOnly) {
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
    };
    // E2 82 is the start of a three-byte character, so a sequence the text's end cuts short must
    // fail too.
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
    for (const auto& c : cases) {
        EXPECT_EQ(engine::text::IsValidUtf8(c.bytes), c.valid) << c.name;
    }
}

}  // namespace
