/*
 * Checks the boat speed model on tables of worked numbers: the final speed after trim and luffing,
 * the untrimmed maximum with its interpolation brackets, and the best sheet setting for a wind
 * angle. The first two tests build a game, attach the calculator to an object and reuse it for
 * every row, so a row must not depend on what the previous call left in the component.
 */
#include <gtest/gtest.h>

#include "race/SpeedCalculator.h"
#include "support/TestGame.h"

namespace {

using race::SpeedCalculator;

struct PolarCase {
    const char* what;
    // Angles are signed by side, and sail is compared with angle by magnitude: 60 against -65 is 5
    // apart and draws, -60 against -55.1 is 4.9 apart and luffs.
    float wind, angle, sail, randa;
    float speed;
};

// Worked values and edge cases of the polar with its trim and luffing factors.
constexpr PolarCase kCases[] = {
    {"beam reach, 12 knots, trimmed", 12, 90, 45, 45, 9.4f},
    {"just inside the no-go zone", 20, 29.9f, 0, 0, 0.0f},
    {"exactly 30 degrees, 4 knots, sheet in", 4, 30, 90, 0, 2.8f},
    {"dead downwind, 35 knots, sheet out", 35, 180, 90, 90, 16.5f},
    {"below 4 knots reads the 4-knot column", 2, 90, 45, 45, 5.1f},
    {"above 35 knots reads the 35-knot column", 50, 90, 45, 45, 13.6f},
    {"sheet out at 60 degrees: trim 0.25", 16, 60, 30, 90, 9.0f * 0.25f},
    {"sheet in dead downwind: trim 0", 16, 180, 90, 0, 0.0f},
    {"sail within 5 degrees of the wind angle luffs", 16, 60, 57, 22.5f, 0.0f},
    {"sail just inside the band luffs", 16, -60, -55.1f, 22.5f, 0.0f},
    {"sail 5 degrees inside the wind angle draws", 16, 60, 55, 22.5f, 9.0f},
    {"sail 5 degrees beyond the wind angle draws", 16, 60, -65, 22.5f, 9.0f},
    {"port and starboard sail alike", 12, -90, -45, 45, 9.4f},
    {"beyond 180 reads the 180 row", 16, 190, 90, 90, 8.1f * (1.0f - 5.0f / 90.0f)},
};

TEST(SpeedPolar, WorkedValuesAndEdges) {
    support::TestGame t;
    auto& polar = t->CreateObject("Boat").AddComponent<SpeedCalculator>();
    for (const PolarCase& c : kCases) {
        EXPECT_NEAR(polar.speedNew(c.wind, c.angle, c.sail, c.randa), c.speed, 1e-5f) << c.what;
    }
}

struct MaxCase {
    float direction, wind;
    float value;
    int lowDirection, highDirection;
    // Share of the way from the low to the high row, 15 degrees apart: 100 between 90 and 105
    // gives 10/15. A direction on a row closes the bracket below it (45 gives 30, 45 and 1),
    // except 30, which opens its own with 0.
    float fracDirection;
};

constexpr MaxCase kMax[] = {
    {37.5f, 8, 5.9f, 30, 45, 0.5f},
    {120, 3, 5.0f, 105, 120, 1.0f},
    {100, 40, 13.6f + 2.0f * 10.0f / 15.0f, 90, 105, 10.0f / 15.0f},
    {45, 16, 7.6f, 30, 45, 1.0f},
    {30, 16, 7.5f, 30, 45, 0.0f},
    {180, 4, 2.0f, 165, 180, 1.0f},
};

TEST(SpeedPolar, InterpolationBrackets) {
    support::TestGame t;
    auto& polar = t->CreateObject("Boat").AddComponent<SpeedCalculator>();
    for (const MaxCase& c : kMax) {
        EXPECT_NEAR(polar.CalcMaxSpeed(c.direction, c.wind), c.value, 1e-5f) << c.direction;
        // The brackets are fields that CalcMaxSpeed overwrites, so they are read after the call.
        EXPECT_EQ(polar.directionDefect, c.lowDirection) << c.direction;
        EXPECT_EQ(polar.directionExcess, c.highDirection) << c.direction;
        EXPECT_FLOAT_EQ(polar.fracDirection, c.fracDirection) << c.direction;
    }
    // A strength on an entry is bracketed from below; below 4 knots from 0.
    polar.CalcMaxSpeed(90, 16);
    EXPECT_EQ(polar.speedDefect, 10);
    EXPECT_EQ(polar.speedExcess, 16);
    EXPECT_FLOAT_EQ(polar.fracSpeed, 1.0f);
    polar.CalcMaxSpeed(90, 2);
    EXPECT_EQ(polar.speedDefect, 0);
    EXPECT_EQ(polar.speedExcess, 4);
    EXPECT_FLOAT_EQ(polar.fracSpeed, 0.5f);
}

TEST(SpeedPolar, BestSheetSetting) {
    const std::pair<float, float> cases[] = {
        {30, 0}, {60, 22.5f}, {90, 45}, {135, 67.5f}, {180, 90}};
    // The setting rises 0.75 per degree from 30 to 90, then 0.5 per degree.
    for (auto [angle, randa] : cases) EXPECT_FLOAT_EQ(SpeedCalculator::BestRanda(angle), randa);
}

}  // namespace
