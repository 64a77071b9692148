/*
 * Keeps five shop buttons in step with the player's points and purchases, and turns a press into a
 * confirmation dialog and later a backend request. The items are copies taken from the global shop
 * list, so they are taken again each time the backend announces a list. Every frame the user
 * record drives the outlines, and the outlines and items then decide which buttons can be pressed.
 * A press only opens the dialog; the Buy methods send the purchase and look the item up afresh by
 * its id.
 */
#include "frontend/InternalShop.h"

#include <utility>

#include "backend/DBConnect.h"
#include "frontend/ConfirmShopping.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Outline.h"
#include "shared/Globals.h"

namespace frontend {

namespace {

using shared::ShopItem;

// Runs every frame through Follow, so SetActive is called only when the state really changes.
void SetMarker(engine::GameObject* marker, bool shown) {
    if (marker && marker->activeSelf() != shown) marker->SetActive(shown);
}

// The upgrade's button: interactable while the buttons are active, the points reach the price
// and the upgrade is not owned.
void Follow(engine::Button* button, engine::GameObject* marker,
            const std::optional<shared::ShoppableData>& item, bool active, int points, bool owned) {
    if (!button) return;
    // The test on item comes before item->price because an empty optional must not be
    // dereferenced; until the list has arrived the button stays off. The price itself is enough:
    // with a price of 300, 299 points leave the button off and 300 turn it on.
    button->interactable = active && item && points >= item->price && !owned;
    SetMarker(marker, button->interactable);
}

engine::Outline* OutlineOf(engine::Button* button) {
    return button ? button->GetComponent<engine::Outline>() : nullptr;
}

}  // namespace

void InternalShop::Awake() {
    // Items come first, since listeners of itemsChanged may ask for prices as soon as it is raised
    // below.
    FillItems();
    carbonSailButtonOutline = OutlineOf(carbonSailButton);
    glassesButtonOutline = OutlineOf(glassesButton);
    lightHullButtonOutline = OutlineOf(lightHullButton);
    buttonsActive = true;
    // Labels of the same scene may have written their text before the items were taken.
    itemsChanged.Raise();
}

void InternalShop::Start() {
    // A shop opened before the list arrived fills itself when it comes.
    if (auto* db = backend::DBConnect::Instance()) {
        // Nobody asked for the list yet (it comes with the race's equipment display).
        auto* g = shared::Globals::Instance();
        // The request goes out only with an empty list and a login token. Without a token nothing
        // is asked here, but the connection below still takes a list that arrives later.
        if (g && g->shoppableList.empty() && !g->userData.access_token.empty()) {
            db->shopListService();
        }
        listReady_ = db->OnShopListServicesReady.Connect([this] {
            // Fill before raising, so that listeners read the new prices and not the old ones.
            FillItems();
            itemsChanged.Raise();
        });
    }
    if (carbonSailButton) carbonSailButton->onClick.Add([this] { TryCarbonSailBuy(); });
    if (glassesButton) glassesButton->onClick.Add([this] { TrySunGlassesBuy(); });
    if (cleanHullButton) cleanHullButton->onClick.Add([this] { TryNewHullBuy(); });
    if (lightHullButton) lightHullButton->onClick.Add([this] { TryLightHullBuy(); });
    if (changeSailButton) changeSailButton->onClick.Add([this] { TryChangeSailBuy(); });
}

void InternalShop::OnDestroy() {
    // The handler captures this, so it must not stay connected to the backend's event once the
    // component is gone.
    listReady_.Disconnect();
}

// Takes copies of the items, which do not follow later changes of the list. An id the list does
// not hold leaves its item empty, which keeps the button off and makes FindPrice return nothing.
void InternalShop::FillItems() {
    auto* g = shared::Globals::Instance();
    if (!g) return;
    carbonSail = g->FindById(ShopItem::carbonSails);
    glasses = g->FindById(ShopItem::sunglasses);
    cleanHull = g->FindById(ShopItem::cleanHull);
    lightHull = g->FindById(ShopItem::lightHull);
    changeSail = g->FindById(ShopItem::changeSails);
}

void InternalShop::Update() {
    UpdateButtons();
}

// Sets the outlines from the user record first, because the owned checks below read them back.
// Reversing the order would judge ownership by the previous frame.
void InternalShop::UpdateButtons() {
    auto* g = shared::Globals::Instance();
    if (!g) return;
    const auto& user = g->userData.user;
    const int p = user.total_point;
    if (carbonSailButtonOutline) carbonSailButtonOutline->SetEnabled(user.carbonsails);
    if (glassesButtonOutline) glassesButtonOutline->SetEnabled(user.sunglasses);
    if (lightHullButtonOutline) lightHullButtonOutline->SetEnabled(user.lighthull);
    auto owned = [](engine::Outline* o) { return o && o->enabled(); };
    Follow(carbonSailButton, carbonSailPlus, carbonSail, buttonsActive, p,
           owned(carbonSailButtonOutline));
    Follow(glassesButton, glassesPlus, glasses, buttonsActive, p, owned(glassesButtonOutline));
    Follow(lightHullButton, lightHullPlus, lightHull, buttonsActive, p,
           owned(lightHullButtonOutline));
    // Sail changes and clean hulls are never treated as owned, so they can be bought again as long
    // as the points suffice.
    Follow(changeSailButton, changeSailPlus, changeSail, buttonsActive, p, false);
    Follow(cleanHullButton, cleanHullPlus, cleanHull, buttonsActive, p, false);
}

void InternalShop::OpenDialog(Shoppable product) {
    if (!confirmDialog) return;
    // The object is activated before its component is told which product to show.
    confirmDialog->SetActive(true);
    if (auto* dialog = confirmDialog->GetComponent<ConfirmShopping>()) dialog->OpenDialog(product);
}

void InternalShop::TryCarbonSailBuy() {
    OpenDialog(Shoppable::carbonSail);
}
void InternalShop::TryLightHullBuy() {
    OpenDialog(Shoppable::lightHull);
}
void InternalShop::TryNewHullBuy() {
    OpenDialog(Shoppable::cleanHull);
}
void InternalShop::TryChangeSailBuy() {
    OpenDialog(Shoppable::changeSail);
}
void InternalShop::TrySunGlassesBuy() {
    OpenDialog(Shoppable::glasses);
}

// Returns true once the request has been handed to the backend, which says nothing about its
// success; that comes through done. On false, done is not called, so the caller must handle that
// case from the return value.
bool InternalShop::Buy(int itemId, Done done) {
    auto* g = shared::Globals::Instance();
    auto* db = backend::DBConnect::Instance();
    // Looked up at the press: the list may have been replaced since the dialog opened.
    auto item = g ? g->FindById(itemId) : std::nullopt;
    if (!item || !db) {
        engine::Debug::LogWarning("shop: item " + std::to_string(itemId) + " not in the list");
        return false;
    }
    db->purchaseService(*item, std::move(done));
    return true;
}

bool InternalShop::BuyCarbonSail(Done done) {
    return Buy(ShopItem::carbonSails, std::move(done));
}
bool InternalShop::BuyLightHull(Done done) {
    return Buy(ShopItem::lightHull, std::move(done));
}
// The new hull of the method names is the cleanHull item.
bool InternalShop::BuyNewHull(Done done) {
    return Buy(ShopItem::cleanHull, std::move(done));
}
bool InternalShop::BuyChangeSail(Done done) {
    return Buy(ShopItem::changeSails, std::move(done));
}
bool InternalShop::BuySunGlasses(Done done) {
    return Buy(ShopItem::sunglasses, std::move(done));
}

// An empty result means the price is not known yet, while 0 is a real answer for products without
// a price here. GetPrice folds both into 0, so callers that must tell them apart need this method.
std::optional<int> InternalShop::FindPrice(Shoppable product) const {
    auto priceOf = [](const std::optional<shared::ShoppableData>& item) -> std::optional<int> {
        if (!item) return std::nullopt;
        return item->price;
    };
    switch (product) {
        case Shoppable::glasses:
            return priceOf(glasses);
        case Shoppable::carbonSail:
            return priceOf(carbonSail);
        case Shoppable::lightHull:
            return priceOf(lightHull);
        case Shoppable::changeSail:
            return priceOf(changeSail);
        case Shoppable::cleanHull:
            return priceOf(cleanHull);
        case Shoppable::pointsCheap:
            return pointsCheapValue;
        case Shoppable::pointsPlus:
            return pointsPlusValue;
        case Shoppable::pointsExtra:
            return pointsExtraValue;
        case Shoppable::fake:
        case Shoppable::tournament:
            return 0;
    }
    // Reached only by a value outside the enum, which is possible because products are stored as
    // plain integers in scene data.
    return 0;
}

}  // namespace frontend
