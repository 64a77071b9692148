/*
 * Runs one background thread that walks the broker's keys in bounded steps and rests between
 * walks. Start launches it; Stop sets the flag, wakes the pipe and joins. Both pauses in Run go
 * through Wait, so a stop cuts them short. stop_ is never cleared, so an object that was stopped
 * does not run again.
 */
#include "BrokerJanitor.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>

namespace standin {

BrokerJanitor::BrokerJanitor(Options options)
    : options_(std::move(options)), admin_(options_.broker) {}

BrokerJanitor::~BrokerJanitor() {
    Stop();
}

bool BrokerJanitor::Start(std::string& error) {
    if (thread_.joinable()) return true;
    if (!wake_.ok()) {
        error = "cannot create the wake-up pipe";
        return false;
    }
    thread_ = std::thread([this] { Run(); });
    return true;
}

void BrokerJanitor::Stop() {
    stop_ = true;
    wake_.Wake();
    if (thread_.joinable()) thread_.join();
}

bool BrokerJanitor::Wait(std::chrono::milliseconds ms) {
    if (stop_) return false;
    pollfd wake{wake_.fd(), POLLIN, 0};
    ::poll(&wake, 1, static_cast<int>(ms.count()));
    return !stop_;
}

void BrokerJanitor::Run() {
    using Clock = std::chrono::steady_clock;
    bool warned = false;
    while (!stop_) {
        const auto start = Clock::now();
        std::string cursor = "0";
        // As with SCAN, "0" both begins a walk and, when it comes back, ends it, so the test has
        // to follow the step.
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
        // A round counts from the walk's start: with a 10 s round, a 3 s walk is followed by a 7 s
        // wait, a 12 s walk by none.
        Wait(options_.round > spent ? options_.round - spent : std::chrono::milliseconds(0));
    }
}

}  // namespace standin
