#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace redis {

// Wakes a thread that waits in poll on its connection: any thread calls Wake; the waiter
// polls fd() beside its socket and drains it once woken.
class WakePipe {
  public:
    WakePipe() {
        int fds[2];
        if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
            read_ = fds[0];
            write_ = fds[1];
        }
    }
    ~WakePipe() {
        if (read_ >= 0) ::close(read_);
        if (write_ >= 0) ::close(write_);
    }
    WakePipe(const WakePipe&) = delete;
    WakePipe& operator=(const WakePipe&) = delete;

    // False when the pipe could not be made (no descriptors left).
    bool ok() const { return read_ >= 0; }
    int fd() const { return read_; }
    void Wake() const {
        if (write_ < 0) return;
        const char b = 1;
        [[maybe_unused]] auto n = ::write(write_, &b, 1);
    }
    void Drain() const {
        char buf[64];
        while (::read(read_, buf, sizeof buf) > 0) {
        }
    }

  private:
    int read_ = -1;
    int write_ = -1;
};

}  // namespace redis
