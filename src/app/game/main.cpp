#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/game/DuelCommand.h"
#include "app/game/RaceCommand.h"
#include "platform/engine/core/Game.h"
#include "scenes/HomeScene.h"
#include "scenes/SceneRegistry.h"
#include "shared/Globals.h"
#include "shared/MessageManager.h"

namespace {

void Usage() {
    std::puts(
        "usage: regatta [--frames N] [--data DIR]\n"
        "  Starts the game headless in its first scene and runs N frames (default 120).");
}

int RunGame(int argc, char** argv) {
    int frames = 120;
    engine::Game::Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--frames" && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (a == "--data" && i + 1 < argc) {
            options.dataFolder = argv[++i];
        } else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else {
            std::fprintf(stderr, "unknown option: %s\n", argv[i]);
            Usage();
            return 2;
        }
    }
    engine::Game game(options);
    engine::GameScope scope(game);
    scenes::RegisterAll(game.sceneManager());
    game.LoadSceneNow(scenes::kHomeScene);
    game.Frames(frames);
    bool ready = shared::Globals::Instance() && shared::MessageManager::Instance();
    std::printf("scene \"%s\" ran %d frames; services %s\n",
                game.sceneManager().activeSceneName().c_str(), game.clock().frameCount(),
                ready ? "ready" : "missing");
    game.Quit();
    return ready ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "race") return RunRaceCommand(argc - 1, argv + 1);
    if (argc > 1 && std::string_view(argv[1]) == "duel") return RunDuelCommand(argc - 1, argv + 1);
    return RunGame(argc, argv);
}
