#include "support/ChildProcess.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace support {

namespace {
// How long a child may take to end before it is killed (a guard against a hung test).
constexpr int kStopLimitMs = 5000;
}  // namespace

ChildProcess::~ChildProcess() {
    Stop();
}

bool ChildProcess::Start(const std::vector<std::string>& args, int stdoutFd,
                         const std::vector<std::string>& environment) {
    Stop();
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Built before the fork: the child only calls what is safe after it.
    std::vector<std::string> envCopy = environment;
    std::vector<char*> envp;
    for (auto& e : envCopy) envp.push_back(e.data());  // first: they win over inherited ones
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    envp.push_back(nullptr);

    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // The child ends with the test process, even when that one crashes.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(127);
        if (stdoutFd >= 0) ::dup2(stdoutFd, STDOUT_FILENO);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    pid_ = pid;
    return true;
}

bool ChildProcess::Exited() {
    if (pid_ <= 0) return true;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
    pid_ = -1;
    return true;
}

void ChildProcess::Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    bool ended = false;
    for (int waited = 0; waited < kStopLimitMs; waited += 10) {
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!ended) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
    }
    pid_ = -1;
}

}  // namespace support
