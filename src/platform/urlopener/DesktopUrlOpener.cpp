#include "platform/urlopener/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace urlopener {

bool DesktopUrlOpener::Open(const std::string& url) {
    if (!IsOpenableUrl(url)) return false;
    std::string program = program_;
    std::string address = url;
    std::vector<char*> argv{program.data(), address.data(), nullptr};
    // A child starts the opener and ends at once, so the opener is nobody's zombie.
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        pid_t opener = 0;
        const int rc = ::posix_spawnp(&opener, argv[0], nullptr, nullptr, argv.data(), environ);
        ::_exit(rc == 0 ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace urlopener
