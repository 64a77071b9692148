#pragma once

#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/math/Color.h"

namespace engine {
class GameObject;
class UIRect;
}  // namespace engine

namespace shared {
class Globals;
}

namespace race {

// The condition bars of the hull, the sails and the sunglasses, with warning colours and
// alerts, for the logged-in user; redrawn on login, logout, the shop list's arrival and every
// purchase of equipment.
class DeteriorationDisplay : public engine::Component {
  public:
    static constexpr float kYellowFrom = 0.6f;
    static constexpr float kRedFrom = 0.8f;
    static constexpr engine::Color kYellow{255.0f / 255.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

    // Settings.
    std::vector<engine::GameObject*> displayOnLogin;
    std::vector<engine::GameObject*> displayOnLoginItalianVersion;
    engine::GameObject* glassesObj = nullptr;  // the sunglasses row; optional
    // The hull and sails rows, hidden when their wear cannot be known; optional (the bar
    // itself is hidden when unset).
    engine::GameObject* hullObj = nullptr;
    engine::GameObject* sailsObj = nullptr;
    // Bars: rectangles whose width shows the wear, with an image that takes its colour.
    engine::UIRect* hullBar = nullptr;
    engine::UIRect* sailsBar = nullptr;
    engine::UIRect* glassesBar = nullptr;
    engine::GameObject* hullAlert = nullptr;
    engine::GameObject* sailAlert = nullptr;

    // State.
    float startHullBar = 0.0f;
    float startSailsBar = 0.0f;
    float startGlassesBar = 0.0f;
    float glassesStatus = 0.0f;

    void Start() override;
    void OnDestroy() override;

    void OnLogin();
    void OnLogout();
    void onCleanHullBought();
    void onNewSailBought();
    void OnShopListServicesReady();
    void DisplayBars();

    // Green below 0.6, yellow below 0.8, red from 0.8 (the green and red of Globals).
    static engine::Color BarColor(float fraction, const shared::Globals* globals);

  private:
    void DrawHull(bool alertByStatus);
    void DrawSails(bool alertByStatus);
    void DrawGlasses();
    void ResetBars();

    std::vector<engine::Event<void()>::Connection> connections_;
};

}  // namespace race
