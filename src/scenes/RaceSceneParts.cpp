#include "scenes/RaceSceneParts.h"

#include <memory>
#include <string>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/media/Cloth.h"
#include "platform/engine/media/Material.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIRect.h"
#include "platform/minimap/MinimapMarker.h"
#include "race/ArrowAngle.h"
#include "race/ClothAddWind.h"
#include "race/CreateNPCS.h"
#include "race/DeteriorationDisplay.h"
#include "race/HandleTransparency.h"
#include "race/PrecedenceCheck.h"
#include "race/RaceControlManager.h"
#include "race/RegattaItem.h"
#include "race/RegattaList.h"
#include "race/ShipControl.h"
#include "race/ShipWindInfo.h"
#include "race/SmartSailingNPC.h"
#include "race/SpumeManager.h"
#include "race/TraceOpponentPath.h"
#include "scenes/SceneBuild.h"
#include "shared/Lang.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// How far past the last mark the computer-steered boats sail before they stop.
constexpr float kRunOut = 50.0f;

engine::Text& Label(engine::Game& game, GameObject& parent, const std::string& name, Vec2 anchor,
                    Vec2 position, Vec2 size, int fontSize, const std::string& text = {}) {
    auto& o = Child(game, parent, name);
    Rect(o, anchor, position, size);
    auto& t = o.AddComponent<engine::Text>();
    t.fontSize = fontSize;
    t.color = engine::Color::White();
    t.text = text;
    return t;
}

// One condition row: its title, a bar growing from the left and an alert sign.
struct Row {
    GameObject* row;
    engine::UIRect* bar;
    GameObject* alert;
};

Row ConditionRow(engine::Game& game, GameObject& panel, const std::string& name,
                 shared::Lang::words title, float y) {
    auto& row = Child(game, panel, name + "Row");
    Rect(row, {0.0f, 1.0f}, {10.0f, y}, {260.0f, 30.0f}, {0.0f, 1.0f});
    Label(game, row, name + "Title", {0.0f, 0.5f}, {45.0f, 0.0f}, {90.0f, 26.0f}, 16,
          shared::Lang::Translate(title));
    auto& bar = Child(game, row, name + "Bar");
    auto& rect = Rect(bar, {0.0f, 0.5f}, {100.0f, 0.0f}, {140.0f, 14.0f}, {0.0f, 0.5f});
    bar.AddComponent<engine::Image>().sprite = "bar";
    auto& alert = Child(game, row, name + "Alert");
    Rect(alert, {1.0f, 0.5f}, {-8.0f, 0.0f}, {16.0f, 16.0f});
    alert.AddComponent<engine::Image>().sprite = "alert";
    alert.SetActive(false);
    return {&row, &rect, &alert};
}

}  // namespace

engine::Prefab RaceSceneParts::ComputerBoatTemplate() {
    return [](GameObject& boat) {
        engine::Game& game = boat.game();
        boat.SetTag(race::PrecedenceCheck::kNpcTag);
        // Around the hull's middle: the nearest boat starts 20 units from the player, out of
        // its reach of 6.
        boat.AddComponent<engine::SphereCollider>().radius = 1.5f;
        auto& marker = boat.AddComponent<minimap::MinimapMarker>();
        marker.icon = "npc";
        marker.color = {0.9f, 0.3f, 0.2f, 1.0f};
        marker.rotateWithObject = true;

        auto& hull = Child(game, boat, "Hull");
        hull.AddComponent<engine::MeshRenderer>().SetSharedMaterial(MaterialNamed("NpcHull"));
        auto& sail = Child(game, boat, "Sail");
        sail.transform().localPosition = {0.0f, 1.2f, 0.4f};
        sail.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        auto& sailCloth = Child(game, sail, "SailCloth");
        sailCloth.AddComponent<engine::MeshRenderer>().SetSharedMaterial(MaterialNamed("NpcSail"));
        // The spray on an object of its own, so a see-through penalty hides only the spray.
        auto& spray = Child(game, boat, "Spume");
        spray.AddComponent<race::SpumeManager>();

        auto& npc = boat.AddComponent<race::SmartSailingNPC>();
        npc.sail = &sail.transform();
        boat.AddComponent<race::ShipWindInfo>();
        auto& seeThrough = boat.AddComponent<race::HandleTransparency>();
        auto glass = MaterialNamed("SeeThrough");
        glass->shader = "Transparent";
        seeThrough.transparentMaterial = glass;
    };
}

engine::Prefab RaceSceneParts::GhostTemplate() {
    return [](GameObject& ghost) {
        engine::Game& game = ghost.game();
        auto& marker = ghost.AddComponent<minimap::MinimapMarker>();
        marker.icon = "ghost";
        marker.color = {0.6f, 0.8f, 1.0f, 0.8f};
        marker.rotateWithObject = true;

        auto& hull = Child(game, ghost, race::TraceOpponentPath::kHullName);
        Child(game, hull, "Hull")
            .AddComponent<engine::MeshRenderer>()
            .SetSharedMaterial(MaterialNamed("GhostHull"));
        auto& boom = Child(game, hull, race::TraceOpponentPath::kBoomName);
        boom.transform().localPosition = {0.0f, 1.2f, 0.4f};
        auto& sail = Child(game, boom, "Vela");
        sail.AddComponent<engine::SkinnedMeshRenderer>().SetSharedMaterial(
            MaterialNamed("GhostSail"));
        sail.AddComponent<engine::Cloth>();
        sail.AddComponent<race::ClothAddWind>().windMultiplier = 0.5f;
        // Untagged: gates count only the player's boat, and the computer boats' scan skips it.
        auto& collider = Child(game, ghost, "GhostCollider");
        collider.AddComponent<engine::BoxCollider>().size = {2.4f, 2.0f, 7.5f};
        // The spray on an object of its own, so a see-through penalty hides only the spray.
        auto& spray = Child(game, ghost, "Spume");
        auto& spume = spray.AddComponent<race::SpumeManager>();
        spume.spumeSpeedMultiplier = 0.4f;
        spume.gravityMultiplier = 0.05f;

        ghost.AddComponent<race::ShipWindInfo>();
        auto& seeThrough = ghost.AddComponent<race::HandleTransparency>();
        auto glass = MaterialNamed("SeeThrough");
        glass->shader = "Transparent";
        seeThrough.transparentMaterial = glass;
    };
}

engine::Prefab RaceSceneParts::GhostMarkerTemplate() {
    return [](GameObject& point) {
        auto& marker = point.AddComponent<minimap::MinimapMarker>();
        marker.icon = "trail";
        marker.color = {0.6f, 0.8f, 1.0f, 0.8f};
        marker.size = 0.3f;
    };
}

race::TraceOpponentPath& RaceSceneParts::AddGhostReplay(engine::Game& game) {
    auto& replay = game.CreateObject("OpponentPath").AddComponent<race::TraceOpponentPath>();
    replay.markerTemplate = GhostMarkerTemplate();
    replay.ghostTemplate = GhostTemplate();
    replay.pointsInterval = 1;
    return replay;
}

race::CreateNPCS& RaceSceneParts::AddComputerBoats(engine::Game& game,
                                                   race::RaceControlManager& control,
                                                   GameObject& playerBoat,
                                                   const std::vector<engine::Transform*>& marks) {
    auto& creator = control.gameObject().AddComponent<race::CreateNPCS>();
    creator.npcTemplate = ComputerBoatTemplate();
    creator.boat = &playerBoat;
    // Abreast of the player on the start line, far enough apart that no boat's way to the
    // start gate passes within reach of another's: nobody meets anybody at the gun.
    creator.boatDistance = 10.0f;
    creator.lineUpAxis = {1.0f, 0.0f, 0.0f};
    creator.waypoints = marks;
    if (marks.size() >= 2) {
        // A boat reports its arrival at the second-to-last waypoint: the last one lies past
        // the finish, straight on from the last leg.
        const Vec3 last = marks.back()->position();
        const Vec3 leg = last - marks[marks.size() - 2]->position();
        const Vec3 on = engine::Vector3::Normalize(Vec3(leg.x, 0.0f, leg.z));
        auto& runOut = game.CreateObject("NpcRunOut");
        runOut.transform().SetPosition(last + on * kRunOut);
        creator.waypoints.push_back(&runOut.transform());
    }
    return creator;
}

race::PrecedenceCheck& RaceSceneParts::AddPrecedenceCheck(engine::Game& game,
                                                          race::RaceControlManager& control,
                                                          GameObject& canvas) {
    if (control.shipControl) control.shipControl->gameObject().AddComponent<race::ShipWindInfo>();

    auto& debug = Child(game, canvas, "PrecedenceDebug");
    debug.SetActive(false);
    auto& object = game.CreateObject("PrecedenceCheck");
    auto& check = object.AddComponent<race::PrecedenceCheck>();
    check.raceControlManager = &control;
    check.penaltyText = control.penaltyText;
    check.raw1 = &Label(game, debug, "Raw1", {0.5f, 0.3f}, {0, 0}, {600, 30}, 16);
    check.raw2 = &Label(game, debug, "Raw2", {0.5f, 0.3f}, {0, -30}, {600, 30}, 16);
    check.raw3 = &Label(game, debug, "Raw3", {0.5f, 0.3f}, {0, -60}, {600, 30}, 16);
    // Runs from the race controller's set-up on.
    check.SetEnabled(false);
    control.precedenceCheck = &check;
    return check;
}

engine::Prefab RaceSceneParts::RegattaRowTemplate() {
    return [](GameObject& row) {
        engine::Game& game = row.game();
        Rect(row, {0.5f, 1.0f}, {0.0f, -30.0f}, {760.0f, 50.0f});
        auto& background = row.AddComponent<engine::Image>();
        background.sprite = "resultRow";
        auto& item = row.AddComponent<race::RegattaItem>();
        item.background = &background;
        // The times sit under the nicknames of the panel, the winner on the right.
        item.challengerTimeTxt =
            &Label(game, row, "ChallengerTime", {0.2f, 0.5f}, {0, 0}, {200, 40}, 24);
        item.challengedTimeTxt =
            &Label(game, row, "ChallengedTime", {0.5f, 0.5f}, {0, 0}, {200, 40}, 24);
        item.winnerTxt = &Label(game, row, "Winner", {0.8f, 0.5f}, {0, 0}, {260, 40}, 24);
    };
}

race::RegattaList& RaceSceneParts::AddRegattaResults(engine::Game& game,
                                                     race::RaceControlManager& control,
                                                     GameObject& canvas) {
    auto& holder = Child(game, canvas, "RegattaResults");
    auto& panel = Child(game, holder, "RegattaResultsPanel");
    Rect(panel, {0.5f, 0.5f}, {0, 0}, {900, 560});
    panel.AddComponent<engine::Image>().sprite = "resultsPanel";
    panel.SetActive(false);
    control.regattaResultsPanel = &panel;

    auto& list = holder.AddComponent<race::RegattaList>();
    list.regattaResult = &Label(game, panel, "RegattaResult", {0.5f, 0.9f}, {0, 0}, {800, 50}, 36);
    list.challengerNickTxt =
        &Label(game, panel, "ChallengerNick", {0.2f, 0.78f}, {0, 0}, {260, 40}, 26);
    list.challengedNickTxt =
        &Label(game, panel, "ChallengedNick", {0.5f, 0.78f}, {0, 0}, {260, 40}, 26);

    auto& content =
        ScrollView(game, panel, "RegattaScroll", "Content", {0.5f, 0.42f}, {0, 0}, {800, 330})
            .content->gameObject();
    list.listItem = RegattaRowTemplate();
    list.scrollListMembers = &content.transform();

    // The panel covers the end menu; closing it uncovers the way back.
    auto& close = Child(game, panel, "CloseResults");
    Rect(close, {0.95f, 0.93f}, {0, 0}, {70, 70});
    close.AddComponent<engine::Image>().sprite = "CloseResults";
    close.AddComponent<engine::Button>().onClick.Add([&panel] { panel.SetActive(false); });
    return list;
}

race::DeteriorationDisplay& RaceSceneParts::AddEquipmentDisplay(engine::Game& game,
                                                                GameObject& canvas,
                                                                GameObject& mark) {
    auto& panel = Child(game, canvas, "Equipment");
    Rect(panel, {0.0f, 1.0f}, {10.0f, -80.0f}, {280.0f, 130.0f}, {0.0f, 1.0f});
    panel.SetActive(false);
    auto hull = ConditionRow(game, panel, "Hull", shared::Lang::words::hullDeterioration, 0.0f);
    auto sails = ConditionRow(game, panel, "Sails", shared::Lang::words::sailDeterioration, -35.0f);
    auto glasses = ConditionRow(game, panel, "Glasses", shared::Lang::words::glasses, -70.0f);
    // A banner drawn for the Italian version only.
    auto& italian = Child(game, panel, "EquipmentBannerIta");
    Rect(italian, {0.0f, 0.0f}, {140.0f, -10.0f}, {280.0f, 20.0f});
    italian.AddComponent<engine::Image>().sprite = "equipmentIta";
    italian.SetActive(false);

    auto& display = panel.AddComponent<race::DeteriorationDisplay>();
    display.displayOnLogin = {&panel};
    display.displayOnLoginItalianVersion = {&italian};
    display.hullObj = hull.row;
    display.sailsObj = sails.row;
    display.glassesObj = glasses.row;
    display.hullBar = hull.bar;
    display.sailsBar = sails.bar;
    display.glassesBar = glasses.bar;
    display.hullAlert = hull.alert;
    display.sailAlert = sails.alert;

    auto& arrow = game.CreateObject("SunglassesArrow");
    arrow.AddComponent<engine::MeshRenderer>().SetSharedMaterial(MaterialNamed("Arrow"));
    arrow.SetActive(false);
    mark.AddComponent<race::ArrowAngle>().objectArrow = &arrow;
    return display;
}

}  // namespace scenes
