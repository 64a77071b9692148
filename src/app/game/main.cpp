/*
 * Picks what the program does from its first argument: race, duel and tour hand over to their own
 * command, and anything else starts the game itself. That path reads the options for the front and
 * the game, loads the home scene, opens the front, runs frames and reports. A bad command line
 * gives 2, a failed start, a failed screenshot or missing services 1, and a good run 0.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/game/DuelCommand.h"
#include "app/game/RaceCommand.h"
#include "app/game/TourCommand.h"
#include "platform/audio/AudioOutput.h"
#include "platform/draw/Front.h"
#include "platform/engine/core/Game.h"
#include "scenes/HomeScene.h"
#include "scenes/SceneRegistry.h"
#include "shared/Globals.h"
#include "shared/MessageManager.h"

namespace {

void Usage() {
    std::puts(
        "usage: regatta [--window | --headless] [--screenshot FILE] [--frames N] [--data DIR]\n"
        "               [--verbose]\n"
        "  Starts the game in its first scene: in a window until it is closed when a display\n"
        "  exists, otherwise headless for N frames (default 120).\n"
        "  --verbose          every line of the debug log on the console (otherwise only\n"
        "                     warnings and errors)");
    std::fputs(draw::FrontOptions::Help(), stdout);
}

int RunGame(int argc, char** argv) {
    draw::FrontOptions front;
    engine::Game::Options options;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        bool bad = false;
        // The front's options get the first try at each argument. A true result with bad set means
        // the option was known but its value was not usable.
        if (front.Parse(argc, argv, i, bad)) {
            if (!bad) continue;
            std::fprintf(stderr, "bad value for %s\n", argv[i]);
            Usage();
            return 2;
        } else if (a == "--data" && i + 1 < argc) {
            // ++i also steps over the folder name. A --data at the end of the line fails the test
            // above and ends as an unknown option.
            options.dataFolder = argv[++i];
        } else if (a == "--verbose") {
            verbose = true;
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
    // Backend answers and other diagnostics are for a developer who asks for them.
    game.log().SetConsoleLevel(verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    // Sound wherever SDL finds a driver, headless runs too (SDL_AUDIODRIVER=disk plays into a
    // file); without one the game plays silent.
    game.Service<audio::AudioOutput>().Open();
    scenes::RegisterAll(game.sceneManager());
    game.LoadSceneNow(scenes::kHomeScene);
    std::string error;
    auto shown = draw::Front::Start(game, front, &error);
    // The error text decides, not the pointer: a null shown with no error goes on without a front.
    if (!error.empty()) {
        std::fprintf(stderr, "cannot open a window: %s\n", error.c_str());
        return 1;
    }
    // A window runs until it is closed, unless a number of frames was asked for.
    const bool endless = shown && shown->windowed() && front.frames < 0;
    // Negative means no number was given. With -1 a window runs on and a headless game stops after
    // 120; with 30 both stop after 30.
    const int frames = front.frames < 0 ? 120 : front.frames;
    for (int n = 0; (endless || n < frames) && !game.quitRequested(); ++n) game.Frame();
    if (shown && !shown->Finish(&error)) {
        std::fprintf(stderr, "cannot write the screenshot: %s\n", error.c_str());
        return 1;
    }
    bool ready = shared::Globals::Instance() && shared::MessageManager::Instance();
    std::printf("scene \"%s\" ran %d frames; services %s\n",
                game.sceneManager().activeSceneName().c_str(), game.clock().frameCount(),
                ready ? "ready" : "missing");
    if (!game.quitRequested()) game.Quit();
    return ready ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Passing argv + 1 makes the command word the callee's argv[0], so its options start at index
    // 1, as in RunGame().
    if (argc > 1 && std::string_view(argv[1]) == "race") return RunRaceCommand(argc - 1, argv + 1);
    if (argc > 1 && std::string_view(argv[1]) == "duel") return RunDuelCommand(argc - 1, argv + 1);
    if (argc > 1 && std::string_view(argv[1]) == "tour") return RunTourCommand(argc - 1, argv + 1);
    return RunGame(argc, argv);
}
