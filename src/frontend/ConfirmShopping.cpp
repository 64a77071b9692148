/*
 * Carries one purchase from dialog to backend. OpenDialog turns a product into a word, a price and
 * a pointer to an InternalShop method, and hangs Confirm with that pointer on the OK button.
 * Confirm starts the purchase, and a purchase event ends it through Bought and CloseDialog, which
 * undoes what OpenDialog set up.
 */
#include "frontend/ConfirmShopping.h"

#include <string>

#include "backend/DBConnect.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/text/UnicodeCase.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "shared/Lang.h"

namespace frontend {

namespace {

using shared::Lang;

std::string Upper(Lang::words word) {
    return engine::text::ToUpper(Lang::Translate(word));
}

}  // namespace

void ConfirmShopping::OnEnable() {
    // Closing only deactivates the object, so OnEnable runs again at the next opening; without
    // this flag each opening would add five more connections. With no backend client the flag
    // stays false and the next enable tries again.
    if (subscribed_) return;
    auto* db = backend::DBConnect::Instance();
    if (!db) return;
    subscribed_ = true;
    for (auto* event : {&db->OnGlassesBought, &db->OnCarbonSailBought, &db->OnLightHullBought,
                        &db->OnNewSailBought, &db->OnCleanHullBought}) {
        bought_.push_back(event->Connect([this] { Bought(); }));
    }
}

void ConfirmShopping::OnDestroy() {
    bought_.clear();
    if (ok) {
        // These handlers capture this, so they must leave the button before the component is gone.
        for (auto id : okActions_) ok->onClick.Remove(id);
    }
    okActions_.clear();
}

void ConfirmShopping::OpenDialog(InternalShop::Shoppable product) {
    shop = game().FindObjectOfType<InternalShop>();
    if (!shop) return;
    price = shop->GetPrice(product);
    shop->buttonsActive = false;

    using S = InternalShop::Shoppable;
    Lang::words word;
    Action action;
    switch (product) {
        case S::glasses:
            word = Lang::words::glasses;
            action = &InternalShop::BuySunGlasses;
            break;
        case S::carbonSail:
            word = Lang::words::carbonSails;
            action = &InternalShop::BuyCarbonSail;
            break;
        case S::lightHull:
            word = Lang::words::lightHull;
            action = &InternalShop::BuyLightHull;
            break;
        case S::changeSail:
            word = Lang::words::changeSails;
            action = &InternalShop::BuyChangeSail;
            break;
        case S::cleanHull:
            word = Lang::words::cleanHull;
            action = &InternalShop::BuyNewHull;
            break;
        default:
            return;
    }
    if (firstLine) firstLine->text = Upper(Lang::words::youreBuying) + " " + Upper(word);
    if (secondLine) {
        secondLine->text = Upper(Lang::words::thisCosts) + " " + std::to_string(price) + " " +
                           Upper(Lang::words::score);
    }
    if (ok) okActions_.push_back(ok->onClick.Add([this, action] { Confirm(action); }));
}

void ConfirmShopping::Confirm(Action action) {
    if (inFlight_ || !shop) return;
    // The answer can outlive this component: the callback checks the weak pointer first and
    // touches no member once it has expired.
    std::weak_ptr<int> alive = alive_;
    // A false return leaves the flag clear, so OK can be pressed again; after true, the callback
    // clears it.
    inFlight_ = (shop->*action)([this, alive](bool) {
        if (!alive.expired()) inFlight_ = false;
    });
}

void ConfirmShopping::Bought() {
    CloseDialog();
}

void ConfirmShopping::CloseDialog() {
    if (ok) {
        // Without this the next opening would add a second handler beside the old product's one.
        for (auto id : okActions_) ok->onClick.Remove(id);
    }
    okActions_.clear();
    if (shop) shop->buttonsActive = true;
    gameObject().SetActive(false);
}

}  // namespace frontend
