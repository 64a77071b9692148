/*
 * Opens the clans scene from a button, at once for a player without a clan and otherwise after the
 * chat is subscribed. LoadScene checks the online mode and either loads directly or records a
 * request with its time. Update then watches that request each frame until the chat is ready or
 * the wait runs out.
 */
#include "frontend/LoadClanScene.h"

#include <string>

#include "frontend/OnllineToggle.h"
#include "online/ChatAgent.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "shared/Globals.h"
#include "shared/MessageManager.h"

namespace frontend {

namespace {
void Toast(const char* text) {
    if (auto* m = shared::MessageManager::Instance()) m->showMessage(text);
}
}  // namespace

void LoadClanScene::LoadScene() {
    auto* toggle = game().FindObjectOfType<OnllineToggle>();
    if (!toggle || toggle->isOnline == 0) {
        Toast("Enter Multi Player mode to see clans");
        return;
    }
    if (waitAlert) waitAlert->SetActive(true);
    auto* g = shared::Globals::Instance();
    const std::string clan = g ? g->playerClanId : std::string();
    // Without a clan there is no chat to wait for, so the scene loads right away.
    if (clan.empty() || clan == "0") {
        game().sceneManager().LoadScene(kClansScene);
        return;
    }
    loadRequest = true;
    engine::Debug::Log("plyer clan id:" + clan);
    requestTime = game().clock().time();
}

void LoadClanScene::Update() {
    if (!loadRequest) return;
    auto* agent = online::ChatAgent::Instance();
    // Tested before the timeout, so a subscription seen in a late frame still opens the scene. For
    // a request made at time 10, the error appears in the first frame past 16.
    if (agent && agent->chatSubscribed) {
        game().sceneManager().LoadScene(kClansScene);
        loadRequest = false;
    } else if (game().clock().time() > requestTime + kWaitSeconds) {
        if (waitAlert) waitAlert->SetActive(false);
        Toast("connection error");
        loadRequest = false;
    }
}

}  // namespace frontend
