#pragma once

#include <memory>

#include "platform/urlopener/ShareSheet.h"
#include "platform/urlopener/UrlOpener.h"

namespace engine {
class Game;
}

namespace urlopener {

// The game's URL opener and share sheet, reached as game.Service<urlopener::SystemLinks>().
// The desktop ones are made on first use unless a test or tool installed others.
class SystemLinks {
  public:
    explicit SystemLinks(engine::Game&) {}

    UrlOpener& opener();
    ShareSheet& shareSheet();
    void UseOpener(std::shared_ptr<UrlOpener> opener) { opener_ = std::move(opener); }
    void UseShareSheet(std::shared_ptr<ShareSheet> sheet) { sheet_ = std::move(sheet); }

  private:
    std::shared_ptr<UrlOpener> opener_;
    std::shared_ptr<ShareSheet> sheet_;
};

}  // namespace urlopener
