/*
 * Plays a level's music and effects through separate audio sources and moves the mixer between
 * snapshots to change what is heard. Start assigns the boss and base clips, so it has to run
 * before startTracks plays them. The play methods then start a source, a snapshot transition or
 * both. Sources and snapshots that are not set are skipped.
 */
#include "frontend/MusicOnLevel.h"

#include "frontend/StartMusicScript.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/media/AudioMixer.h"
#include "platform/engine/media/AudioSource.h"

namespace frontend {

namespace {

void Play(engine::AudioSource* s) {
    if (s) s->Play();
}

void Transition(const std::shared_ptr<engine::AudioMixerSnapshot>& snap, float seconds) {
    if (snap) snap->TransitionTo(seconds);
}

}  // namespace

// Levels 1 and 2 have clips of their own, and the others alternate: 3 and 5 get baseClipOdd2, 0
// and 4 get baseClipEven2.
std::string MusicOnLevel::BaseClipFor(int buildIndex) const {
    if (buildIndex == 1) return baseClipEven;
    if (buildIndex == 2) return baseClipOdd;
    return buildIndex % 2 != 0 ? baseClipOdd2 : baseClipEven2;
}

void MusicOnLevel::Start() {
    if (bossSteam) bossSteam->clip = bossClip;
    if (baseSteam) baseSteam->clip = BaseClipFor(game().sceneManager().activeSceneBuildIndex());
}

void MusicOnLevel::stopMenuSound() {
    if (auto* player = game().FindObjectOfType<StartMusicScript>())
        game().Destroy(player->gameObject());
}

// Starts the three tracks together, so that a later snapshot change can bring one forward without
// starting it.
void MusicOnLevel::startTracks() {
    Play(baseSteam);
    Play(owlSteam);
    Play(bossSteam);
}

// Puts the three tracks at the same position, counted in samples; TimeSamples reads the base
// track's position in that unit.
void MusicOnLevel::syncMusic(int timeSamples) {
    for (engine::AudioSource* s : {baseSteam, owlSteam, bossSteam}) {
        if (s) s->SetTimeSamples(timeSamples);
    }
}

int MusicOnLevel::TimeSamples() const {
    return baseSteam ? baseSteam->timeSamples() : 0;
}

void MusicOnLevel::playMinimal() {
    Transition(baseSnap, 0.0f);
}

void MusicOnLevel::playDazzle() {
    Play(dazzleSteam);
    Transition(muted, 0.1f);
}

void MusicOnLevel::playOwl() {
    Play(owlFly);
    Transition(owlSnap, 0.5f);
}

// Only the mixer moves here, because startTracks already started the boss track.
void MusicOnLevel::playBoss() {
    Transition(bossSnap, 0.1f);
}

void MusicOnLevel::playWin() {
    // Zero seconds makes the switch immediate, whereas playDazzle and playOwl fade over 0.1 and
    // 0.5 seconds.
    Transition(muted, 0.0f);
    Play(winSound);
}

void MusicOnLevel::playMissionComplete() {
    Transition(muted, 0.0f);
    Play(missionCompleteSound);
}

void MusicOnLevel::playSpeedSteam(bool) {
    Play(speedSteam);
    Transition(muted, 0.1f);
}

void MusicOnLevel::playDieMusic() {
    Transition(muted, 0.0f);
    Play(dieSound);
}

void MusicOnLevel::playAlarm() {
    Play(AlarmSound);
}

void MusicOnLevel::playBossAlarm() {
    Play(BossAlarmSound);
}

}  // namespace frontend
