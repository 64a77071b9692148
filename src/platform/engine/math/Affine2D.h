#pragma once

#include <cmath>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

namespace engine {

// Homogeneous 2D transforms (column vectors) for laying out and drawing rectangles.
inline glm::mat3 Translate2D(const glm::vec2& t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

inline glm::mat3 Scale2D(const glm::vec2& s) {
    glm::mat3 m(1.0f);
    m[0][0] = s.x;
    m[1][1] = s.y;
    return m;
}

inline glm::mat3 Rotate2D(float radians) {
    glm::mat3 m(1.0f);
    const float c = std::cos(radians), s = std::sin(radians);
    m[0][0] = c;
    m[0][1] = s;
    m[1][0] = -s;
    m[1][1] = c;
    return m;
}

}  // namespace engine
