/*
 * Keeps markers sorted by creation order, each at most once. Adding and removing both find the
 * place by binary search, so a marker's creation order must be unique and stay unchanged while it
 * is listed.
 */
#include "platform/minimap/MarkerRegistry.h"

#include <algorithm>

#include "platform/minimap/MinimapMarker.h"

namespace minimap {

namespace {

bool CreatedBefore(const MinimapMarker* a, const MinimapMarker* b) {
    return a->creationOrder() < b->creationOrder();
}

}  // namespace

void MarkerRegistry::Add(MinimapMarker& marker) {
    auto at = std::lower_bound(shown_.begin(), shown_.end(), &marker, CreatedBefore);
    if (at != shown_.end() && *at == &marker) return;
    shown_.insert(at, &marker);
}

void MarkerRegistry::Remove(MinimapMarker& marker) {
    auto at = std::lower_bound(shown_.begin(), shown_.end(), &marker, CreatedBefore);
    // The search may land on a later marker, so removing one that is not listed does nothing.
    if (at != shown_.end() && *at == &marker) shown_.erase(at);
}

}  // namespace minimap
