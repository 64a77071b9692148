#include "Dates.h"

#include <chrono>
#include <ctime>

namespace standin {

std::int64_t Dates::Now() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::int64_t Dates::NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string Dates::Format(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

std::string Dates::Format(const std::optional<std::int64_t>& unixSeconds) {
    return unixSeconds ? Format(*unixSeconds) : std::string();
}

std::int64_t Dates::Day(std::int64_t unixSeconds) {
    std::int64_t d = unixSeconds / kDay;
    if (unixSeconds < 0 && unixSeconds % kDay) --d;
    return d;
}

}  // namespace standin
