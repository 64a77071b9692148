#include "race/CreateNPCS.h"

#include <string>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/io/Log.h"
#include "race/SmartSailingNPC.h"

namespace race {

void CreateNPCS::CreateNPC(int npcNumber) {
    npcs.clear();
    if (npcNumber <= 0) return;
    if (!boat || !npcTemplate) {
        engine::Debug::LogError("CreateNPCS: no player's boat or no boat template");
        return;
    }
    float side = game().random().value() > 0.5f ? -1.0f : 1.0f;
    const engine::Transform& from = boat->transform();
    for (int k = 1; k <= npcNumber; ++k) {
        const engine::Vec3 offset = lineUpAxis * (boatDistance * static_cast<float>(k + 1) * side);
        engine::GameObject& npc =
            game().Instantiate(npcTemplate, from.position() + offset, from.rotation(), nullptr,
                               npcName + std::to_string(k));
        npc.transform().localScale = from.localScale;
        if (auto* sailing = npc.GetComponent<SmartSailingNPC>()) {
            sailing->waypoints = waypoints;
            sailing->baseSpeed = static_cast<float>(game().random().Range(13, 17));
            sailing->tackInterval = 10.0f;
        } else {
            engine::Debug::LogError("CreateNPCS: the boat template has no SmartSailingNPC");
        }
        npcs.push_back(&npc);
        side = -side;
    }
}

}  // namespace race
