#pragma once

#include <vector>

#include "platform/engine/core/Game.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "race/RaceControlManager.h"
#include "race/SmartSailingNPC.h"
#include "race/WindManager.h"
#include "support/TestGame.h"

namespace racetest {

// A bare race scene for computer-steered boats: a wind held by hand (its schedule off), a race
// controller whose start the test sets, and a player's boat tagged as such.
struct NpcTestScene {
    explicit NpcTestScene(float windDirection = 0.0f, float windPower = 10.0f,
                          bool withPlayer = true, float frameDelta = 0.05f)
        : t(support::TestGame::Options{.frameDelta = frameDelta}) {
        auto& w = t->CreateObject("Wind");
        wind = &w.AddComponent<race::WindManager>();
        wind->SetEnabled(false);
        wind->currentWindDirection = windDirection;
        wind->currentWindPower = windPower;

        auto& rc = t->CreateObject("RaceControl");
        race = &rc.AddComponent<race::RaceControlManager>();
        race->SetEnabled(false);

        if (!withPlayer) return;
        player = &t->CreateObject("Player");
        player->SetTag("BoatCollider");
        player->transform().SetPosition({500.0f, 0.0f, -500.0f});
    }

    engine::Transform& Waypoint(const engine::Vec3& at) {
        auto& o = t->CreateObject("Waypoint");
        o.transform().SetPosition(at);
        return o.transform();
    }

    race::SmartSailingNPC& Npc(const std::vector<engine::Vec3>& course,
                               const engine::Vec3& at = engine::Vec3(0), float yaw = 0.0f) {
        auto& o = t->CreateObject("NPC1");
        o.transform().SetPosition(at);
        o.transform().SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
        auto& npc = o.AddComponent<race::SmartSailingNPC>();
        for (const auto& p : course) npc.waypoints.push_back(&Waypoint(p));
        return npc;
    }

    // Lets the boats start while the race waits, then starts the race and runs the frame in
    // which the boats see it.
    void StartRace() {
        t.Step();
        race->raceStarted = true;
        t.Step();
    }

    float now() { return t->clock().time(); }

    support::TestGame t;
    race::WindManager* wind = nullptr;
    race::RaceControlManager* race = nullptr;
    engine::GameObject* player = nullptr;
};

}  // namespace racetest
