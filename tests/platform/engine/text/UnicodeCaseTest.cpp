/*
 * Checks ToLower against a table of UTF-8 strings, one named test per row, covering accents,
 * several scripts and malformed input.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/text/UnicodeCase.h"

namespace {

struct LowerCase {
    const char* name;
    std::string in;
    std::string out;
};

class UnicodeToLower : public ::testing::TestWithParam<LowerCase> {};

TEST_P(UnicodeToLower, GivesTheUnicodeLowerCase) {
    EXPECT_EQ(engine::text::ToLower(GetParam().in), GetParam().out);
}

// Greek sigma depends on its place: σ within the word, ς at its end. "B" is joined on separately
// because \xFFB would read as one hex escape. The lambda supplies test names, so they must be
// unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnicodeToLower,
    ::testing::Values(
        LowerCase{"Empty", "", ""}, LowerCase{"Ascii", "Bob42_X", "bob42_x"},
        LowerCase{"LatinAccents", "ÉLODIE", "élodie"},
        LowerCase{"GermanSharpSAndUmlaut", "STRAẞE ÄÖÜ", "straße äöü"},
        LowerCase{"GreekFinalSigma", "ΟΔΥΣΣΕΥΣ", "οδυσσευς"}, LowerCase{"Cyrillic", "ЖЕНЯ", "женя"},
        // No Turkish tailoring: capital I is i whatever the phone's language.
        LowerCase{"CapitalIStaysPlain", "ISTANBUL", "istanbul"},
        LowerCase{"NoCaseScriptsAndEmojiUnchanged", "日本 🙂 ١٢", "日本 🙂 ١٢"},
        LowerCase{"InvalidBytesBecomeReplacement", std::string("A\xFF") + "B", "a\uFFFDb"}),
    [](const ::testing::TestParamInfo<LowerCase>& param) { return std::string(param.param.name); });

}  // namespace
