/*
 * Collects the tagged bonus objects and hands each a running number.
 */
#include "frontend/ItemsStorage.h"

#include "frontend/ItemProps.h"
#include "platform/engine/core/Game.h"

namespace frontend {

void ItemsStorage::Start() {
    bonus.clear();
    for (const char* tag : {"bonus", "magnet", "shield", "speedUp"}) {
        for (auto* o : game().FindGameObjectsWithTag(tag)) bonus.push_back(o);
    }
    for (auto* o : bonus) {
        if (auto* props = o->GetComponent<ItemProps>()) props->itemIndex = id;
        // Counts objects without ItemProps too, so numbers match positions in bonus: from id 10,
        // three objects get 10, 11 and 12, and id ends at 13.
        ++id;
    }
}

}  // namespace frontend
