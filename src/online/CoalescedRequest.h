#pragma once

namespace online {

// One request that many messages may ask for (a list to refresh): at most one in flight and
// one queued, so a flood of asks costs two requests. An answer that never comes (a failed
// request raises nothing) frees the gate after the wait.
class CoalescedRequest {
  public:
    static constexpr double kAnswerWaitSeconds = 30.0;

    // True: send the request now. False: one is in flight; it is asked again after it.
    bool Ask(double now) {
        if (InFlight(now)) {
            queued_ = true;
            return false;
        }
        Start(now);
        return true;
    }
    // The answer came (from this request or another of the same kind). True: send the
    // queued one now.
    bool Answered(double now) {
        inFlight_ = false;
        if (!queued_) return false;
        Start(now);
        return true;
    }
    // Every frame: true when a queued request is due because the last answer never came.
    bool Due(double now) {
        if (!queued_ || InFlight(now)) return false;
        Start(now);
        return true;
    }
    void Reset() { inFlight_ = queued_ = false; }
    bool queued() const { return queued_; }

  private:
    bool InFlight(double now) const { return inFlight_ && now - since_ < kAnswerWaitSeconds; }
    void Start(double now) {
        inFlight_ = true;
        queued_ = false;
        since_ = now;
    }

    bool inFlight_ = false;
    bool queued_ = false;
    double since_ = 0.0;
};

}  // namespace online
