/*
 * Runs a networked boat at either end of the link. On start the boat takes one of two roles: the
 * local one is hooked into the race controller, camera and minimap and writes its pose to the
 * stream, while the opponent's becomes a replica without physics. Reading a record only stores
 * target values, and Update then moves the replica towards them, so it keeps moving between
 * records. Nothing is written, read or followed until streaming is set, and OnDestroy takes the
 * boat out of the controller again.
 */
#include "online/NetworkPlayerBoat.h"

#include <cmath>

#include "online/ChatAgent.h"
#include "online/Compression.h"
#include "online/NetworkManager.h"
#include "platform/camera/FollowCamera.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/media/Cloth.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/RealtimeService.h"
#include "platform/realtime/Stream.h"
#include "race/DrawPath.h"
#include "race/RaceControlManager.h"
#include "race/ShipControl.h"
#include "race/SpumeManager.h"
#include "race/WindManager.h"
#include "shared/Globals.h"

namespace online {

namespace {

// Brings each angle into the range from 0 to 360, which the packing bounds of -360 to 360 cover.
// fmod keeps the sign of its input, so a negative remainder needs a full turn added: 725 gives 5,
// while -390 gives -30 and then 330.
engine::Vec3 Wrapped360(engine::Vec3 e) {
    auto wrap = [](float a) {
        float r = std::fmod(a, 360.0f);
        return r < 0.0f ? r + 360.0f : r;
    };
    return {wrap(e.x), wrap(e.y), wrap(e.z)};
}

}  // namespace

void NetworkPlayerBoat::Start() {
    started_ = true;
    raceControlManager = game().FindObjectOfType<race::RaceControlManager>(true);
    windManager = game().FindObjectOfType<race::WindManager>(true);
    auto* globals = shared::Globals::Instance();
    isChallenged = globals && globals->isChallenged;
    auto* view = GetComponent<realtime::NetworkView>();
    mine_ = view && view->isMine();
    // The targets begin at the spawn pose, so a replica already streaming holds still until its
    // first record arrives instead of sliding towards the origin.
    correctPlayerPos = transform().position();
    correctPlayerRot = transform().rotation();
    if (sailPole) currentPoleRotation = sailPole->transform().localRotation;
    if (mine_) {
        StartOwn();
    } else {
        StartOpponent();
    }
}

void NetworkPlayerBoat::StartOwn() {
    auto* globals = shared::Globals::Instance();
    if (auto* marker = GetComponent<minimap::MinimapMarker>()) marker->SetEnabled(false);
    if (globals) gameObject().SetName(globals->userData.user.name);
    if (auto* map = game().FindObjectOfType<minimap::Minimap>(true)) map->center = &transform();
    if (auto* trail = GetComponent<race::DrawPath>()) {
        engine::GameObject* markers = game().Find("PlayerMarkers");
        trail->playerMarkers = markers ? &markers->transform() : nullptr;
    }
    ship_ = GetComponent<race::ShipControl>();
    if (raceControlManager) {
        // OnStreamWrite finds the boat through the controller, so this assignment also decides
        // whose boom angle is sent.
        if (ship_) raceControlManager->shipControl = ship_;
        if (raceControlManager->followCamera && objectToFollow) {
            raceControlManager->followCamera->target = &objectToFollow->transform();
        }
    }
    // The second game to arrive tells both to show Play (its own by the chat's copy).
    auto& client = game().Service<realtime::RealtimeService>().client();
    if (client.playerCount() == 2 && globals && globals->instantRegattaOpponentId != 0) {
        if (auto* agent = ChatAgent::Instance()) {
            agent->SendSystemMessage(msgType::enablePlayButton, globals->instantRegattaOpponentId,
                                     "");
        }
    }
}

void NetworkPlayerBoat::StartOpponent() {
    if (auto* marker = GetComponent<minimap::MinimapMarker>()) marker->SetEnabled(true);
    if (auto* trail = GetComponent<race::DrawPath>()) {
        engine::GameObject* markers = game().Find("OpponentInstantMarkers");
        trail->playerMarkers = markers ? &markers->transform() : nullptr;
    }
    // The replica's transform is set directly from received poses, so contacts and forces on this
    // side must not push it away from what the other game reports.
    for (auto* c : gameObject().GetComponentsInChildren<engine::Collider>(true)) {
        c->SetEnabled(false);
    }
    if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    if (auto* view = GetComponent<realtime::NetworkView>()) {
        gameObject().SetName(view->owner().nickName);
    }
    if (auto* ship = GetComponent<race::ShipControl>()) ship->SetEnabled(false);
    for (auto* cloth : gameObject().GetComponentsInChildren<engine::Cloth>(true)) {
        cloth->SetEnabled(true);
    }
    auto* network = NetworkManager::Instance();
    // The flag is read once, so it has to be set before this boat starts. Each sail changes only
    // if both its renderer and its carbon material are assigned.
    if (network && network->opponentCarbonSails) {
        if (vela && carbonVela) vela->SetSharedMaterial(carbonVela);
        if (fiocco && carbonFiocco) fiocco->SetSharedMaterial(carbonFiocco);
    }
    if (raceControlManager) raceControlManager->opponentNetworkShip = &gameObject();
}

race::ShipControl* NetworkPlayerBoat::ownShip() const {
    return raceControlManager ? raceControlManager->shipControl : nullptr;
}

// Writes either nothing or a whole record, in the order in which OnStreamRead takes the values; a
// change to one side needs the same change in the other.
void NetworkPlayerBoat::OnStreamWrite(realtime::Stream& stream) {
    if (!streaming || !mine_) return;
    race::ShipControl* ship = ownShip();
    // The boat model is switched off from the end of the own finish on.
    if (!ship || !ship->enabled()) return;
    stream.WriteFloat(Compression::PackVector3(transform().position(), minPos, maxPos));
    stream.WriteFloat(
        Compression::PackVector3(Wrapped360(transform().eulerAngles()), minAngle, maxAngle));
    const float boom = ship->AstaVela ? ship->AstaVela->localEulerAngles().y : 0.0f;
    stream.WriteInt(engine::Mathf::RoundToInt(boom));
    stream.WriteFloat(spumeManager ? spumeManager->speed : 0.0f);
    // A writer that does not rule the wind still sends two zeros, which keeps the record's length
    // constant. Strength travels in tenths: 7.26 becomes 72.6 and is sent as 73.
    const bool windOwner = isChallenged && windManager;
    stream.WriteInt(windOwner ? engine::Mathf::RoundToInt(windManager->currentWindDirection) : 0);
    stream.WriteInt(windOwner ? engine::Mathf::RoundToInt(windManager->currentWindPower * 10.0f)
                              : 0);
}

// Takes the pose into locals and checks the stream before storing any of it, so a failed read
// leaves the previous targets in place.
void NetworkPlayerBoat::OnStreamRead(realtime::Stream& stream) {
    if (!streaming || mine_) return;
    const float position = stream.ReadFloat();
    const float angles = stream.ReadFloat();
    const int boom = stream.ReadInt();
    const float spray = stream.ReadFloat();
    if (stream.failed()) return;  // not a record of this template: nothing of it is used
    correctPlayerPos = Compression::UnpackVector3(position, minPos, maxPos);
    correctPlayerRot =
        engine::Quaternion::Euler(Compression::UnpackVector3(angles, minAngle, maxAngle));
    currentPoleRotation =
        engine::Quaternion::AngleAxis(static_cast<float>(boom), engine::Vector3::up);
    if (spumeManager && std::isfinite(spray)) spumeManager->speed = spray;
    if (isChallenged) {
        // The challenged player's wind rules both games: the other's values are dropped.
        stream.ReadInt();
        stream.ReadInt();
    } else if (windManager) {
        windManager->controllingStarted = true;
    }
}

void NetworkPlayerBoat::Update() {
    if (mine_ || !streaming) return;
    FollowReceived(game().clock().deltaTime());
}

// Covers a fraction of the remaining gap equal to dt: at 0.02 seconds, a replica 10 units behind
// moves 0.2 units, and it slows as it closes in. The clamp makes a frame longer than one second
// land on the target, not past it.
void NetworkPlayerBoat::FollowReceived(float dt) {
    const float t = engine::Mathf::Clamp01(dt);
    engine::Transform& tr = transform();
    const engine::Vec3 here = tr.position();
    // The comparison is strict, so a gap of exactly 20 already jumps. Rotation has no such limit
    // and is smoothed in both cases.
    if (engine::Vector3::Distance(here, correctPlayerPos) < kSnapDistance) {
        tr.SetPosition(engine::Vector3::Lerp(here, correctPlayerPos, t));
    } else {
        // After a lag or a jump the replica would never catch up by smoothing.
        tr.SetPosition(correctPlayerPos);
    }
    tr.SetRotation(engine::Quaternion::Lerp(tr.rotation(), correctPlayerRot, t));
    if (sailPole) {
        auto& pole = sailPole->transform();
        pole.localRotation = engine::Quaternion::Lerp(pole.localRotation, currentPoleRotation, t);
    }
}

void NetworkPlayerBoat::OnDestroy() {
    streaming = false;
    // A boat destroyed before Start never hooked itself in, so there is nothing to undo.
    if (!started_) return;
    // Looked up again: at the scene's end the controller may already be gone.
    auto* control = game().FindObjectOfType<race::RaceControlManager>(true);
    if (!control) return;
    if (mine_) {
        // The pointer is cleared only while it still names this boat, so one that has since taken
        // its place stays registered.
        if (ship_ && control->shipControl == ship_) control->shipControl = nullptr;
    } else if (control->opponentNetworkShip == &gameObject()) {
        control->opponentNetworkShip = nullptr;
    }
}

}  // namespace online
