#pragma once

#include <cstdint>

namespace bench {

// Heap allocations made by this process so far (every form of operator new counts one; the
// benchmark binary replaces the global allocation functions to count them).
std::uint64_t Allocations();

// Counts the allocations made between its construction and perFrame().
class AllocationScope {
  public:
    AllocationScope() : start_(Allocations()) {}
    double perFrame(std::uint64_t frames) const {
        return frames ? static_cast<double>(Allocations() - start_) / static_cast<double>(frames)
                      : 0.0;
    }

  private:
    std::uint64_t start_;
};

}  // namespace bench
