#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Game.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/media/Material.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/ui/Text.h"
#include "race/HandleTransparency.h"
#include "race/PrecedenceCheck.h"
#include "race/RaceControlManager.h"
#include "race/ShipControl.h"
#include "race/ShipWindInfo.h"
#include "race/SmartSailingNPC.h"
#include "race/SpumeManager.h"
#include "race/WindManager.h"
#include "support/TestGame.h"

namespace racetest {

// Yaws that put a boat on either tack in a wind from 0 (blowing from +z).
constexpr float kPort = 90.0f;        // heading +x: wind on the left
constexpr float kStarboard = 270.0f;  // heading -x: wind on the right

// The player's boat standing still, a right-of-way checker and boats placed by hand. Frames
// of a quarter second hit the countdown's half seconds exactly.
struct PrecedenceTestScene {
    PrecedenceTestScene() : t(support::TestGame::Options{.frameDelta = 0.25f}) {
        auto& w = t->CreateObject("Wind");
        wind = &w.AddComponent<race::WindManager>();
        wind->SetEnabled(false);
        wind->currentWindDirection = 0.0f;
        wind->currentWindPower = 10.0f;

        auto& panel = t->CreateObject("PenaltyPanel");
        panel.SetActive(false);
        penaltyPanel = &panel;

        player = &t->CreateObject("Player");
        player->SetTag("BoatCollider");
        ship = &player->AddComponent<race::ShipControl>();
        ship->speed = 0.0f;
        ship->acceleration = 0.0f;
        playerInfo = &player->AddComponent<race::ShipWindInfo>();
        SetYaw(*player, kStarboard);

        auto& rc = t->CreateObject("RaceControl");
        race = &rc.AddComponent<race::RaceControlManager>();
        race->SetEnabled(false);
        race->shipControl = ship;
        race->penaltyPanel = penaltyPanel;
    }

    // Created after the boats, so it reads wind sides refreshed in the same frame.
    race::PrecedenceCheck& Checker() {
        if (check) return *check;
        auto& o = t->CreateObject("PrecedenceCheck");
        check = &o.AddComponent<race::PrecedenceCheck>();
        check->raceControlManager = race;
        check->penaltyText = &t->CreateObject("PenaltyText").AddComponent<engine::Text>();
        check->raw1 = &t->CreateObject("Raw1").AddComponent<engine::Text>();
        check->raw2 = &t->CreateObject("Raw2").AddComponent<engine::Text>();
        check->raw3 = &t->CreateObject("Raw3").AddComponent<engine::Text>();
        return *check;
    }

    static void SetYaw(engine::GameObject& o, float yaw) {
        o.transform().SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    }

    // A boat with a wind side, a collider and a see-through penalty; a computer-steered boat
    // (tagged and steered) unless asked otherwise.
    engine::GameObject& Boat(const std::string& name, const engine::Vec3& at, float yaw,
                             bool npc = true) {
        auto& o = t->CreateObject(name);
        o.transform().SetPosition(at);
        SetYaw(o, yaw);
        if (npc) {
            o.SetTag("NPC");
            o.AddComponent<race::SmartSailingNPC>();
        }
        o.AddComponent<engine::SphereCollider>().radius = 1.0f;
        o.AddComponent<race::ShipWindInfo>();
        auto& hull = t->CreateObject(name + "Hull", &o.transform());
        hull.AddComponent<engine::MeshRenderer>().SetSharedMaterial(hullMaterial);
        auto& spray = t->CreateObject(name + "Spray", &o.transform());
        spray.AddComponent<race::SpumeManager>();
        o.AddComponent<race::HandleTransparency>().transparentMaterial = glass;
        return o;
    }

    float now() { return t->clock().time(); }

    support::TestGame t;
    race::WindManager* wind = nullptr;
    race::RaceControlManager* race = nullptr;
    race::ShipControl* ship = nullptr;
    race::ShipWindInfo* playerInfo = nullptr;
    race::PrecedenceCheck* check = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* penaltyPanel = nullptr;
    std::shared_ptr<engine::Material> hullMaterial = std::make_shared<engine::Material>("hull");
    std::shared_ptr<engine::Material> glass = std::make_shared<engine::Material>("glass");
};

}  // namespace racetest
