#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "race/PathData.h"

namespace engine {
class AudioSource;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace camera {
class FollowCamera;
}

namespace race {

class PrecedenceCheck;
class ShipControl;
class WindManager;

// The controller of the race scene: countdown, start, clock against the time limit, gates in
// order, pause and wind help, luffing alerts, finish sequence and the result by mode.
class RaceControlManager : public engine::Component {
  public:
    static constexpr const char* kObjectName = "RaceControl";

    // One gate of the course, in course order.
    struct RaceClass {
        engine::GameObject* element = nullptr;
        int is_next = 0;
        engine::GameObject* blink = nullptr;  // shown while this gate is the next one
        engine::GameObject* point = nullptr;
    };

    // Settings.
    std::vector<RaceClass> elements;
    int maxSeconds = 0;
    float defaultTimeScale = 0.0f;
    float savePathInterval = 1.0f;
    int npcNumber = 0;
    ShipControl* shipControl = nullptr;
    PrecedenceCheck* precedenceCheck = nullptr;
    camera::FollowCamera* followCamera = nullptr;
    engine::AudioSource* audioFinish = nullptr;
    engine::Transform* pointBoat = nullptr;
    engine::Text* textTime = nullptr;
    engine::Text* textWind = nullptr;
    engine::Text* textSpeed = nullptr;
    engine::Text* timeCounter = nullptr;
    engine::Text* trainigResult = nullptr;
    engine::Text* penaltyText = nullptr;
    engine::GameObject* command = nullptr;
    engine::GameObject* joystickPanel = nullptr;
    engine::GameObject* mapPanel = nullptr;
    engine::GameObject* helpPanel = nullptr;
    engine::GameObject* pausePanel = nullptr;
    engine::GameObject* penaltyPanel = nullptr;
    engine::GameObject* wait = nullptr;
    engine::GameObject* endMenu = nullptr;
    engine::GameObject* buttonPlay = nullptr;
    engine::GameObject* buttonReplay = nullptr;
    engine::GameObject* CanceledMatchText = nullptr;
    engine::GameObject* regattaResultsPanel = nullptr;
    engine::GameObject* AlertControv1 = nullptr;
    engine::GameObject* AlertControv2 = nullptr;
    engine::GameObject* AlertControv3 = nullptr;

    // State.
    bool play = true;
    bool pause = true;
    bool finish = false;
    bool raceStarted = false;
    float startTime = 0.0f;
    float actualTime = 0.0f;
    float restSeconds = 0.0f;
    int roundedRestSeconds = 0;
    int displayMinutes = 0;
    int displaySeconds = 0;
    bool isTraining = false;
    bool isSavingPath = false;
    bool windHelpDisplayed = false;
    bool flagAlertControvento = true;
    int flagAlertRealControvento = 0;
    int npcArrived = 0;
    float lcampo = 6.0f;
    float dirVento = 0.0f;
    engine::GameObject* opponentNetworkShip = nullptr;
    // The recorded track of a regatta: a sample about once a second of the race.
    std::vector<PathPointData> pathPoints;
    float lastDisplayTime = 0.0f;
    float prev = 0.0f;
    // Gates passed in course order so far.
    int gatesPassed = 0;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // User-interface entries.
    void Play();
    void ShowWindHelp();
    void RestartFromHelp();
    void TogglePauseRace(bool isOn);

    // Entries of the other race parts and of the online layer.
    void PauseRace();
    void UnPauseRace();
    void RestoreTimeScale();
    void PlayCount(int isSimoultaneous);
    void EnablePlay();
    void Go();
    void UpdateRace(engine::GameObject& obj);
    void FinishRace();
    void NotifyNPCArrived() { ++npcArrived; }
    // The player's boat at fault: the penalty panel shows and the boat is frozen, until
    // EndPenalty hides the panel and frees it.
    void Penalty();
    void EndPenalty();
    void CancelMatch();
    void SaveRegatta();
    void SaveTraining(int winnerId);

    // Backend event handlers.
    void OnRegattaStart();
    void OnRegattaEnded();
    void OnChallengeEnded();
    void OnTrainingEnded(bool won);

    // Gates count only while the race runs: from the start to the finish.
    bool racing() const { return raceStarted && !finish; }
    bool countdownStarted() const { return countdownStarted_; }
    // The gate to pass next, or -1.
    int nextGateIndex() const;
    bool timedOut() const { return actualTime >= static_cast<float>(maxSeconds); }
    // The wind strength waits for the remote wind of a real-time match.
    bool windTextWaits() const;
    // The recorded track as the saves send it (plain JSON; the backend client encrypts it).
    std::string TrackJson() const;

  private:
    void SetUpMode();
    void ReportResult();
    void UpdateAlerts();
    // Takes a track sample in the race's first frame, then whenever more than
    // savePathInterval has passed since the last one.
    void SamplePath(float now);
    void SaveRegattaTime(float time);
    engine::Routine Countdown();
    engine::Routine FinishSequence();

    WindManager* wind_ = nullptr;
    bool countdownStarted_ = false;
    int countdownSimultaneous_ = 0;  // how the countdown's regatta start tells it
    bool regattaStartAsked_ = false;
    bool finishStarted_ = false;
    // Computer boats that had arrived when the player finished.
    int npcArrivedAtFinish_ = 0;
    bool speedShown_ = false;
    // Game time of the latest track sample.
    float lastPathSample_ = 0.0f;
    engine::Event<void()>::Connection regattaStarted_, regattaEnded_, challengeEnded_;
    engine::Event<void(bool)>::Connection trainingEnded_;
};

}  // namespace race
