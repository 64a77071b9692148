#include "race/RaceControlManager.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "platform/camera/FollowCamera.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/ui/Text.h"
#include "race/CreateNPCS.h"
#include "race/PrecedenceCheck.h"
#include "race/RaceLink.h"
#include "race/ShipControl.h"
#include "race/TraceOpponentPath.h"
#include "race/WindManager.h"
#include "shared/Globals.h"
#include "shared/Lang.h"
#include "shared/MessageManager.h"
#include "shared/RaceTimeText.h"

namespace race {

namespace {

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

void ShowText(engine::Text* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}

void SetText(engine::Text* t, std::string value) {
    if (t) t->text = std::move(value);
}

}  // namespace

void RaceControlManager::Start() {
    SetUpMode();

    wind_ = game().FindObjectOfType<WindManager>();
    if (auto* messages = shared::MessageManager::Instance()) messages->hideWait();
    // The course length comes before the start screen shows: its texts are filled then.
    if (wind_) {
        dirVento = wind_->currentWindDirection;
        lcampo = (wind_->currentWindPower - 8.0f) * 7.0f / 27.0f + 3.0f;
        if (!windTextWaits()) SetText(textWind, fmt::format("{:.1f}", wind_->currentWindPower));
    }
    Show(mapPanel, true);
    pathPoints.clear();
    game().clock().SetTimeScale(defaultTimeScale);
    Show(command, false);
    Show(joystickPanel, false);

    for (std::size_t i = 0; i < elements.size(); ++i) {
        elements[i].is_next = i == 0 ? 1 : 0;
        Show(elements[i].blink, i == 0);
    }
}

void RaceControlManager::SetUpMode() {
    RaceBackendLink* backend = RaceLinks::Backend();
    RaceOnlineLink* online = RaceLinks::Online();
    auto* globals = shared::Globals::Instance();

    if (!backend) {
        isSavingPath = false;
        isTraining = true;
    } else {
        isTraining = globals ? globals->isTraining : true;
        if (online) online->closeChat();
        if (!isTraining) {
            isSavingPath = true;
            if (online && online->inSimoultaneousMatch()) {
                // The ghost replay belongs to the deferred regatta only.
                if (auto* ghost = game().FindObjectOfType<TraceOpponentPath>(true)) {
                    ghost->SetEnabled(false);
                }
                online->SetOfflineShip(shipControl ? &shipControl->gameObject() : nullptr);
                online->EnterMatchRoom();
                if (precedenceCheck) precedenceCheck->SetEnabled(true);
                Show(buttonPlay, false);
            } else if (precedenceCheck) {
                precedenceCheck->deferredMode = true;
                precedenceCheck->SetEnabled(true);
            }
            regattaStarted_ = backend->OnRegattaStarted.Connect([this] { OnRegattaStart(); });
            regattaEnded_ = backend->OnRegattaEnded.Connect([this] { OnRegattaEnded(); });
            challengeEnded_ = backend->OnChallengeEnded.Connect([this] { OnChallengeEnded(); });
            return;
        }
        trainingEnded_ =
            backend->OnTrainingEnded.Connect([this](bool won) { OnTrainingEnded(won); });
        if (globals && globals->logged) backend->createTraining();
        isTraining = true;
        isSavingPath = false;
    }

    if (globals) {
        globals->currentChallenge.reset();
        globals->currentRegatta.reset();
    }
    if (precedenceCheck) precedenceCheck->SetEnabled(true);
    if (auto* npcs = game().FindObjectOfType<CreateNPCS>()) npcs->CreateNPC(npcNumber);
}

void RaceControlManager::Penalty() {
    Show(penaltyPanel, true);
    if (shipControl) shipControl->Freeze();
}

void RaceControlManager::EndPenalty() {
    Show(penaltyPanel, false);
    if (shipControl) shipControl->UnFreeze();
}

void RaceControlManager::OnDestroy() {
    if (!RaceLinks::Backend()) return;
    auto* globals = shared::Globals::Instance();
    if (globals && globals->isTraining) {
        trainingEnded_.Disconnect();
    } else {
        regattaStarted_.Disconnect();
        regattaEnded_.Disconnect();
        challengeEnded_.Disconnect();
        if (globals) {
            globals->currentRegatta.reset();
            globals->currentChallenge.reset();
        }
    }
    if (auto* online = RaceLinks::Online()) online->EndMatch();
}

bool RaceControlManager::windTextWaits() const {
    // Only a real-time match has a remote wind to wait for; a ghost's wind is replayed here.
    return wind_ && wind_->isControlled && !wind_->controllingStarted &&
           RaceLinks::InSimoultaneousMatch();
}

int RaceControlManager::nextGateIndex() const {
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].is_next == 1) return static_cast<int>(i);
    }
    return -1;
}

void RaceControlManager::Play() {
    if (isTraining && !windHelpDisplayed) {
        ShowWindHelp();
        return;
    }
    Show(helpPanel, false);
    auto* globals = shared::Globals::Instance();
    if (globals && globals->instantRegattaOpponentId != 0) {
        if (auto* online = RaceLinks::Online()) {
            online->SendStartCountDown(globals->instantRegattaOpponentId);
        }
    }
    PlayCount(0);
}

void RaceControlManager::PlayCount(int isSimoultaneous) {
    // A second Play press, or the opponent's countdown message arriving after our own,
    // must not run a second countdown over the first.
    if (countdownStarted_) {
        // Both players pressed Play at once: each game counts down as the one that pressed,
        // and the backend, told of no player who did not press, would take the race for a
        // deferred one and ignore the first finisher's claim. Both games settle the crossing
        // alike: the challenged player's press counts, and the challenger's game starts the
        // regatta as the one that was told.
        auto* globals = shared::Globals::Instance();
        if (isSimoultaneous == 1 && !regattaStartAsked_ && globals && !globals->isChallenged) {
            countdownSimultaneous_ = 1;
        }
        return;
    }
    countdownStarted_ = true;
    countdownSimultaneous_ = isSimoultaneous;
    StartCoroutine(Countdown());
}

engine::Routine RaceControlManager::Countdown() {
    Show(joystickPanel, true);
    if (shipControl) shipControl->SetEnabled(true);
    game().clock().SetTimeScale(defaultTimeScale);
    Show(command, true);
    Show(mapPanel, false);
    play = false;
    engine::Debug::Log("n is now: 0");
    co_await engine::WaitForSeconds(0.1f);

    engine::Debug::Log("n is now: 1");
    Show(wait, true);
    ShowText(timeCounter, true);
    SetText(timeCounter, "3");
    co_await engine::WaitForSeconds(1.0f);

    engine::Debug::Log("n is now: 2");
    SetText(timeCounter, "2");
    co_await engine::WaitForSeconds(1.0f);

    engine::Debug::Log("n is now: 3");
    SetText(timeCounter, "1");
    co_await engine::WaitForSeconds(1.0f);

    engine::Debug::Log("n is now: 4");
    SetText(timeCounter, "GO !");
    Show(wait, false);
    co_await engine::WaitForSeconds(0.3f);

    engine::Debug::Log("n is now: 5");
    ShowText(timeCounter, false);
    auto* globals = shared::Globals::Instance();
    RaceBackendLink* backend = RaceLinks::Backend();
    if (globals && globals->currentRegatta && globals->currentRegatta->id != 0 && backend) {
        regattaStartAsked_ = true;
        backend->startRegatta(globals->currentRegatta->id, countdownSimultaneous_);
    } else {
        Go();
    }
}

void RaceControlManager::EnablePlay() {
    Show(buttonPlay, true);
}

void RaceControlManager::Go() {
    if (isTraining) Show(pausePanel, true);
    if (wind_) wind_->StartRace();
    pause = false;
    startTime = game().clock().time();
    raceStarted = true;
    if (RaceLinks::InSimoultaneousMatch()) RaceLinks::Online()->StartStreaming();
}

void RaceControlManager::OnRegattaStart() {
    engine::Debug::Log("go!");
    Go();
}

void RaceControlManager::Update() {
    if (finish) return;
    // The phone's Back key ends the application there; this platform has no such key.
    const float now = game().clock().time();
    if (raceStarted && !pause) {
        actualTime = now - startTime;
        if (shipControl) shipControl->enableSailsPhysic();
        restSeconds = static_cast<float>(maxSeconds) - actualTime;
        roundedRestSeconds = engine::Mathf::CeilToInt(restSeconds);
        displayMinutes = roundedRestSeconds / 60;
        displaySeconds = roundedRestSeconds % 60;
        SetText(textTime, fmt::format("{:02}:{:02}", displayMinutes, displaySeconds));
        if (isSavingPath) SamplePath(now);
        if (restSeconds <= 0.0f) FinishRace();
        if (isTraining && !flagAlertControvento) {
            const int level = shipControl ? shipControl->supportFileggio : 0;
            flagAlertRealControvento = level > 0 ? level : 0;
        }
    }
    if (wind_ && !windTextWaits()) {
        SetText(textWind, std::to_string(engine::Mathf::RoundToInt(wind_->currentWindPower)));
    }
}

void RaceControlManager::LateUpdate() {
    const float now = game().clock().time();
    if (shipControl && (!speedShown_ || now - lastDisplayTime > 0.1f)) {
        prev = shipControl->speed;
        lastDisplayTime = now;
        speedShown_ = true;
    }
    SetText(textSpeed, fmt::format("{:.1f}", prev));
    UpdateAlerts();
}

void RaceControlManager::UpdateAlerts() {
    if (finish) return;
    const int level = (!play && isTraining) ? flagAlertRealControvento : 0;
    Show(AlertControv1, level == 1);
    Show(AlertControv2, level == 2);
    Show(AlertControv3, level >= 3);
}

void RaceControlManager::UpdateRace(engine::GameObject& obj) {
    // Before the start (countdown, or a regatta waiting for the backend) and after the
    // finish a gate passed does not count.
    if (!racing()) return;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        RaceClass& gate = elements[i];
        if (!gate.element || gate.element->name() != obj.name()) continue;
        if (gate.is_next != 1) {
            if (auto* messages = shared::MessageManager::Instance()) {
                messages->showMessage(
                    shared::Lang::Translate(shared::Lang::words::missedStepsError));
            }
            engine::Debug::Log("Sbagliato! hai saltato degli step");
            continue;
        }
        ++gatesPassed;
        if (i + 1 == elements.size()) {
            FinishRace();
            continue;
        }
        RaceClass& next = elements[i + 1];
        engine::Debug::Log("Bravo! hai raggiunto lo step NAME: " + gate.element->name() +
                           "! Adesso vai al prossimo " +
                           (next.element ? next.element->name() : std::string()));
        gate.is_next = 0;
        next.is_next = 1;
        Show(next.blink, true);
    }
}

void RaceControlManager::PauseRace() {
    // Once the finish has begun a pause would stall its sequence for good, and nothing could
    // resume it: the end menu and the result would never come. It ends paused anyway.
    if (finish) return;
    pause = true;
    game().clock().SetTimeScale(0.0f);
    Show(command, false);
    Show(joystickPanel, false);
    engine::Debug::Log("pause = true");
}

void RaceControlManager::UnPauseRace() {
    game().clock().SetTimeScale(defaultTimeScale);
    Show(command, true);
    Show(joystickPanel, true);
    pause = false;
    flagAlertControvento = false;
    engine::Debug::Log("pause = false");
}

void RaceControlManager::TogglePauseRace(bool isOn) {
    if (finish || !(startTime > 0.0f)) return;
    if (isOn) {
        PauseRace();
    } else {
        UnPauseRace();
    }
}

void RaceControlManager::ShowWindHelp() {
    if (raceStarted && !finish) PauseRace();
    Show(mapPanel, false);
    Show(helpPanel, true);
    Show(pausePanel, false);
    Show(joystickPanel, false);
    windHelpDisplayed = true;
}

void RaceControlManager::RestartFromHelp() {
    Show(helpPanel, false);
    if (isTraining) Show(pausePanel, true);
    Show(joystickPanel, true);
    // The alerts follow the boat from here on: a luffing warning shown before the boat has
    // ever luffed, and kept all race, would tell the player something false.
    flagAlertRealControvento = 0;
    flagAlertControvento = false;
    if (raceStarted && !finish) UnPauseRace();
}

void RaceControlManager::RestoreTimeScale() {
    game().clock().SetTimeScale(defaultTimeScale);
}

void RaceControlManager::FinishRace() {
    // The last gate and the clock can both end the race in one frame; it ends once.
    if (finishStarted_) return;
    finishStarted_ = true;
    // Boats that arrive during the finish sequence came in after the player.
    npcArrivedAtFinish_ = npcArrived;
    engine::Debug::Log("GIOCO FINITO");
    finish = true;
    StartCoroutine(FinishSequence());
}

engine::Routine RaceControlManager::FinishSequence() {
    Show(joystickPanel, false);
    co_await engine::WaitForSeconds(0.3f);
    if (followCamera) followCamera->SetEnabled(false);
    co_await engine::WaitForSeconds(1.0f);
    if (audioFinish) audioFinish->SetEnabled(true);
    co_await engine::WaitForSeconds(1.0f);
    if (shipControl) shipControl->SetEnabled(false);
    game().clock().SetTimeScale(0.0f);
    Show(command, false);
    if (audioFinish) audioFinish->SetEnabled(false);
    Show(endMenu, true);
    Show(pausePanel, false);
    if (RaceLinks::Backend()) ReportResult();
}

void RaceControlManager::ReportResult() {
    auto* globals = shared::Globals::Instance();
    if (!globals) return;
    const bool out = timedOut();
    if (globals->currentRegatta) {
        const auto& regatta = *globals->currentRegatta;
        if (regatta.id == 0) {
            Show(buttonReplay, true);
            return;
        }
        Show(buttonReplay, false);
        if (!out) {
            SaveRegatta();
            return;
        }
        // A time-out goes in as the limit itself, not a few ulps past it.
        const auto limit = static_cast<float>(maxSeconds);
        if (RaceOnlineLink* online = RaceLinks::Online();
            online && online->inSimoultaneousMatch()) {
            // A time at the limit is a time-out too: a timed-out clock stops a few ulps past
            // the limit, which rounds back to it when sent.
            if (online->otherRetired() || !online->otherConcluded() ||
                online->otherTime() >= limit) {
                CancelMatch();
            } else {
                SaveRegattaTime(limit);
            }
            return;
        }
        if (globals->isChallenged) {
            SaveRegattaTime(limit);
            return;
        }
        // The challenger ran out of time. After a first racer who did too, the regatta is
        // void; after one who finished, the time-out is saved, so the backend gives the
        // regatta to the first racer and the challenge goes on.
        const auto firstTime = shared::ReadBackendSeconds(regatta.challenged_time);
        if (!firstTime) {
            engine::Debug::LogWarning("The first racer's time is unreadable: no result reported.");
        } else if (*firstTime >= limit) {
            CancelMatch();
        } else {
            SaveRegattaTime(limit);
        }
        return;
    }
    Show(buttonReplay, true);
    if (globals->currentTraining.id != 0) {
        const int winnerId = (out || npcArrivedAtFinish_ != 0) ? 0 : globals->userData.user.id;
        SaveTraining(winnerId);
    }
}

void RaceControlManager::SamplePath(float now) {
    // The race's first frame always takes one (t 0), however early in the game it comes.
    const bool due = pathPoints.empty() || now - lastPathSample_ > savePathInterval;
    if (!due || !shipControl) return;
    const engine::Transform& boat = shipControl->transform();
    const engine::Vec3 point = (pointBoat ? *pointBoat : boat).position();
    const engine::Quat hull =
        (shipControl->boatRotation ? *shipControl->boatRotation : boat).rotation();
    const float boom = shipControl->AstaVela ? shipControl->AstaVela->localEulerAngles().y : 0.0f;
    pathPoints.push_back(PathPointData::Pack(actualTime, point, hull, boom,
                                             wind_ ? wind_->currentWindDirection : 0.0f,
                                             wind_ ? wind_->currentWindPower : 0.0f));
    lastPathSample_ = now;
}

std::string RaceControlManager::TrackJson() const {
    return PathData{pathPoints}.ToJson();
}

void RaceControlManager::SaveRegatta() {
    SaveRegattaTime(actualTime);
}

void RaceControlManager::SaveRegattaTime(float time) {
    auto* globals = shared::Globals::Instance();
    auto* backend = RaceLinks::Backend();
    if (!globals || !backend || !globals->currentRegatta) return;
    backend->saveRegatta(globals->currentRegatta->id, time, TrackJson());
}

void RaceControlManager::SaveTraining(int winnerId) {
    auto* globals = shared::Globals::Instance();
    auto* backend = RaceLinks::Backend();
    if (!globals || !backend) return;
    backend->saveTraining(globals->currentTraining.id, actualTime, TrackJson(), winnerId);
}

void RaceControlManager::CancelMatch() {
    Show(CanceledMatchText, true);
}

void RaceControlManager::OnRegattaEnded() {
    Show(regattaResultsPanel, true);
}

void RaceControlManager::OnChallengeEnded() {
    Show(regattaResultsPanel, true);
}

void RaceControlManager::OnTrainingEnded(bool won) {
    SetText(trainigResult, shared::Lang::Translate(won ? shared::Lang::words::youWonRegatta
                                                       : shared::Lang::words::youLostRegatta));
}

}  // namespace race
