#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace support {

// A program the fixtures run beside the tests: started with fork/exec, ended with the test
// process should that die, and stopped (SIGTERM, then SIGKILL) when asked or destroyed.
class ChildProcess {
  public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs args[0] with args; stdoutFd, when not negative, becomes the child's standard
    // output; environment entries ("NAME=value") are added to the child's environment.
    // False when the process cannot be forked.
    bool Start(const std::vector<std::string>& args, int stdoutFd = -1,
               const std::vector<std::string>& environment = {});
    // True (and no longer running) once the child has ended; does not wait.
    bool Exited();
    // Ends the child and reaps it; does nothing when none runs.
    void Stop();

    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
};

}  // namespace support
