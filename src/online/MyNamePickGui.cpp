/*
 * Offers the stored user name in a field and, on Return, swaps itself for the chat panel and saves
 * the lower-cased name in Globals and the preferences.
 */
#include "online/MyNamePickGui.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Input.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/text/UnicodeCase.h"
#include "platform/engine/ui/InputField.h"
#include "shared/Globals.h"

namespace online {

void MyNamePickGui::Start() {
    if (!idInput) return;
    if (const auto* g = shared::Globals::Instance()) {
        idInput->SetTextWithoutNotify(engine::text::ToLower(g->userName));
    }
    endEdit_ = idInput->onEndEdit.Connect([this](const std::string&) { EndEditOnEnter(); });
}

void MyNamePickGui::OnDestroy() {
    // The handler captures this, so it must not stay connected after destruction.
    endEdit_.Disconnect();
}

void MyNamePickGui::EndEditOnEnter() {
    auto* input = game().FindService<engine::Input>();
    // An edit that ends without Return held leaves the picker open, as does a missing input
    // service.
    if (input && input->GetKey(engine::KeyCode::Return)) StartChat();
}

void MyNamePickGui::StartChat() {
    if (chatPanel) chatPanel->SetActive(true);
    gameObject().SetActive(false);
    // Lower-cased here again, since the player may have typed capitals.
    const std::string name = engine::text::ToLower(idInput ? idInput->text() : std::string());
    if (auto* g = shared::Globals::Instance()) g->userName = name;
    game().prefs().SetString(kUserNameKey, name);
}

void MyNamePickGui::OpenDashboard() {
    const auto address = game().settings().Get(kDashboardSetting);
    engine::Debug::Log("chat dashboard: " + address.value_or("(no address set)"));
}

}  // namespace online
