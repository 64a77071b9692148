/*
 * Maps a product id to its points by exact match; MyIAPManager::ProcessPurchase takes 0 as an
 * unknown product and leaves it pending.
 */
#include "frontend/PointPacks.h"

#include "platform/store/LocalStore.h"

namespace frontend {

int PointPacks::PointsOf(std::string_view productId) {
    if (productId == store::LocalStore::kPack20) return 20;
    if (productId == store::LocalStore::kPack50) return 50;
    if (productId == store::LocalStore::kPack250) return 250;
    return 0;
}

}  // namespace frontend
