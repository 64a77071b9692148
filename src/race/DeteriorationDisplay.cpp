#include "race/DeteriorationDisplay.h"

#include <string>

#include "platform/engine/core/Game.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/io/Prefs.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UIRect.h"
#include "race/EquipmentLink.h"
#include "shared/GameRecords.h"
#include "shared/Globals.h"

namespace race {

namespace {

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// A shop item whose duration can divide a wear count.
bool HasDuration(const shared::Globals& g, int itemId) {
    auto item = g.FindById(itemId);
    return item && item->duration != 0;
}

engine::GameObject* RowOf(engine::GameObject* row, engine::UIRect* bar) {
    if (row) return row;
    return bar ? &bar->gameObject() : nullptr;
}

// The formula's fraction may leave 0..1; a bar never draws beyond its own width.
void Draw(engine::UIRect* bar, float fraction, float fullWidth, const shared::Globals* g) {
    if (!bar) return;
    bar->size.x = engine::Mathf::Clamp01(fraction) * fullWidth;
    if (auto* image = bar->GetComponent<engine::Image>()) {
        image->color = DeteriorationDisplay::BarColor(fraction, g);
    }
}

void SetWidth(engine::UIRect* bar, float width) {
    if (bar) bar->size.x = width;
}

}  // namespace

engine::Color DeteriorationDisplay::BarColor(float fraction, const shared::Globals* globals) {
    if (fraction < kYellowFrom) return globals ? globals->green : engine::Color{0, 1, 0, 1};
    if (fraction < kRedFrom) return kYellow;
    return globals ? globals->red : engine::Color{1, 0, 0, 1};
}

void DeteriorationDisplay::Start() {
    startHullBar = hullBar ? hullBar->size.x : 0.0f;
    startSailsBar = sailsBar ? sailsBar->size.x : 0.0f;
    if (glassesObj) startGlassesBar = glassesBar ? glassesBar->size.x : 0.0f;

    auto& link = EquipmentLink::Of(game());
    connections_.push_back(link.OnLogin.Connect([this] { OnLogin(); }));
    connections_.push_back(link.OnLogout.Connect([this] { OnLogout(); }));
    connections_.push_back(link.OnCleanHullBought.Connect([this] { onCleanHullBought(); }));
    connections_.push_back(link.OnLightHullBought.Connect([this] { onCleanHullBought(); }));
    connections_.push_back(link.OnNewSailBought.Connect([this] { onNewSailBought(); }));
    connections_.push_back(link.OnCarbonSailBought.Connect([this] { onNewSailBought(); }));
    connections_.push_back(
        link.OnShopListServicesReady.Connect([this] { OnShopListServicesReady(); }));

    if (auto* g = shared::Globals::Instance(); g && g->logged) OnLogin();
}

void DeteriorationDisplay::OnDestroy() {
    connections_.clear();
}

void DeteriorationDisplay::OnLogin() {
    auto& link = EquipmentLink::Of(game());
    if (link.shopListService) link.shopListService();
}

void DeteriorationDisplay::OnShopListServicesReady() {
    auto* g = shared::Globals::Instance();
    if (!g) return;
    g->updateHullStatus();
    g->updateSailStatus();
    DisplayBars();
}

void DeteriorationDisplay::DisplayBars() {
    auto* g = shared::Globals::Instance();
    if (!g) return;
    const bool italian = game().prefs().GetString("lang") == "ita";
    for (auto* o : displayOnLogin) Show(o, true);
    for (auto* o : displayOnLoginItalianVersion) Show(o, italian);
    DrawHull(true);
    DrawSails(true);
    DrawGlasses();
}

void DeteriorationDisplay::DrawHull(bool alertByStatus) {
    auto* g = shared::Globals::Instance();
    if (!g) return;
    const auto& user = g->userData.user;
    const int daysLeft = user.lighthull ? user.day_ligth_hull : user.day_make_hull;
    const int item = user.lighthull ? shared::ShopItem::lightHull : shared::ShopItem::cleanHull;
    // Without the item's duration the wear cannot be known: no row rather than a wrong bar.
    const bool known = daysLeft < 0 || HasDuration(*g, item);
    Show(RowOf(hullObj, hullBar), known);
    if (!known) {
        Show(hullAlert, false);
        return;
    }
    Draw(hullBar, g->hullStatus, startHullBar, g);
    Show(hullAlert, alertByStatus && g->hullStatus >= kRedFrom);
}

void DeteriorationDisplay::DrawSails(bool alertByStatus) {
    auto* g = shared::Globals::Instance();
    if (!g) return;
    const auto& user = g->userData.user;
    const int item =
        user.carbonsails ? shared::ShopItem::carbonSails : shared::ShopItem::changeSails;
    const bool known = HasDuration(*g, item);
    Show(RowOf(sailsObj, sailsBar), known);
    if (!known) {
        Show(sailAlert, false);
        return;
    }
    Draw(sailsBar, g->sailStatus, startSailsBar, g);
    Show(sailAlert, alertByStatus && g->sailStatus >= kRedFrom);
}

void DeteriorationDisplay::DrawGlasses() {
    auto* g = shared::Globals::Instance();
    if (!g || !glassesObj) return;
    const auto& user = g->userData.user;
    if (!user.sunglasses) {
        glassesObj->SetActive(false);
        return;
    }
    const int days = user.day_sunglasses;
    auto item = g->FindById(shared::ShopItem::sunglasses);
    if (days >= 0 && (!item || item->duration == 0)) {
        engine::Debug::LogWarning("DeteriorationDisplay: no duration for the sunglasses");
        glassesObj->SetActive(false);
        return;
    }
    glassesObj->SetActive(true);
    engine::Debug::Log("Globals.Instance.userData.user.day_sunglasses" + std::to_string(days));
    glassesStatus =
        days < 0 ? 1.0f : 1.0f - static_cast<float>(days) / static_cast<float>(item->duration);
    Draw(glassesBar, glassesStatus, startGlassesBar, g);
}

void DeteriorationDisplay::onCleanHullBought() {
    DrawHull(false);
}

void DeteriorationDisplay::onNewSailBought() {
    DrawSails(false);
}

void DeteriorationDisplay::OnLogout() {
    const bool italian = game().prefs().GetString("lang") == "ita";
    for (auto* o : displayOnLogin) Show(o, false);
    if (italian) {
        for (auto* o : displayOnLoginItalianVersion) Show(o, false);
    }
    ResetBars();
}

void DeteriorationDisplay::ResetBars() {
    SetWidth(hullBar, startHullBar);
    SetWidth(sailsBar, startSailsBar);
    if (glassesObj) SetWidth(glassesBar, startGlassesBar);
}

}  // namespace race
