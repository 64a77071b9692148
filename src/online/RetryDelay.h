#pragma once

#include <algorithm>

namespace online {

// The waits between reconnection attempts after a loss: the first, doubled after each attempt
// up to the last; a connection that succeeds starts again from the first.
class RetryDelay {
  public:
    RetryDelay(float first, float last) { Reset(first, last); }

    // The wait before this attempt; the next one waits twice as long, up to the last.
    float Take() {
        const float wait = next_;
        next_ = std::min(next_ * 2.0f, last_);
        return wait;
    }
    float next() const { return next_; }
    void Reset() { next_ = first_; }
    void Reset(float first, float last) {
        first_ = first;
        last_ = last;
        next_ = first;
    }

  private:
    float first_ = 0.0f, last_ = 0.0f, next_ = 0.0f;
};

}  // namespace online
