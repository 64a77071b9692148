#pragma once

#include <cstdint>

namespace bench {

// Heap allocations made by this process so far: every malloc, calloc, realloc and aligned
// allocation (operator new among them), from our code and from the libraries under it alike;
// the benchmark binary replaces the allocation functions to count them. Built with a
// sanitizer, which keeps the C heap to itself, only operator new is counted.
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
