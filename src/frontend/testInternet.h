#pragma once

#include <cstddef>
#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Routine.h"

namespace frontend {

// A check of the network from a scene: fetches a public page (a plain GET through the web
// layer; the address is the setting "template.test_page") and writes what came to the log.
class testInternet : public engine::Component {
  public:
    static constexpr const char* kPageSetting = "template.test_page";
    static constexpr const char* kDefaultPage = "https://example.org/";
    // A page longer than this is not written whole.
    static constexpr std::size_t kMaxLogged = 64 * 1024;

    void Start() override;

  private:
    engine::Routine Fetch(std::string url);
};

}  // namespace frontend
