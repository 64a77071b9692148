#pragma once

#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"

namespace frontend {

// Shows the Italian or the English variant (a text or a picture) on its own object, as soon as
// a language is chosen; with no choice stored the scene's own variant stays.
class LanguageAdapter : public engine::Component {
  public:
    bool image = false;
    std::string itaImg;
    std::string engImg;
    std::string itaTxt;
    std::string engTxt;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void ApplyLanguage();

  private:
    engine::Event<void()>::Connection onSelected_;
};

}  // namespace frontend
