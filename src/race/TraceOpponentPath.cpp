#include "race/TraceOpponentPath.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/core/Game.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/media/Cloth.h"
#include "race/GhostBoat.h"
#include "race/PathMarkerProps.h"
#include "race/RaceControlManager.h"
#include "race/RaceLink.h"
#include "race/ShipControl.h"
#include "race/SpumeManager.h"
#include "race/WindManager.h"
#include "shared/CryptoHelper.h"
#include "shared/Globals.h"

namespace race {

using engine::Mathf;
using engine::Quat;
using engine::Quaternion;
using engine::Vec3;

namespace {

// The yaw of a hull's rotation, as a rotation about the vertical axis only; the fallback when
// the hull points straight up or down.
Quat Heading(const Quat& hull, const Quat& fallback) {
    const Vec3 f = hull * engine::Vector3::forward;
    if (f.x * f.x + f.z * f.z < 1e-8f) return fallback;
    return Quaternion::Euler(0.0f, std::atan2(f.x, f.z) * Mathf::Rad2Deg, 0.0f);
}

void Warn(const std::string& why) {
    engine::Debug::LogWarning("TraceOpponentPath: " + why +
                              "; the race goes on without the opponent's ghost.");
}

}  // namespace

void TraceOpponentPath::Start() {
    started_ = true;
    Subscribe();
}

void TraceOpponentPath::OnEnable() {
    // Enabled again after a disable: listen again (the first time, Start does it).
    if (started_) Subscribe();
}

void TraceOpponentPath::OnDisable() {
    regattaStarted_.Disconnect();
    ReleaseWind();
}

void TraceOpponentPath::OnDestroy() {
    regattaStarted_.Disconnect();
    ghostGone_.Disconnect();
    ReleaseWind();
}

void TraceOpponentPath::ReleaseWind() {
    // The schedule writes the wind again. By handle: at a scene's end the wind may be gone.
    if (auto* wind = game().Resolve<WindManager>(windHandle_)) wind->replayingWind = false;
}

void TraceOpponentPath::Subscribe() {
    if (regattaStarted_.connected()) return;
    if (auto* backend = RaceLinks::Backend()) {
        regattaStarted_ = backend->OnRegattaStarted.Connect([this] { StartReplay(); });
    }
}

void TraceOpponentPath::StartReplay() {
    // One replay a scene: a second start of the same regatta leaves the first in place.
    if (loaded()) return;
    auto* globals = shared::Globals::Instance();
    if (!globals || !globals->currentRegatta) return;
    const std::string& track = globals->currentRegatta->challenged_path;
    if (track.empty()) return;  // the first racer races alone
    LoadTrack(track);
}

bool TraceOpponentPath::LoadTrack(std::string_view encryptedTrack) {
    auto plain = shared::CryptoHelper::Decrypt(encryptedTrack);
    if (!plain) {
        Warn("the opponent's track does not decrypt (" + plain.error() + ")");
        return false;
    }
    auto track = PathData::FromJson(plain.value());
    if (!track) {
        Warn("the opponent's track is not a recorded track (" + track.error() + ")");
        return false;
    }
    if (track->pathPoints.empty()) {
        Warn("the opponent's track holds no sample");
        return false;
    }

    samples = std::move(track.value().pathPoints);
    interval_ = pointsInterval > 0 ? pointsInterval : 1;
    auto* control = game().FindObjectOfType<RaceControlManager>(true);
    ShipControl* ship = control && control->shipControl
                            ? control->shipControl
                            : game().FindObjectOfType<ShipControl>(true);
    shipY = ship ? ship->transform().position().y : 0.0f;
    wind_ = game().FindObjectOfType<WindManager>(true);
    windHandle_ = wind_ ? wind_->handle() : engine::Handle{};

    markers.clear();
    for (std::size_t k = 0; k < samples.size(); k += static_cast<std::size_t>(interval_)) {
        const PathPointData& sample = samples[k];
        auto& marker = game().Instantiate(markerTemplate, sample.Position(shipY), sample.Rotation(),
                                          &transform(), "PathMarker");
        marker.AddComponent<PathMarkerProps>().pathPointData = sample;
        marker.SetActive(false);
        markers.push_back(&marker);
    }
    pathIndex = 0;
    following_ = false;

    CreateGhost();
    startTime = game().clock().time();
    if (control) control->opponentNetworkShip = opponentShip;
    engine::Debug::Log("TraceOpponentPath: replaying " + std::to_string(samples.size()) +
                       " samples of the opponent's track");
    return true;
}

void TraceOpponentPath::CreateGhost() {
    const PathPointData& first = samples.front();
    // Placed on the track's start, so it is never judged where the template happens to lie.
    auto& ghost =
        game().Instantiate(ghostTemplate, first.Position(shipY),
                           Heading(first.Rotation(), Quaternion::Identity()), nullptr, "Ghost");
    opponentShip = &ghost;
    opponentBoatRotation = ghost.transform().Find(kHullName);
    opponentPole = opponentBoatRotation ? opponentBoatRotation->Find(kBoomName) : nullptr;
    if (!opponentBoatRotation || !opponentPole) {
        engine::Debug::LogWarning(
            "TraceOpponentPath: the ghost has no \"BoatRotation\" with an "
            "\"Asse\"; only its position follows the track");
    }
    spumeManager = ghost.GetComponentInChildren<SpumeManager>(true);
    sailCloths = ghost.GetComponentsInChildren<engine::Cloth>(true);
    for (auto* cloth : sailCloths) cloth->SetEnabled(false);
    ghostGone_ = ghost.AddComponent<GhostBoat>().OnDestroyed.Connect([this] { ForgetGhost(); });
}

void TraceOpponentPath::ForgetGhost() {
    // The track and the wind keep playing; only the boat is gone.
    opponentShip = nullptr;
    opponentBoatRotation = nullptr;
    opponentPole = nullptr;
    spumeManager = nullptr;
    sailCloths.clear();
}

const PathPointData& TraceOpponentPath::MarkerSample(int index) const {
    return samples[static_cast<std::size_t>(index) * static_cast<std::size_t>(interval_)];
}

void TraceOpponentPath::ReachMarker(int index) {
    if (auto* marker = markers[static_cast<std::size_t>(index)]) marker->SetActive(true);
    const int last = static_cast<int>(markers.size()) - 1;
    const PathPointData& current = MarkerSample(index);
    const PathPointData& next = MarkerSample(index < last ? index + 1 : last);
    currentPosition = current.Position(shipY);
    currentRotation = current.Rotation();
    currentPoleRotation = current.BoomRotation();
    currentWindDirection = static_cast<float>(current.d);
    currentWindPower = current.WindPower();
    nextPosition = next.Position(shipY);
    nextRotation = next.Rotation();
    nextPoleRotation = next.BoomRotation();
    nextWindDirection = static_cast<float>(next.d);
    nextWindPower = next.WindPower();
    pathIndex = index + 1;
    following_ = true;
}

void TraceOpponentPath::Follow(const Quat& hull) {
    if (!opponentShip) return;
    auto& root = opponentShip->transform();
    // The boat object turns with the hull's heading, so its wind side (and so right of way)
    // follows the recorded course; the hull itself takes the recorded heel and pitch.
    root.SetRotation(Heading(hull, root.rotation()));
    if (opponentBoatRotation) opponentBoatRotation->SetRotation(hull);
}

void TraceOpponentPath::Update() {
    if (!loaded()) return;
    const float e = game().clock().time() - startTime;

    if (!sailCloths.empty() && !sailCloths.front()->enabled() && e > 1.0f) {
        for (auto* cloth : sailCloths) cloth->SetEnabled(true);
    }
    if (pathIndex >= static_cast<int>(markers.size())) {
        ReleaseWind();  // resting at the end
        return;
    }
    // Every marker whose time has passed is reached, several in a long frame.
    while (pathIndex < static_cast<int>(markers.size()) &&
           e > static_cast<float>(MarkerSample(pathIndex).t)) {
        ReachMarker(pathIndex);
    }

    if (following_) {
        // The fraction runs between the two samples' own times, so the ghost and its wind
        // neither snap back at a whole second nor across a second the recorder skipped.
        const int last = static_cast<int>(markers.size()) - 1;
        const float from = static_cast<float>(MarkerSample(pathIndex - 1).t);
        const float to = static_cast<float>(MarkerSample(std::min(pathIndex, last)).t);
        frac = to > from ? Mathf::Clamp01((e - from) / (to - from)) : 1.0f;
        const float f = frac;
        if (opponentShip) {
            opponentShip->transform().SetPosition(currentPosition +
                                                  (nextPosition - currentPosition) * f);
            Follow(Quaternion::Slerp(currentRotation, nextRotation, f));
            if (opponentPole) {
                opponentPole->localRotation =
                    Quaternion::Slerp(currentPoleRotation, nextPoleRotation, f);
            }
        }
        if (wind_) {
            wind_->replayingWind = true;
            wind_->currentWindDirection =
                currentWindDirection +
                Mathf::DeltaAngle(currentWindDirection, nextWindDirection) * f;
            wind_->currentWindPower = currentWindPower + (nextWindPower - currentWindPower) * f;
        }
    }
    if (spumeManager) {
        spumeManager->speed = engine::Vector3::Distance(currentPosition, nextPosition) /
                              static_cast<float>(interval_);
    }
}

}  // namespace race
