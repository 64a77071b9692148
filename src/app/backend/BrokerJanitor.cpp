#include "BrokerJanitor.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>

namespace standin {

BrokerJanitor::BrokerJanitor(Options options)
    : options_(std::move(options)), admin_(options_.broker) {
    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
        wakeRead_ = fds[0];
        wakeWrite_ = fds[1];
    }
}

BrokerJanitor::~BrokerJanitor() {
    Stop();
    if (wakeRead_ >= 0) ::close(wakeRead_);
    if (wakeWrite_ >= 0) ::close(wakeWrite_);
}

bool BrokerJanitor::Start(std::string& error) {
    if (thread_.joinable()) return true;
    if (wakeRead_ < 0) {
        error = "cannot create the wake-up pipe";
        return false;
    }
    thread_ = std::thread([this] { Run(); });
    return true;
}

void BrokerJanitor::Stop() {
    stop_ = true;
    if (wakeWrite_ >= 0) {
        const char b = 1;
        [[maybe_unused]] auto n = ::write(wakeWrite_, &b, 1);
    }
    if (thread_.joinable()) thread_.join();
}

bool BrokerJanitor::Wait(std::chrono::milliseconds ms) {
    if (stop_) return false;
    pollfd wake{wakeRead_, POLLIN, 0};
    ::poll(&wake, 1, static_cast<int>(ms.count()));
    return !stop_;
}

void BrokerJanitor::Run() {
    using Clock = std::chrono::steady_clock;
    bool warned = false;
    while (!stop_) {
        const auto start = Clock::now();
        std::string cursor = "0";
        do {
            auto step = admin_.Run({"FCALL", "regatta_v1_sweep", "0", cursor,
                                    std::to_string(options_.keysPerStep),
                                    std::to_string(options_.ttl.count())});
            if (!step.ok) {
                // Said once until a walk succeeds: the broker may be down for a while.
                if (!warned)
                    std::fprintf(stderr, "regatta-backend: janitor: %s\n", step.text.c_str());
                warned = true;
                break;
            }
            warned = false;
            cursor = step.text;
        } while (cursor != "0" && Wait(options_.pause));
        const auto spent =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        Wait(options_.round > spent ? options_.round - spent : std::chrono::milliseconds(0));
    }
}

}  // namespace standin
