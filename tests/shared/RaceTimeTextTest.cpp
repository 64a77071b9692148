#include <gtest/gtest.h>

#include <locale>
#include <string>

#include "shared/RaceTimeText.h"

TEST(RaceTimeText, RoundedToTwoDecimalsHalfToEvenWithAPoint) {
    struct Case {
        float time;
        const char* text;
    };
    const Case cases[] = {
        {83.254f, "83.25"}, {83.256f, "83.26"}, {0.125f, "0.12"},  // an exact half: to even
        {0.375f, "0.38"},   {90.0f, "90"},      {61.5f, "61.5"},
        {12.345f, "12.35"},  // the single-precision value lies above the half
    };
    // Also where the user's language writes a decimal comma (and groups thousands).
    struct CommaDecimals : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    for (const auto& c : cases) {
        EXPECT_EQ(shared::RaceTimeText(shared::RoundRaceTime(c.time)), c.text) << c.time;
    }
    EXPECT_EQ(shared::RaceTimeText(1234.5f), "1234.5");
    std::locale::global(previous);
}

TEST(RaceTimeText, BackendTimesReadWithAPointOnly) {
    struct Case {
        const char* text;
        std::optional<double> seconds;
    };
    const Case cases[] = {
        {"95.5", 95.5},        {" +83.25\n", 83.25},    {"90", 90.0},
        {"", std::nullopt},    {"8,5", std::nullopt},   {"inf", std::nullopt},
        {"nan", std::nullopt}, {"1e400", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(shared::ReadBackendSeconds(c.text), c.seconds) << c.text;
}
