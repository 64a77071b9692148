#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's random source, seedable per game.
class Random {
  public:
    explicit Random(std::uint32_t seed = 0) : gen_(seed) {}
    void Seed(std::uint32_t seed) { gen_.seed(seed); }
    // a <= result < b (b excluded); a when the range is empty.
    int Range(int a, int b);
    // a <= result <= b (both ends included).
    float Range(float a, float b);
    // 0..1, both ends included.
    float value();

  private:
    std::mt19937 gen_;
};

}  // namespace engine
