#pragma once

namespace frontend {

// A backend request sent by a press: until the wait indicator it raised goes away, another
// press sends nothing (a quick double tap would otherwise sign up or challenge twice).
class RequestInFlight {
  public:
    // True (and from then in flight) when no request of this press is in flight.
    bool Begin();
    bool inFlight() const;

  private:
    bool sent_ = false;
};

}  // namespace frontend
