#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "shared/GameRecords.h"

namespace engine {
class Button;
class GameObject;
class Outline;
}  // namespace engine

namespace frontend {

// The points shop: five buy buttons, each interactable only when the player can afford the
// item and, for the three upgrades, does not own it yet. A press opens the confirmation
// dialog, whose OK asks the backend for the purchase.
class InternalShop : public engine::Component {
  public:
    // Stored as integers in scene data.
    enum class Shoppable : int {
        fake = 0,
        glasses = 1,
        carbonSail = 2,
        lightHull = 3,
        changeSail = 4,
        cleanHull = 5,
        pointsCheap = 6,
        pointsPlus = 7,
        tournament = 8,
        pointsExtra = 9,
    };

    // The five items; empty until the shop list has arrived.
    std::optional<shared::ShoppableData> carbonSail, glasses, cleanHull, lightHull, changeSail;

    // Scene settings.
    int pointsCheapValue = 0;
    int pointsPlusValue = 0;
    int pointsExtraValue = 0;
    engine::Button* carbonSailButton = nullptr;
    engine::Button* glassesButton = nullptr;
    engine::Button* cleanHullButton = nullptr;
    engine::Button* lightHullButton = nullptr;
    engine::Button* changeSailButton = nullptr;
    engine::GameObject* carbonSailPlus = nullptr;
    engine::GameObject* glassesPlus = nullptr;
    engine::GameObject* cleanHullPlus = nullptr;
    engine::GameObject* lightHullPlus = nullptr;
    engine::GameObject* changeSailPlus = nullptr;
    engine::GameObject* confirmDialog = nullptr;

    // Taken from the upgrade buttons; enabled marks an owned upgrade.
    engine::Outline* carbonSailButtonOutline = nullptr;
    engine::Outline* glassesButtonOutline = nullptr;
    engine::Outline* lightHullButtonOutline = nullptr;

    // False while the confirmation dialog is open.
    bool buttonsActive = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void UpdateButtons();

    void TryCarbonSailBuy();
    void TryLightHullBuy();
    void TryNewHullBuy();
    void TryChangeSailBuy();
    void TrySunGlassesBuy();

    // Each returns whether a purchase request went out (false without the item); done hears
    // whether the backend made it.
    using Done = std::function<void(bool)>;
    bool BuyCarbonSail(Done done = {});
    bool BuyLightHull(Done done = {});
    bool BuyNewHull(Done done = {});
    bool BuyChangeSail(Done done = {});
    bool BuySunGlasses(Done done = {});

    // The price shown for a product: items 1 to 5 their price, the store packs the scene's
    // values, 0 otherwise. Empty for an item the shop list does not hold (yet).
    std::optional<int> FindPrice(Shoppable product) const;
    int GetPrice(Shoppable product) const { return FindPrice(product).value_or(0); }

    void DisableButtons() { buttonsActive = false; }
    void EnableButtons() { buttonsActive = true; }

    // Raised after the items were taken again from a newly arrived shop list.
    engine::Event<void()> itemsChanged;

  private:
    void FillItems();
    void OpenDialog(Shoppable product);
    bool Buy(int itemId, Done done);

    engine::Event<void()>::Connection listReady_;
};

}  // namespace frontend
