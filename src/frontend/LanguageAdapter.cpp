/*
 * Swaps the text or picture on its own object for the stored language, once on waking and again
 * whenever the backend object announces a choice.
 */
#include "frontend/LanguageAdapter.h"

#include "backend/DBConnect.h"
#include "frontend/LanguageSelect.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace frontend {

void LanguageAdapter::Awake() {
    if (game().prefs().HasKey(LanguageSelect::kLangKey)) ApplyLanguage();
}

void LanguageAdapter::Start() {
    if (auto* db = backend::DBConnect::Instance()) {
        onSelected_ = db->OnLanguageSelected.Connect([this] { ApplyLanguage(); });
    }
}

void LanguageAdapter::OnDestroy() {
    onSelected_.Disconnect();
}

void LanguageAdapter::ApplyLanguage() {
    const std::string lang = game().prefs().GetString(LanguageSelect::kLangKey);
    const bool ita = lang == "ita";
    // Any other stored value, an empty one included, leaves the object as it is.
    if (!ita && lang != "eng") return;
    // The flag picks the kind of content: with image set, a text on the same object is not
    // touched.
    if (image) {
        if (auto* picture = GetComponent<engine::Image>()) picture->sprite = ita ? itaImg : engImg;
    } else if (auto* text = GetComponent<engine::Text>()) {
        text->text = ita ? itaTxt : engTxt;
    }
}

}  // namespace frontend
