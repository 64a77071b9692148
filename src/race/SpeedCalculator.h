#pragma once

#include <array>

#include "platform/engine/core/Component.h"

namespace race {

// The speed polar of the player's boat: the best speed for a true-wind angle and a wind
// strength, scaled by how well the main sheet is trimmed and whether the sail luffs.
class SpeedCalculator : public engine::Component {
  public:
    static constexpr int kDirections = 11;
    static constexpr int kWindPowers = 9;
    static constexpr std::array<int, kDirections> discretizedDirections{30,  45,  60,  75,  90, 105,
                                                                        120, 135, 150, 165, 180};
    static constexpr std::array<int, kWindPowers> discretizedWindPower{4,  6,  8,  10, 16,
                                                                       20, 25, 30, 35};
    // Boat speed (scene units per second), one row per direction, one column per strength.
    static constexpr float tabVelMax[kDirections][kWindPowers] = {
        {2.8f, 4.0f, 5.5f, 6.3f, 7.5f, 7.6f, 7.7f, 7.7f, 7.7f},
        {4.0f, 6.0f, 6.3f, 7.0f, 7.6f, 8.0f, 8.2f, 8.3f, 8.3f},
        {4.8f, 7.0f, 7.7f, 8.2f, 9.0f, 9.2f, 9.4f, 9.6f, 9.8f},
        {5.0f, 7.2f, 8.1f, 8.7f, 9.7f, 10.0f, 10.5f, 11.0f, 11.5f},
        {5.1f, 7.4f, 8.5f, 9.0f, 10.2f, 11.0f, 12.0f, 13.0f, 13.6f},
        {5.1f, 7.5f, 8.5f, 9.2f, 10.6f, 12.0f, 13.5f, 14.6f, 15.6f},
        {5.0f, 7.3f, 8.1f, 9.0f, 11.2f, 12.6f, 14.3f, 16.2f, 17.5f},
        {4.0f, 6.8f, 7.4f, 8.2f, 11.0f, 13.2f, 15.6f, 17.5f, 19.0f},
        {2.7f, 5.0f, 6.5f, 7.5f, 9.8f, 11.9f, 15.5f, 18.8f, 21.1f},
        {2.3f, 4.0f, 5.0f, 6.3f, 8.7f, 10.1f, 12.8f, 15.8f, 19.0f},
        {2.0f, 3.6f, 4.5f, 5.5f, 8.1f, 9.4f, 11.4f, 13.9f, 16.5f},
    };

    // Values of the last call, kept for display and diagnostics.
    float testwindForce = 0.0f;
    float testwindBoat = 0.0f;
    float testsailAngle = 0.0f;
    int directionDefect = 0;
    int directionExcess = 0;
    float fracDirection = 0.0f;
    int speedDefect = 0;
    int speedExcess = 0;
    float fracSpeed = 0.0f;
    float defectDirDefectSpd = 0.0f;
    float defectDirExcessSpd = 0.0f;
    float excessDirDefectSpd = 0.0f;
    float excessDirExcessSpd = 0.0f;
    float defectSpeedcomponent = 0.0f;
    float excessSpeedComponent = 0.0f;
    float maxSpeed = 0.0f;
    float correzione = 1.0f;   // trim factor
    float correzione2 = 1.0f;  // luffing factor

    // Target speed. windBoat: signed true-wind angle (only its size matters); sailAngle: the
    // sail's signed angle from the centre line; randa: degrees the sheet lets the sail out.
    float speedNew(float forzaVento, float windBoat, float sailAngle, float randa);
    // The interpolated polar value for a true-wind angle and a wind strength.
    float CalcMaxSpeed(float direction, float speed);

    // The sheet setting that trims the sail best for a true-wind angle (0 at 30, 90 at 180).
    static float BestRanda(float trueWindAngle);
};

}  // namespace race
