// Shop and points requests of DBConnect: the shop list, purchases and credited points, and the
// equipment display's copies of the purchase events.

#include <string>
#include <utility>

#include "backend/BackendAnswer.h"
#include "backend/DBConnect.h"
#include "backend/ResponseDiagnostics.h"
#include "platform/engine/io/Log.h"
#include "race/EquipmentLink.h"
#include "shared/Globals.h"

namespace backend {

namespace {

using shared::ShopItem;

// The purchase event of the item, then the equipment display's copy where it follows one.
void RaisePurchased(DBConnect& client, int itemId) {
    auto& equipment = race::EquipmentLink::Of(client.game());
    switch (itemId) {
        case ShopItem::sunglasses:
            client.OnGlassesBought.Raise();
            break;
        case ShopItem::carbonSails:
            client.OnCarbonSailBought.Raise();
            equipment.OnCarbonSailBought.Raise();
            break;
        case ShopItem::lightHull:
            client.OnLightHullBought.Raise();
            equipment.OnLightHullBought.Raise();
            break;
        case ShopItem::changeSails:
            client.OnNewSailBought.Raise();
            equipment.OnNewSailBought.Raise();
            break;
        case ShopItem::cleanHull:
            client.OnCleanHullBought.Raise();
            equipment.OnCleanHullBought.Raise();
            break;
        default:
            engine::Debug::LogWarning("purchaseService: no purchase event for item " +
                                      std::to_string(itemId));
            break;
    }
}

}  // namespace

void DBConnect::shopListService() {
    ShowWait();
    StartCoroutine(WaitForShopListService());
}

void DBConnect::purchaseService(shared::ShoppableData shoppable) {
    ShowWait();
    StartCoroutine(WaitForPurchaseService(std::move(shoppable)));
}

void DBConnect::addPoints(int points) {
    ShowWait();
    StartCoroutine(WaitForAddPoints(points));
}

engine::Routine DBConnect::WaitForShopListService() {
    engine::Debug::Log(Address(urlShopListService));
    auto request = Get(urlShopListService);
    const web::Response& response = co_await request;
    auto answer =
        ReadAnswer<shared::ShopListServiceResponse>(request, urlShopListService, BodyLog::Never);
    if (!answer) co_return;
    LogSuccessfulPost(response);
    auto* g = globals();
    if (!g) co_return;
    g->shoppableList = answer.data();
    OnShopListServicesReady.Raise();
    race::EquipmentLink::Of(game()).OnShopListServicesReady.Raise();
}

engine::Routine DBConnect::WaitForPurchaseService(shared::ShoppableData shoppable) {
    const int itemId = shoppable.id;
    engine::Debug::Log(Address(urlBuy) + "id_service" + std::to_string(itemId));
    auto request = Post(urlBuy, {{"id_service", std::to_string(itemId)}});
    const web::Response& response = co_await request;
    auto answer = ReadAnswer<shared::ShopResponse>(request, urlBuy, BodyLog::Never);
    if (!answer) co_return;
    LogSuccessfulPost(response);
    auto* g = globals();
    if (!g) co_return;
    TakeUserRecord(answer.data(), answer.hasUser, urlBuy);
    // The wear is recomputed before the event, so its subscribers draw the new fraction.
    if (itemId == ShopItem::carbonSails || itemId == ShopItem::changeSails) g->updateSailStatus();
    if (itemId == ShopItem::lightHull || itemId == ShopItem::cleanHull) g->updateHullStatus();
    RaisePurchased(*this, itemId);
    OnUserUpdate.Raise();
}

engine::Routine DBConnect::WaitForAddPoints(int points) {
    auto* g = globals();
    auto request = Post(urlAddPoints, {{"id_user", std::to_string(g ? g->userData.user.id : 0)},
                                       {"point", std::to_string(points)}});
    co_await request;
    auto answer = ReadAnswer<shared::AddPointsResponse>(request, urlAddPoints);
    if (!answer) co_return;
    TakeUserRecord(answer.data(), answer.hasUser, urlAddPoints);
    OnUserUpdate.Raise();
}

}  // namespace backend
