#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace race {

class HandleTransparency;
class RaceControlManager;
class ShipWindInfo;
class WindManager;

// Right of way between the player's boat and the boats close to it: port tack gives way to
// starboard, and on the same tack the windward boat gives way. The boat at fault serves a
// penalty: the player is frozen with a countdown, the opponent's boat turns see-through, a
// computer-steered boat stops. Two boats judged once are not judged again until they have
// been out of reach of each other, so a penalised boat that cannot get away is not penalised
// over and over for the same encounter.
class PrecedenceCheck : public engine::Component {
  public:
    static constexpr float detectionRadius = 6.0f;
    static constexpr float kPenaltySeconds = 10.0f;
    static constexpr const char* kNpcTag = "NPC";

    RaceControlManager* raceControlManager = nullptr;
    engine::GameObject* opponentShip = nullptr;
    WindManager* windManager = nullptr;
    bool playerPenalty = false;
    bool opponentPenalty = false;
    bool prevPlayerPenalty = false;
    bool prevOpponentPenalty = false;
    engine::GameObject* playerShip = nullptr;
    float startPenaltyTime = 0.0f;
    float startOpponentPenaltyTime = 0.0f;
    engine::Text* penaltyText = nullptr;
    engine::Text* raw1 = nullptr;
    engine::Text* raw2 = nullptr;
    engine::Text* raw3 = nullptr;
    ShipWindInfo* playerWindInfo = nullptr;
    ShipWindInfo* opponentWindInfo = nullptr;
    bool deferredMode = false;

    void Start() override;
    void Update() override;

    // True when the first boat must give way to the second.
    bool checkPrecedences(engine::GameObject& player, ShipWindInfo& pInfo,
                          engine::GameObject& opponent, ShipWindInfo& oInfo);
    // The leeward one of the two boats; ship1 on a tie.
    engine::GameObject& DownWind(engine::GameObject& ship1, engine::GameObject& ship2);
    void CheckNetworkedOpponent();
    void CheckNPCs();

    // The number a penalty shows after elapsed seconds: 10 minus the rounded (half to even)
    // seconds; the penalty ends once it is 0 or less.
    static int PenaltyCountdown(float elapsed);

    // Pairs judged and not yet apart since (for diagnostics and tests).
    bool awaitingSeparation(const engine::GameObject& boat) const;

  private:
    struct Judged {
        std::weak_ptr<const bool> life;
        ShipWindInfo* info = nullptr;
    };

    void PenalisePlayer();
    void ReleasePlayer();
    bool IsJudged(const std::vector<Judged>& list, const ShipWindInfo* info) const;
    void MarkJudged(std::vector<Judged>& list, ShipWindInfo& info);
    // Whether a collider of the boat tagged as a computer-steered boat touches the check
    // sphere around the player, disabled colliders included (a see-through boat has them off).
    bool InReach(const engine::GameObject& boat) const;
    void SetRaw(engine::Text* text, std::string value);

    std::weak_ptr<const bool> opponentTransparencyLife_;
    HandleTransparency* opponentTransparency_ = nullptr;
    std::vector<Judged> judgedOpponents_;
    std::vector<Judged> judgedNpcs_;
    std::vector<engine::Collider*> nearby_;  // kept from frame to frame
};

}  // namespace race
