#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"

namespace engine {
class InputField;
}

namespace frontend {

// One suggestion: a click puts its text into the search field and closes the suggestions.
class AutoCompleteItem : public engine::Component {
  public:
    engine::InputField* inputField = nullptr;
    void Start() override;
    void OnClick();

  private:
    engine::Event<void()>::Connection click_;
};

}  // namespace frontend
