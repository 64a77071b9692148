#pragma once

#include <string>
#include <string_view>

namespace urlopener {

// Opens an address with the system's handler for it (a browser, a mail program, a store).
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // False when the address was refused or no handler could be started.
    virtual bool Open(const std::string& url) = 0;
};

// Only web and mail addresses leave the game: anything else (a file, a custom scheme) could
// make the system run something the player never asked for.
bool IsOpenableUrl(std::string_view url);

}  // namespace urlopener
