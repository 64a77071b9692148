/*
 * Gives tests a randomly named temporary folder and a headless game that keeps its data in one.
 * Restart builds a new game from the kept options and folder, so files left there stay for it.
 */
#include "support/TestGame.h"

#include <random>
#include <system_error>

namespace support {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::random_device rd;
    for (int i = 0; i < 100; ++i) {
        fs::path p = fs::temp_directory_path() / ("regatta-test-" + std::to_string(rd()));
        std::error_code ec;
        // False both for a name already in use and for an error; either way another random name is
        // tried.
        if (fs::create_directory(p, ec)) {
            path_ = p;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

TestGame::TestGame() : TestGame(Options{}) {}

TestGame::TestGame(Options options) : options_(options) {
    Restart();
}

TestGame::~TestGame() {
    scope_.reset();
    game_.reset();
}

void TestGame::Restart() {
    // The scope was made from the game, so it goes first.
    scope_.reset();
    game_.reset();
    engine::Game::Options o;
    o.dataFolder = folder_.path();
    o.seed = options_.seed;
    o.consoleLog = options_.consoleLog;
    if (!assetsFolder_.empty()) o.assetsFolder = assetsFolder_;
    game_ = std::make_unique<engine::Game>(o);
    game_->clock().SetFrameDelta(options_.frameDelta);
    scope_ = std::make_unique<engine::GameScope>(*game_);
}

void TestGame::StepSeconds(float seconds) {
    // The microsecond off the end absorbs rounding in the summed frame times, which could
    // otherwise cost one frame more; the guard ends the loop when the clock stands still.
    double end = game_->clock().timeAsDouble() + seconds - 1e-6;
    int guard = 0;
    while (game_->clock().timeAsDouble() < end && guard++ < 1000000) game_->Frame();
}

}  // namespace support
