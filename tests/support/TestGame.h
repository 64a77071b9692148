#pragma once

#include <filesystem>
#include <memory>
#include <utility>

#include "platform/engine/core/Game.h"

namespace support {

// A temporary folder removed with the object.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// A headless game with a temporary data folder, made current for the object's lifetime and
// stepped frame by frame with a fixed delta.
class TestGame {
  public:
    struct Options {
        float frameDelta = 1.0f / 60.0f;
        std::uint32_t seed = 1;
        bool consoleLog = false;
    };
    TestGame();
    explicit TestGame(Options options);
    ~TestGame();

    engine::Game& game() { return *game_; }
    engine::Game* operator->() { return game_.get(); }
    const std::filesystem::path& dataFolder() const { return folder_.path(); }

    void Step(int frames = 1) { game_->Frames(frames); }
    // Steps until the scaled clock has advanced by at least seconds.
    void StepSeconds(float seconds);
    // Steps until pred holds or maxFrames have run; returns whether it held.
    template <class P>
    bool StepUntil(P&& pred, int maxFrames = 10000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            game_->Frame();
        }
        return pred();
    }
    // Drops the game and starts a new one on the same data folder (a restart of the app).
    void Restart();
    // Text resources from another folder from the next Restart on.
    void SetAssetsFolder(std::filesystem::path folder) { assetsFolder_ = std::move(folder); }

  private:
    Options options_;
    std::filesystem::path assetsFolder_;  // empty: the source tree's assets/
    TempFolder folder_;
    std::unique_ptr<engine::Game> game_;
    std::unique_ptr<engine::GameScope> scope_;
};

}  // namespace support
