#pragma once

#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"

namespace engine {
class Button;
}

namespace frontend {

// Asks for the language while none is stored (at the first start and after every logout).
class LanguageSelect : public engine::Component {
  public:
    static constexpr const char* kLangKey = "lang";

    engine::Button* ButtonEnglish = nullptr;
    engine::Button* ButtonItalian = nullptr;
    engine::GameObject* LanguagePanel = nullptr;
    // The scene built again after a choice on the panel, so every text is in that language.
    std::string reloadScene;

    void Start() override;
    void OnDestroy() override;

    void English();
    void Italian();
    // Hides the panel when a language is stored, otherwise shows it with its buttons wired.
    void CheckLanguage();

  private:
    void Choose(const char* lang);
    void Reload();
    engine::Event<void()>::Connection onLogout_;
    engine::Event<void()>::Connection english_;
    engine::Event<void()>::Connection italian_;
};

}  // namespace frontend
