#pragma once

#include <string>

#include "platform/engine/core/Event.h"

namespace engine {
class Game;
class GameObject;
}  // namespace engine

namespace race {

// What the race asks of the backend client. The backend layer implements it and registers
// it with RaceLinks; with none registered the race runs as a scene started on its own.
class RaceBackendLink {
  public:
    virtual ~RaceBackendLink() = default;

    // Opens a training record on the backend; its answer becomes Globals.currentTraining.
    virtual void createTraining() = 0;
    // Asks the backend to start a regatta; the answer raises OnRegattaStarted.
    virtual void startRegatta(int regattaId, int isSimoultaneous) = 0;
    // Hands the race time and the recorded track (JSON, not yet encrypted) to the saves.
    virtual void saveRegatta(int regattaId, float time, const std::string& pathJson) = 0;
    virtual void saveTraining(int trainingId, float time, const std::string& pathJson,
                              int winnerId) = 0;

    // Raised by the implementation when the backend client's events of the same name fire.
    engine::Event<void()> OnRegattaStarted;
    engine::Event<void()> OnRegattaEnded;
    engine::Event<void()> OnChallengeEnded;
    engine::Event<void(bool)> OnTrainingEnded;
};

// What the race asks of the chat agent and the real-time connection. Implemented by the
// online layer; with none registered there is no real-time match and no chat.
class RaceOnlineLink {
  public:
    virtual ~RaceOnlineLink() = default;

    // A real-time match is on (the other player's boat is live).
    virtual bool inSimoultaneousMatch() const = 0;
    // The opponent retired, finished (with its time), as the real-time match reports.
    virtual bool otherRetired() const { return false; }
    virtual bool otherConcluded() const { return false; }
    virtual float otherTime() const { return 0.0f; }
    // Clears the opponent's retired and concluded flags once a regatta's results are shown.
    virtual void ResetOtherFlags() {}

    // Sends the opponent the startCountDown system message with an empty text.
    virtual void SendStartCountDown(int opponentUserId) = 0;
    // Closes the chat window and hides the chat button for the race.
    virtual void closeChat() {}
    // Real-time match set-up: the player's boat, then the room to enter.
    virtual void SetOfflineShip(engine::GameObject*) {}
    virtual void EnterMatchRoom() {}
    // Every networked boat starts streaming its values.
    virtual void StartStreaming() {}
    // The race scene ends: the match flag is cleared.
    virtual void EndMatch() {}
};

// The links registered on one game (a service of the game).
class RaceLinks {
  public:
    explicit RaceLinks(engine::Game&) {}

    RaceBackendLink* backend = nullptr;
    RaceOnlineLink* online = nullptr;

    // The links of the current game; null when none is registered (or no game is current).
    static RaceBackendLink* Backend();
    static RaceOnlineLink* Online();
    // Online()->inSimoultaneousMatch(), false without a link.
    static bool InSimoultaneousMatch();
};

}  // namespace race
