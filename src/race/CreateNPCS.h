#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace race {

// Places the computer-steered boats of a training beside the player's boat, on alternating
// sides along a world axis (z unless the scene lines them up along another), and hands each
// the course.
class CreateNPCS : public engine::Component {
  public:
    // Settings.
    engine::Prefab npcTemplate;          // builds one computer-steered boat
    std::string npcName = "NPC";         // created boats are named npcName + their number
    engine::GameObject* boat = nullptr;  // the player's boat
    float boatDistance = 4.0f;
    engine::Vec3 lineUpAxis{0.0f, 0.0f, 1.0f};  // unit length
    std::vector<engine::Transform*> waypoints;

    // The boats created by the latest CreateNPC.
    std::vector<engine::GameObject*> npcs;

    void CreateNPC(int npcNumber);
};

}  // namespace race
