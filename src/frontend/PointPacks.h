#pragma once

#include <string_view>

namespace frontend {

// The store's point packs and the points each credits.
struct PointPacks {
    // 20, 50 or 250; 0 for a product that is not a point pack.
    static int PointsOf(std::string_view productId);
};

}  // namespace frontend
