#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "shared/JsonFields.h"
#include "shared/Result.h"

namespace race {

// A point on the water: world x and world z, scene units.
struct IntVector2 {
    int x = 0;
    int y = 0;

    SHARED_JSON_RECORD(IntVector2, x, y)
};

// A rotation with each component times 1000.
struct IntQuaternion {
    int x = 0;
    int y = 0;
    int z = 0;
    int w = 0;

    SHARED_JSON_RECORD(IntQuaternion, x, y, z, w)
};

// One sample of a recorded track, taken about once a second of the race.
struct PathPointData {
    int t = 0;        // race time, seconds
    IntVector2 p;     // the boat's recorded point
    IntQuaternion i;  // the hull's world rotation (heel and pitch included)
    int a = 0;        // the boom's local yaw, degrees 0..360
    int d = 0;        // wind direction, degrees
    int v = 0;        // wind strength times 10

    SHARED_JSON_RECORD(PathPointData, t, p, i, a, d, v)

    // Packs the live values: every value rounded half to even in double precision, the
    // products by 1000 and by 10 formed in single precision first.
    static PathPointData Pack(float raceTime, const engine::Vec3& point,
                              const engine::Quat& hullRotation, float boomYaw, float windDirection,
                              float windPower);

    // The recorded values back: the point at the given height, the rotation made whole again
    // (identity for a zero rotation), the boom as a yaw about the vertical axis.
    engine::Vec3 Position(float height) const;
    engine::Quat Rotation() const;
    engine::Quat BoomRotation() const;
    float WindPower() const { return static_cast<float>(v) / 10.0f; }
};

// A recorded track: the samples in the order taken. Its JSON is compact, keys in field order.
struct PathData {
    std::vector<PathPointData> pathPoints;

    SHARED_JSON_RECORD(PathData, pathPoints)

    std::string ToJson() const;
    // Text that is not JSON, or not a JSON object, is an error.
    static shared::Result<PathData> FromJson(std::string_view text);
};

}  // namespace race
