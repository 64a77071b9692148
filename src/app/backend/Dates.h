#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace standin {

// Times are stored as Unix seconds and sent as "YYYY-MM-DD HH:MM:SS" in UTC.
class Dates {
  public:
    static std::int64_t Now();
    // Unix milliseconds, for the timing of a race.
    static std::int64_t NowMs();
    static std::string Format(std::int64_t unixSeconds);
    // An empty text for a missing time.
    static std::string Format(const std::optional<std::int64_t>& unixSeconds);
    // The UTC day number of a time (days since 1970-01-01).
    static std::int64_t Day(std::int64_t unixSeconds);
    static constexpr std::int64_t kDay = 86400;
};

}  // namespace standin
