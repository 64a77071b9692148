/*
 * Shows the language panel while no language is stored and records the player's choice. A press on
 * a button stores the language, hides the panel, announces the choice through the backend object
 * and then loads the scene again if one is named. The check runs at the start and after each
 * logout.
 */
#include "frontend/LanguageSelect.h"

#include "backend/DBConnect.h"
#include "frontend/PanelControls.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Button.h"

namespace frontend {

void LanguageSelect::Start() {
    CheckLanguage();
    if (auto* db = backend::DBConnect::Instance()) {
        // The panel comes back after a logout only if the stored key is gone by the time this
        // runs.
        onLogout_ = db->OnLogout.Connect([this] { CheckLanguage(); });
    }
}

void LanguageSelect::OnDestroy() {
    onLogout_.Disconnect();
    english_.Disconnect();
    italian_.Disconnect();
}

void LanguageSelect::CheckLanguage() {
    if (game().prefs().HasKey(kLangKey)) {
        SetShown(LanguagePanel, false);
        return;
    }
    SetShown(LanguagePanel, true);
    // Wired once: a second check must not make one press choose twice.
    if (ButtonEnglish && !english_.connected()) {
        english_ = ButtonEnglish->onClick.Connect([this] {
            English();
            Reload();
        });
    }
    if (ButtonItalian && !italian_.connected()) {
        italian_ = ButtonItalian->onClick.Connect([this] {
            Italian();
            Reload();
        });
    }
}

// Called directly, this stores and announces the language without loading the scene again; only
// the panel's buttons add the reload.
void LanguageSelect::English() {
    Choose("eng");
}

void LanguageSelect::Italian() {
    Choose("ita");
}

void LanguageSelect::Reload() {
    // Texts made when the scene was built (the online switch's) follow only a new build.
    if (!reloadScene.empty()) game().sceneManager().LoadScene(reloadScene);
}

void LanguageSelect::Choose(const char* lang) {
    // Must be stored before the event is raised, because LanguageAdapter reads the preference in
    // its handler and would otherwise apply the old language.
    game().prefs().SetString(kLangKey, lang);
    SetShown(LanguagePanel, false);
    if (auto* db = backend::DBConnect::Instance()) db->RaiseOnLanguageSelected();
}

}  // namespace frontend
