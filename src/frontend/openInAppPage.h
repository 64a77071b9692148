#pragma once

#include <string>

#include "platform/engine/core/Component.h"

namespace frontend {

// A link to a web page, opened by the platform's browser.
class openInAppPage : public engine::Component {
  public:
    std::string url;
    void OpenPage();
};

}  // namespace frontend
