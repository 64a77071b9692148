#pragma once

#include <string>

#include "platform/urlopener/UrlOpener.h"

namespace urlopener {

// The desktop's opener: runs the program (xdg-open by default) with the address as its one
// argument, without a shell, and does not wait for it.
class DesktopUrlOpener : public UrlOpener {
  public:
    explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    bool Open(const std::string& url) override;

  private:
    std::string program_;
};

}  // namespace urlopener
