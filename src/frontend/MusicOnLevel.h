#pragma once

#include <memory>
#include <string>

#include "platform/engine/core/Component.h"

namespace engine {
class AudioMixerSnapshot;
class AudioSource;
class GameObject;
}  // namespace engine

namespace frontend {

// The template's music for a level: the base track chosen by the level's build index, three
// tracks kept in step, and the mixer moved between its snapshots as the game changes mood.
class MusicOnLevel : public engine::Component {
  public:
    engine::AudioSource* baseSteam = nullptr;
    engine::AudioSource* speedSteam = nullptr;
    engine::AudioSource* owlSteam = nullptr;
    engine::AudioSource* bossSteam = nullptr;
    engine::AudioSource* dazzleSteam = nullptr;
    engine::AudioSource* dieSound = nullptr;
    engine::AudioSource* menuSound = nullptr;
    engine::AudioSource* AlarmSound = nullptr;
    engine::AudioSource* BossAlarmSound = nullptr;
    engine::AudioSource* owlFly = nullptr;
    engine::AudioSource* winSound = nullptr;
    engine::AudioSource* missionCompleteSound = nullptr;

    std::string baseClipOdd, baseClipEven, owlSteamClip, baseClipOdd2, baseClipEven2, bossClip;
    engine::GameObject* music = nullptr;

    std::shared_ptr<engine::AudioMixerSnapshot> baseSnap, dazzleSnap, owlSnap, bossSnap, muted;

    void Start() override;

    void stopMenuSound();
    void startTracks();
    void syncMusic(int timeSamples);
    int TimeSamples() const;
    void playMinimal();
    void playDazzle();
    void playOwl();
    void playBoss();
    void playWin();
    void playMissionComplete();
    void playSpeedSteam(bool play);
    void playDieMusic();
    void playAlarm();
    void playBossAlarm();

    // The base track's clip for a scene's build index.
    std::string BaseClipFor(int buildIndex) const;
};

}  // namespace frontend
