#include "race/PrecedenceCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/core/Game.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/ColliderShape.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/ui/Text.h"
#include "race/HandleTransparency.h"
#include "race/RaceControlManager.h"
#include "race/ShipControl.h"
#include "race/ShipWindInfo.h"
#include "race/SmartSailingNPC.h"
#include "race/WindManager.h"

namespace race {

using engine::Debug;
using engine::GameObject;
using engine::Vec3;

namespace {

const char* Flag(bool b) {
    return b ? "True" : "False";
}

std::string VectorText(const Vec3& v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

float Yaw(const GameObject& o) {
    return o.transform().eulerAngles().y;
}

}  // namespace

int PrecedenceCheck::PenaltyCountdown(float elapsed) {
    return static_cast<int>(kPenaltySeconds) - engine::Mathf::RoundToInt(elapsed);
}

void PrecedenceCheck::Start() {
    if (!raceControlManager) raceControlManager = game().FindObjectOfType<RaceControlManager>();
    if (!windManager) windManager = game().FindObjectOfType<WindManager>();
}

void PrecedenceCheck::SetRaw(engine::Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

void PrecedenceCheck::Update() {
    if (!raceControlManager || !raceControlManager->shipControl ||
        !raceControlManager->shipControl->enabled()) {
        return;
    }
    playerShip = &raceControlManager->shipControl->gameObject();
    const float now = game().clock().time();

    if (playerPenalty) {
        const int n = PenaltyCountdown(now - startPenaltyTime);
        if (penaltyText) penaltyText->text = std::to_string(n);
        if (n <= 0) {
            ReleasePlayer();
            playerPenalty = false;
        }
    }
    if (opponentPenalty) {
        const int n = PenaltyCountdown(now - startOpponentPenaltyTime);
        if (penaltyText) penaltyText->text = std::to_string(n);
        if (n <= 0) {
            // The boat may have left the scene during its penalty.
            if (!opponentTransparencyLife_.expired() && opponentTransparency_) {
                opponentTransparency_->EndPenalty();
            }
            opponentTransparency_ = nullptr;
            opponentTransparencyLife_.reset();
            opponentPenalty = false;
        }
    }
    if (!playerPenalty && !opponentPenalty) {
        CheckNetworkedOpponent();
        CheckNPCs();
    }
}

void PrecedenceCheck::PenalisePlayer() {
    if (raceControlManager) raceControlManager->Penalty();
}

void PrecedenceCheck::ReleasePlayer() {
    if (raceControlManager) raceControlManager->EndPenalty();
}

bool PrecedenceCheck::IsJudged(const std::vector<Judged>& list, const ShipWindInfo* info) const {
    return std::any_of(list.begin(), list.end(),
                       [info](const Judged& j) { return j.info == info && !j.life.expired(); });
}

void PrecedenceCheck::MarkJudged(std::vector<Judged>& list, ShipWindInfo& info) {
    if (!IsJudged(list, &info)) list.push_back({info.lifetime(), &info});
}

bool PrecedenceCheck::awaitingSeparation(const GameObject& boat) const {
    const auto* info = boat.GetComponent<ShipWindInfo>();
    return info && (IsJudged(judgedNpcs_, info) || IsJudged(judgedOpponents_, info));
}

bool PrecedenceCheck::InReach(const GameObject& boat) const {
    if (!playerShip) return false;
    const auto probe =
        engine::ColliderShape::Sphere(playerShip->transform().position(), detectionRadius);
    bool inReach = false;
    boat.ForEachComponentInChildren<engine::Collider>([&](engine::Collider& c) {
        inReach = inReach ||
                  (c.gameObject().CompareTag(kNpcTag) && engine::Overlaps(probe, c.WorldShape()));
    });
    return inReach;
}

void PrecedenceCheck::CheckNetworkedOpponent() {
    opponentShip = raceControlManager ? raceControlManager->opponentNetworkShip : nullptr;
    if (!opponentShip || !playerShip) return;

    const float distance = engine::Vector3::Distance(playerShip->transform().position(),
                                                     opponentShip->transform().position());
    auto* oInfo = opponentShip->GetComponent<ShipWindInfo>();
    if (oInfo && IsJudged(judgedOpponents_, oInfo)) {
        if (distance >= detectionRadius) judgedOpponents_.clear();
        return;
    }
    judgedOpponents_.clear();
    if (distance >= detectionRadius) return;

    playerWindInfo = raceControlManager->shipControl->GetComponent<ShipWindInfo>();
    opponentWindInfo = oInfo;
    if (!opponentWindInfo || !playerWindInfo) return;

    prevPlayerPenalty = playerPenalty;
    prevOpponentPenalty = opponentPenalty;
    const bool r = checkPrecedences(*playerShip, *playerWindInfo, *opponentShip, *opponentWindInfo);
    playerPenalty = r;
    opponentPenalty = !r;
    MarkJudged(judgedOpponents_, *opponentWindInfo);

    const float now = game().clock().time();
    if (r && !prevPlayerPenalty) {
        startPenaltyTime = now;
        PenalisePlayer();
    }
    if (!r && !prevOpponentPenalty) {
        startOpponentPenaltyTime = now;
        opponentTransparency_ = opponentShip->GetComponent<HandleTransparency>();
        if (opponentTransparency_) {
            opponentTransparencyLife_ = opponentTransparency_->lifetime();
            if (!opponentTransparency_->transparent) opponentTransparency_->Penalty();
        } else {
            Debug::LogWarning("PrecedenceCheck: the opponent's boat cannot turn see-through");
        }
    }
}

void PrecedenceCheck::CheckNPCs() {
    if (!playerShip) return;
    auto* pInfo = playerShip->GetComponent<ShipWindInfo>();
    if (!pInfo) return;
    playerWindInfo = pInfo;

    // Forget the pairs that are apart now, or whose computer-steered boat is gone.
    judgedNpcs_.erase(std::remove_if(judgedNpcs_.begin(), judgedNpcs_.end(),
                                     [this](const Judged& j) {
                                         return j.life.expired() || !InReach(j.info->gameObject());
                                     }),
                      judgedNpcs_.end());

    const Vec3 center = playerShip->transform().position();
    game().Service<engine::Physics>().OverlapSphere(center, detectionRadius, nearby_);
    for (auto* collider : nearby_) {
        GameObject& boat = collider->gameObject();
        if (!boat.CompareTag(kNpcTag) || &boat == playerShip) continue;
        auto* info = boat.GetComponent<ShipWindInfo>();
        if (!info || IsJudged(judgedNpcs_, info)) continue;

        auto* npc = boat.GetComponent<SmartSailingNPC>();
        if (checkPrecedences(boat, *info, *playerShip, *pInfo) && npc && !npc->penalized) {
            Debug::Log("Penalità all'NPC " + boat.name() + " per non aver dato precedenza");
            npc->ApplyPenalty(kPenaltySeconds);
            if (auto* seeThrough = boat.GetComponent<HandleTransparency>()) seeThrough->Penalty();
            MarkJudged(judgedNpcs_, *info);
            continue;
        }
        if (checkPrecedences(*playerShip, *pInfo, boat, *info) && !playerPenalty) {
            Debug::Log("Penalità al player per non aver dato precedenza all'NPC " + boat.name());
            startPenaltyTime = game().clock().time();
            playerPenalty = true;
            PenalisePlayer();
            MarkJudged(judgedNpcs_, *info);
            return;
        }
    }
}

bool PrecedenceCheck::checkPrecedences(GameObject& player, ShipWindInfo& pInfo,
                                       GameObject& opponent, ShipWindInfo& oInfo) {
    const float windDirection = windManager ? windManager->currentWindDirection : 0.0f;
    Debug::Log("=== PRECEDENCE CHECK ===");
    Debug::Log(fmt::format("Player {}: windOnLeft = {}", player.name(), Flag(pInfo.windOnLeft)));
    Debug::Log(
        fmt::format("Opponent {}: windOnLeft = {}", opponent.name(), Flag(oInfo.windOnLeft)));
    Debug::Log(fmt::format("Wind Direction: {}°", windDirection));
    Debug::Log(fmt::format("Player Heading: {}°", Yaw(player)));
    Debug::Log(fmt::format("Opponent Heading: {}°", Yaw(opponent)));

    bool result = false;
    if (pInfo.windOnLeft && !oInfo.windOnLeft) {
        Debug::Log("CASE: Player PORT vs Opponent STARBOARD (different tacks)");
        Debug::Log("Player must give way (port tack gives way to starboard)");
        SetRaw(raw1, player.name() + "leftWind");
        SetRaw(raw2, opponent.name() + "windFromStarboard");
        SetRaw(raw3, "giveWayTo" + opponent.name());
        result = true;
    } else if (!pInfo.windOnLeft && oInfo.windOnLeft) {
        Debug::Log("CASE: Player STARBOARD vs Opponent PORT (different tacks)");
        Debug::Log("Player has right of way (starboard tack has priority)");
        SetRaw(raw1, player.name() + "windFromStarboard");
        SetRaw(raw2, opponent.name() + "leftWind");
        SetRaw(raw3, "giveWayTo" + player.name());
        result = false;
    } else {
        const char* side = pInfo.windOnLeft ? "leftWind" : "windFromStarboard";
        Debug::Log(pInfo.windOnLeft ? "CASE: Both on PORT tack (same tack)"
                                    : "CASE: Both on STARBOARD tack (same tack)");
        GameObject& leeward = DownWind(player, opponent);
        // The windward boat, the one that is not leeward, gives way.
        result = &leeward == &opponent;
        SetRaw(raw1, player.name() + side);
        SetRaw(raw2, opponent.name() + side);
        SetRaw(raw3, leeward.name() + "downWind");
        Debug::Log(
            fmt::format("Leeward boat: {}, Player penalty: {}", leeward.name(), Flag(result)));
    }
    Debug::Log(fmt::format("FINAL RESULT: Player penalty = {}", Flag(result)));
    Debug::Log("========================");
    return result;
}

GameObject& PrecedenceCheck::DownWind(GameObject& ship1, GameObject& ship2) {
    const float windDirection = windManager ? windManager->currentWindDirection : 0.0f;
    const float w = windDirection * engine::Mathf::Deg2Rad;
    const Vec3 downwind(-std::sin(w), 0.0f, -std::cos(w));
    const Vec3 between = ship2.transform().position() - ship1.transform().position();
    const Vec3 v =
        engine::Vector3::Magnitude(between) < 0.00001f ? Vec3(0) : glm::normalize(between);
    const float dot = engine::Vector3::Dot(v, downwind);
    GameObject& leeward = dot > 0.0f ? ship2 : ship1;
    Debug::Log(fmt::format("Wind from: {}°", windDirection));
    Debug::Log("Ship1 to Ship2 vector: " + VectorText(v));
    Debug::Log("Wind direction vector: " + VectorText(downwind));
    Debug::Log(fmt::format("Dot product: {}", dot));
    Debug::Log(leeward.name() + " è sottovento");
    return leeward;
}

}  // namespace race
