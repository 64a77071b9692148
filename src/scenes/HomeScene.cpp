#include "scenes/HomeScene.h"

#include "backend/DBConnect.h"
#include "online/NetworkManager.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/media/Animator.h"
#include "platform/engine/ui/Text.h"
#include "scenes/ChatBuild.h"
#include "scenes/NetworkBoatTemplate.h"
#include "shared/Globals.h"
#include "shared/MessageManager.h"

namespace scenes {

void PlaceServices(engine::Game& game) {
    auto& globals = game.CreateObject("Globals").AddComponent<shared::Globals>();
    globals.red = {0.86f, 0.16f, 0.16f, 1.0f};
    globals.green = {0.18f, 0.70f, 0.25f, 1.0f};
    globals.blue = {0.16f, 0.42f, 0.86f, 1.0f};

    auto& overlay = game.CreateObject("MessageManager");
    overlay.AddComponent<engine::Animator>();
    auto& toast = game.CreateObject("Toast", &overlay.transform());
    toast.AddComponent<engine::Text>().color = engine::Color::White();
    auto& wait = game.CreateObject("WaitAlert", &overlay.transform());
    wait.SetActive(false);
    overlay.AddComponent<shared::MessageManager>().waitAlert = &wait;

    // Created in the same build as the chat and real-time services, before any of them starts.
    game.CreateObject("DBConnect").AddComponent<backend::DBConnect>();
    auto& network = game.CreateObject("NetworkManager").AddComponent<online::NetworkManager>();
    network.networkBoat = NetworkBoatTemplate();
    PlaceChat(game);
}

void BuildHome(engine::Game& game) {
    PlaceServices(game);
}

}  // namespace scenes
