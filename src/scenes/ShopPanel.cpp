#include "scenes/ShopPanel.h"

#include <string>

#include "frontend/ConfirmShopping.h"
#include "frontend/DisplayPerformanceInfo.h"
#include "frontend/DisplayPrice.h"
#include "frontend/IAPButtonView.h"
#include "frontend/InternalShop.h"
#include "frontend/MyIAPManager.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/ModalPanel.h"
#include "platform/engine/ui/Outline.h"
#include "platform/engine/ui/Text.h"
#include "platform/store/IAPButton.h"
#include "platform/store/LocalStore.h"
#include "scenes/MenuWidgets.h"
#include "scenes/SceneBuild.h"

namespace scenes {

namespace {

using engine::GameObject;
using frontend::InternalShop;
using shared::Lang;
using S = InternalShop::Shoppable;

struct Card {
    engine::Button* button;
    GameObject* plus;
};

Card ItemCard(engine::Game& game, GameObject& content, const std::string& name, float x, S product,
              Lang::words word, bool upgrade) {
    auto& card = Child(game, content, name + "Card");
    Rect(card, {x, 0.62f}, {0, 0}, {220, 300});
    card.AddComponent<engine::Image>().color = {0.1f, 0.2f, 0.4f, 0.9f};
    WordLabel(game, card, name + "Title", {0.5f, 0.9f}, {210, 30}, 20, word);
    auto& price = MenuLabel(game, card, name + "Price", {0.5f, 0.77f}, {210, 26}, 18);
    price.gameObject().AddComponent<frontend::DisplayPrice>().product = product;
    auto& duration = MenuLabel(game, card, name + "Duration", {0.5f, 0.66f}, {210, 26}, 16);
    auto& d = duration.gameObject().AddComponent<frontend::DisplayPrice>();
    d.product = product;
    d.duration = true;
    // Up to three lines: the longer sentences of the speed effects wrap.
    auto& effect = MenuLabel(game, card, name + "Effect", {0.5f, 0.43f}, {210, 70}, 16);
    effect.gameObject().AddComponent<frontend::DisplayPerformanceInfo>().type = word;
    auto& buy = MenuButton(game, card, name, {0.5f, 0.15f}, {180, 50}, "buy", "compra");
    if (upgrade) buy.gameObject().AddComponent<engine::Outline>().SetEnabled(false);
    // Shown while the item can be bought: a green "+" badge on the button's corner.
    auto& plus = Child(game, buy.gameObject(), name + "Plus");
    Rect(plus, {1.0f, 1.0f}, {0, 0}, {22, 22});
    plus.AddComponent<engine::Image>().color = {0.18f, 0.70f, 0.25f, 1.0f};
    MenuLabel(game, plus, "Sign", {0.5f, 0.5f}, {22, 22}, 18, "+");
    return {&buy, &plus};
}

void PackButton(engine::Game& game, GameObject& content, const char* name, const char* productId,
                float x) {
    auto& button = MenuButton(game, content, name, {x, 0.15f}, {220, 70}, "", "");
    auto& store = button.gameObject().AddComponent<store::IAPButton>();
    store.productId = productId;
    store.accountId = frontend::MyIAPManager::AccountOfPlayer;
    auto& view = button.gameObject().AddComponent<frontend::IAPButtonView>();
    view.title = button.gameObject().GetComponentInChildren<engine::Text>();
    view.price = &MenuLabel(game, button.gameObject(), std::string(name) + "Price", {0.5f, 0.15f},
                            {200, 24}, 16);
}

}  // namespace

void AddShopPanel(engine::Game& game, GameObject& content) {
    auto glasses =
        ItemCard(game, content, "BuyGlasses", 0.1f, S::glasses, Lang::words::glasses, true);
    auto carbon = ItemCard(game, content, "BuyCarbonSails", 0.3f, S::carbonSail,
                           Lang::words::carbonSails, true);
    auto hull =
        ItemCard(game, content, "BuyLightHull", 0.5f, S::lightHull, Lang::words::lightHull, true);
    auto change = ItemCard(game, content, "BuyChangeSails", 0.7f, S::changeSail,
                           Lang::words::changeSails, false);
    auto clean =
        ItemCard(game, content, "BuyCleanHull", 0.9f, S::cleanHull, Lang::words::cleanHull, false);

    auto& dialogPanel = MenuPanel(game, content, "ShopConfirmPanel", false);
    dialogPanel.AddComponent<engine::ModalPanel>();
    auto& dialog = dialogPanel.AddComponent<frontend::ConfirmShopping>();
    dialog.firstLine = &MenuLabel(game, dialogPanel, "ShopFirstLine", {0.5f, 0.65f}, {900, 40}, 30);
    dialog.secondLine =
        &MenuLabel(game, dialogPanel, "ShopSecondLine", {0.5f, 0.55f}, {900, 40}, 26);
    dialog.ok = &MenuButton(game, dialogPanel, "ShopOk", {0.4f, 0.35f}, {200, 56}, "OK", "OK");
    MenuButton(game, dialogPanel, "ShopCancel", {0.6f, 0.35f}, {200, 56}, "Cancel", "Annulla")
        .onClick.Add([&dialog] { dialog.CloseDialog(); });

    auto& shop = content.AddComponent<InternalShop>();
    shop.glassesButton = glasses.button;
    shop.glassesPlus = glasses.plus;
    shop.carbonSailButton = carbon.button;
    shop.carbonSailPlus = carbon.plus;
    shop.lightHullButton = hull.button;
    shop.lightHullPlus = hull.plus;
    shop.changeSailButton = change.button;
    shop.changeSailPlus = change.plus;
    shop.cleanHullButton = clean.button;
    shop.cleanHullPlus = clean.plus;
    shop.confirmDialog = &dialogPanel;
    shop.pointsCheapValue = 20;
    shop.pointsPlusValue = 50;
    shop.pointsExtraValue = 250;

    PackButton(game, content, "Pack20", store::LocalStore::kPack20, 0.3f);
    PackButton(game, content, "Pack50", store::LocalStore::kPack50, 0.5f);
    PackButton(game, content, "Pack250", store::LocalStore::kPack250, 0.7f);
}

}  // namespace scenes
