/*
 * Writes a percentage taken from a shop item in Globals onto the text of its own object. Write
 * runs at Start and again on OnShopListServicesReady, so a label whose item was not there yet is
 * filled in later.
 */
#include "frontend/DisplayPerformanceInfo.h"

#include <string>

#include "backend/DBConnect.h"
#include "platform/engine/ui/Text.h"
#include "shared/Globals.h"

namespace frontend {

void DisplayPerformanceInfo::Start() {
    Write();
    if (auto* db = backend::DBConnect::Instance()) {
        listReady_ = db->OnShopListServicesReady.Connect([this] { Write(); });
    }
}

void DisplayPerformanceInfo::OnDestroy() {
    listReady_.Disconnect();
}

void DisplayPerformanceInfo::Write() {
    auto* label = GetComponent<engine::Text>();
    auto* g = shared::Globals::Instance();
    if (!label || !g) return;
    using W = shared::Lang::words;
    using shared::ShopItem;
    // The sign turns the stored upgrade into a gain or a loss: an upgrade of 10 with -1 ends in
    // "-10%". An unknown item leaves the label as it was.
    auto line = [&](W word, int itemId, int sign) {
        auto item = g->FindById(itemId);
        if (!item) return;
        label->text =
            shared::Lang::Translate(word) + " " + std::to_string(sign * item->upgrade) + "%";
    };
    switch (type) {
        case W::carbonSails:
            line(W::improvePerformacesOf, ShopItem::carbonSails, 1);
            break;
        case W::lightHull:
            line(W::improvePerformacesOf, ShopItem::lightHull, 1);
            break;
        case W::cleanHull:
            line(W::dirtyHull, ShopItem::cleanHull, -1);
            break;
        case W::changeSails:
            line(W::oldSails, ShopItem::changeSails, -1);
            break;
        // Words without a performance effect leave the label untouched.
        default:
            break;
    }
}

}  // namespace frontend
