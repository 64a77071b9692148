#include "scenes/RaceScene.h"

#include <memory>
#include <string>
#include <tuple>
#include <typeindex>
#include <utility>
#include <vector>

#include "frontend/LanguageAdapter.h"
#include "online/BackOnInstantMatch.h"
#include "platform/camera/FollowCamera.h"
#include "platform/draw/Dial.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/io/Input.h"
#include "platform/engine/media/Animator.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/media/Cloth.h"
#include "platform/engine/media/ParticleSystem.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/UIRect.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapMarker.h"
#include "race/ArrowAngle.h"
#include "race/CameraFacing.h"
#include "race/ClothAddWind.h"
#include "race/DestroyParticleSystem.h"
#include "race/DeteriorationDisplay.h"
#include "race/DrawPath.h"
#include "race/DualJoystickBoatController.h"
#include "race/FillStartScreen.h"
#include "race/FinishMessage.h"
#include "race/Follow.h"
#include "race/HandleTransparency.h"
#include "race/LeftJoystick.h"
#include "race/PrecedenceCheck.h"
#include "race/RaceControlManager.h"
#include "race/RacingScript.h"
#include "race/RightJoystick.h"
#include "race/RotateRudder.h"
#include "race/RotateWind.h"
#include "race/ShipControl.h"
#include "race/ShipWindInfo.h"
#include "race/SmartSailingNPC.h"
#include "race/SpeedCalculator.h"
#include "race/SpumeManager.h"
#include "race/TogglePauseRace.h"
#include "race/TraceOpponentPath.h"
#include "race/WindManager.h"
#include "race/changeDeformation.h"
#include "race/followBoat.h"
#include "race/waveAngles.h"
#include "scenes/RaceSceneParts.h"
#include "scenes/SceneBuild.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// The course, in scene units (the boat sails its polar speed in units per second). The wind
// starts from 0 degrees (from +z). A triangle: the start line across the z axis, a beat up to
// the windward mark, a reach out to the right to the wing mark, and a run down to the finish
// beside the start. No leg runs through a gate other than its own (the beat keeps to tacking
// lanes of x 600..900), and each mark turns the boat on to the side it left the gate by, so
// no boat rounding it crosses it again.
struct GateSpec {
    const char* name;
    Vec3 position;
    float width;
    float yaw;  // 0: the gate's line runs across the z axis; 90: along it
};
constexpr GateSpec kCourse[] = {
    {"Start", {750.0f, 0.0f, 150.0f}, 240.0f, 0.0f},
    {"Windward", {750.0f, 0.0f, 900.0f}, 80.0f, 0.0f},
    {"Wing", {1250.0f, 0.0f, 960.0f}, 100.0f, 90.0f},
    {"Finish", {1350.0f, 0.0f, 200.0f}, 160.0f, 0.0f},
};
constexpr Vec3 kBoatStart{690.0f, 0.0f, 60.0f};
constexpr float kBoatStartYaw = 40.0f;

// The race's frame order. Within each frame phase (fixed step, update, late update) the
// components run by these numbers, lowest first, and in creation order when equal. Each
// shared value has one writer, which runs before its readers: the controls set helm and
// sheet; the wind schedule sets the wind, unless a ghost replays a first racer's track, whose
// wind the replay then sets instead; the boats move in that wind; the wind sides and right of
// way judge where they are; the controller keeps time and gates; the effects and the HUD show
// what all of these wrote. The camera follows the boat in the late phase, after everything
// else. A component of a type not listed here runs with the effects and the HUD.
enum RaceStage : int {
    kControls = -600,
    kWind = -500,
    kGhostReplay = -400,
    kBoats = -300,
    kWindSide = -250,
    kRightOfWay = -200,
    kRaceController = -100,
    kEffectsAndHud = 0,
    kCamera = 100,
};

void SetRaceFrameOrder(engine::Game& game) {
    const std::pair<std::type_index, RaceStage> order[] = {
        {typeid(race::RightJoystick), kControls},
        {typeid(race::LeftJoystick), kControls},
        {typeid(race::DualJoystickBoatController), kControls},
        {typeid(race::WindManager), kWind},
        {typeid(race::TraceOpponentPath), kGhostReplay},
        {typeid(race::ShipControl), kBoats},
        {typeid(race::SmartSailingNPC), kBoats},
        {typeid(race::ShipWindInfo), kWindSide},
        {typeid(race::PrecedenceCheck), kRightOfWay},
        {typeid(race::RaceControlManager), kRaceController},
        {typeid(race::RacingScript), kRaceController},
        {typeid(race::DrawPath), kEffectsAndHud},
        {typeid(race::RotateRudder), kEffectsAndHud},
        {typeid(race::ClothAddWind), kEffectsAndHud},
        {typeid(race::SpumeManager), kEffectsAndHud},
        {typeid(race::HandleTransparency), kEffectsAndHud},
        {typeid(race::waveAngles), kEffectsAndHud},
        {typeid(race::changeDeformation), kEffectsAndHud},
        {typeid(race::Follow), kEffectsAndHud},
        {typeid(race::followBoat), kEffectsAndHud},
        {typeid(race::CameraFacing), kEffectsAndHud},
        {typeid(engine::ParticleSystem), kEffectsAndHud},
        {typeid(engine::AudioSource), kEffectsAndHud},
        {typeid(race::RotateWind), kEffectsAndHud},
        {typeid(minimap::Minimap), kEffectsAndHud},
        {typeid(race::ArrowAngle), kEffectsAndHud},
        {typeid(race::DeteriorationDisplay), kEffectsAndHud},
        {typeid(race::FinishMessage), kEffectsAndHud},
        {typeid(camera::FollowCamera), kCamera},
    };
    for (const auto& [type, stage] : order) game.SetExecutionOrder(type, stage);
}

engine::Text& Label(engine::Game& game, GameObject& parent, const std::string& name, Vec2 anchor,
                    Vec2 size, int fontSize, const std::string& text = {}) {
    auto& o = Child(game, parent, name);
    Rect(o, anchor, {0, 0}, size);
    auto& t = o.AddComponent<engine::Text>();
    t.fontSize = fontSize;
    t.color = Color::White();
    t.text = text;
    return t;
}

// A text of the race screen in both languages: English until a language is chosen.
engine::Text& TwoLanguageText(engine::Game& game, GameObject& parent, const std::string& name,
                              Vec2 anchor, Vec2 size, int fontSize, const std::string& english,
                              const std::string& italian) {
    auto& t = Label(game, parent, name, anchor, size, fontSize, english);
    auto& adapter = t.gameObject().AddComponent<frontend::LanguageAdapter>();
    adapter.engTxt = english;
    adapter.itaTxt = italian;
    return t;
}

engine::Button& ButtonAt(engine::Game& game, GameObject& parent, const std::string& name,
                         Vec2 anchor, Vec2 size) {
    auto& o = Child(game, parent, name);
    Rect(o, anchor, {0, 0}, size);
    o.AddComponent<engine::Image>().sprite = name;
    return o.AddComponent<engine::Button>();
}

GameObject& Panel(engine::Game& game, GameObject& parent, const std::string& name, bool shown) {
    auto& o = Child(game, parent, name);
    o.SetActive(shown);
    return o;
}

engine::ParticleSystem& Spray(engine::Game& game, GameObject& parent, const std::string& name,
                              Vec3 local) {
    auto& o = Child(game, parent, name);
    o.transform().localPosition = local;
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    ps.main.startSpeed = 1.0f;
    ps.main.startLifetime = 1.2f;
    ps.main.gravityModifier = 1.0f;
    ps.emission.rateOverTime = 40.0f;
    return ps;
}

struct Boat {
    GameObject* root = nullptr;
    race::ShipControl* ship = nullptr;
    engine::Transform* pointBoat = nullptr;
};

Boat FillBoat(engine::Game& game, GameObject& boat) {
    boat.AddComponent<engine::Rigidbody>();
    boat.AddComponent<race::SpeedCalculator>();
    auto& marker = boat.AddComponent<minimap::MinimapMarker>();
    marker.icon = "boat";
    marker.rotateWithObject = true;

    auto& hull = Child(game, boat, "BoatRotation");
    auto& hullMesh = Child(game, hull, "Hull");
    hullMesh.AddComponent<engine::MeshRenderer>().SetSharedMaterial(MaterialNamed("Hull"));

    auto& boom = Child(game, hull, "AstaVela");
    boom.transform().localPosition = {0.0f, 1.2f, 0.4f};
    boom.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    auto& sailBody = Child(game, boom, "ContentVela");
    auto& mainSail = Child(game, sailBody, "Vela");
    auto& velaRenderer = mainSail.AddComponent<engine::SkinnedMeshRenderer>();
    velaRenderer.SetSharedMaterial(MaterialNamed("Sail"));
    mainSail.AddComponent<engine::Cloth>();
    mainSail.AddComponent<race::ClothAddWind>().windMultiplier = 0.5f;
    auto& jib = Child(game, hull, "Fiocco");
    jib.transform().localPosition = {0.0f, 1.0f, 2.6f};
    auto& fioccoRenderer = jib.AddComponent<engine::SkinnedMeshRenderer>();
    fioccoRenderer.SetSharedMaterial(MaterialNamed("Jib"));
    jib.AddComponent<engine::Cloth>();
    jib.AddComponent<race::ClothAddWind>().windMultiplier = 0.5f;

    auto& wheel = Child(game, hull, "Volante");
    wheel.transform().localPosition = {0.6f, 0.8f, -2.2f};
    auto& wheel2 = Child(game, hull, "Volante2");
    wheel2.transform().localPosition = {-0.6f, 0.8f, -2.2f};
    auto& rudder = Child(game, hull, "Rudder");
    rudder.transform().localPosition = {0.0f, -0.5f, -2.8f};
    rudder.AddComponent<race::RotateRudder>();

    auto& jockLeft = Child(game, hull, "JockLeft");
    jockLeft.transform().localPosition = {-0.9f, 0.7f, -1.8f};
    auto& boneLeft = Child(game, jockLeft, "JockBellyBoneLeft");
    auto& jockRight = Child(game, hull, "JockRight");
    jockRight.transform().localPosition = {0.9f, 0.7f, -1.8f};
    auto& boneRight = Child(game, jockRight, "JockBellyBoneRight");

    auto& collider = Child(game, boat, "BoatCollider");
    collider.SetTag(race::RacingScript::kBoatTag);
    auto& box = collider.AddComponent<engine::BoxCollider>();
    box.size = {2.4f, 2.0f, 7.5f};

    auto& point = Child(game, boat, "PointBoat");
    point.transform().localPosition = {0.0f, 0.0f, 0.0f};

    auto& spray = Child(game, boat, "Spume");
    auto& spume = spray.AddComponent<race::SpumeManager>();
    spume.spumeSpeedMultiplier = 0.4f;
    spume.gravityMultiplier = 0.05f;
    spume.engineSpumeBack = &Spray(game, spray, "SpumeBack", {0.0f, 0.0f, -3.6f});
    spume.engineSpumeLeft = &Spray(game, spray, "SpumeLeft", {-1.1f, 0.0f, 1.5f});
    spume.engineSpumeRight = &Spray(game, spray, "SpumeRight", {1.1f, 0.0f, 1.5f});
    spume.engineSpumeLeftLittle = &Spray(game, spray, "SpumeLeftLittle", {-0.9f, 0.0f, 2.8f});
    spume.engineSpumeRightLittle = &Spray(game, spray, "SpumeRightLittle", {0.9f, 0.0f, 2.8f});

    auto& ship = boat.AddComponent<race::ShipControl>();
    ship.acceleration = 1.5f;
    ship.minspeed = -0.25f;
    ship.speed = 1.0f;
    ship.rudder = 0.0f;
    ship.pitchSpeed = 2.0f;
    ship.pitchPower = 0.1f;
    ship.AstaVela = &boom.transform();
    ship.ContentVela = &sailBody.transform();
    ship.boatRotation = &hull.transform();
    ship.Volante = &wheel.transform();
    ship.Volante2 = &wheel2.transform();
    ship.jockBellyBoneLeft = &boneLeft.transform();
    ship.jockBellyBoneRight = &boneRight.transform();
    ship.jockLeft = &jockLeft;
    ship.jockRight = &jockRight;
    ship.vela = &velaRenderer;
    ship.fiocco = &fioccoRenderer;
    ship.carbonVela = MaterialNamed("CarbonSail");
    ship.carbonFiocco = MaterialNamed("CarbonJib");
    ship.spumeManager = &spume;
    // Sailed from the countdown on.
    ship.SetEnabled(false);

    auto& trail = boat.AddComponent<race::DrawPath>();
    trail.pathMarkerDistance = 15.0f;
    trail.pathMarker = [](GameObject& o) {
        auto& m = o.AddComponent<minimap::MinimapMarker>();
        m.icon = "trail";
        m.size = 0.3f;
    };
    return {&boat, &ship, &point.transform()};
}

Boat BuildBoat(engine::Game& game) {
    auto& boat = game.CreateObject("PlayerBoat");
    boat.transform().SetPosition(kBoatStart);
    boat.transform().SetEulerAngles({0.0f, kBoatStartYaw, 0.0f});
    return FillBoat(game, boat);
}

void BuildCourse(engine::Game& game, race::RaceControlManager& control) {
    auto& course = game.CreateObject("Course");
    for (const GateSpec& gateSpec : kCourse) {
        auto& gate = Child(game, course, gateSpec.name);
        gate.transform().SetPosition(gateSpec.position);
        gate.transform().SetEulerAngles({0.0f, gateSpec.yaw, 0.0f});
        auto& trigger = gate.AddComponent<engine::BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = {gateSpec.width, 20.0f, 8.0f};
        gate.AddComponent<race::RacingScript>().raceControlManager = &control;
        gate.AddComponent<engine::Animator>();
        for (float side : {-0.5f, 0.5f}) {
            auto& buoy = Child(game, gate, side < 0 ? "BuoyLeft" : "BuoyRight");
            buoy.transform().localPosition = {side * gateSpec.width, 0.0f, 0.0f};
            buoy.AddComponent<engine::MeshRenderer>().SetSharedMaterial(MaterialNamed("Buoy"));
        }
        auto& blink = Child(game, gate, "Blink");
        auto& blinkMarker = blink.AddComponent<minimap::MinimapMarker>();
        blinkMarker.icon = "next";
        blinkMarker.color = {1.0f, 0.85f, 0.1f, 1.0f};
        auto& point = Child(game, gate, "Point");
        point.AddComponent<minimap::MinimapMarker>().icon = "mark";
        control.elements.push_back({&gate, 0, &blink, &point});
    }
    // The committee boat's start gun: a one-shot puff of smoke.
    auto& gun = Child(game, course, "StartGun");
    gun.transform().SetPosition(kCourse[0].position + Vec3(kCourse[0].width / 2 + 10.0f, 2, 0));
    auto& smoke = gun.AddComponent<engine::ParticleSystem>();
    smoke.main.loop = false;
    smoke.main.duration = 1.5f;
    gun.AddComponent<race::DestroyParticleSystem>();
}

void BuildWater(engine::Game& game, GameObject& boat) {
    auto& water = game.CreateObject("Water");
    water.transform().SetPosition({750.0f, 0.0f, 900.0f});
    auto material = MaterialNamed("Water");
    material->shader = "Water";
    water.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
    auto& waveA = Child(game, water, "WaveDirectionA");
    waveA.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    auto& waveB = Child(game, water, "WaveDirectionB");
    waveB.transform().SetEulerAngles({0.0f, -60.0f, 0.0f});
    auto& waves = water.AddComponent<race::waveAngles>();
    waves.material = material;
    waves.windDirection1 = &waveA.transform();
    waves.windDirection2 = &waveB.transform();

    auto& ripple = game.CreateObject("Ripple");
    ripple.AddComponent<engine::MeshRenderer>().SetSharedMaterial(MaterialNamed("Ripple"));
    ripple.AddComponent<race::changeDeformation>().speed = 0.5f;
    ripple.AddComponent<race::Follow>().toFollow = &boat.transform();

    auto& bow = game.CreateObject("BowWave");
    bow.AddComponent<engine::ParticleSystem>().main.startSpeed = 0.5f;
    bow.AddComponent<race::followBoat>().objectBoat = &boat.transform();
}

}  // namespace

void BuildBoatParts(engine::GameObject& boat) {
    FillBoat(boat.game(), boat);
}

void BuildRace(engine::Game& game) {
    game.Service<engine::Input>();
    game.Service<engine::EventSystem>();
    SetRaceFrameOrder(game);

    // The wind comes first: the boat and the controller read it when they start.
    auto& windObject = game.CreateObject("Wind");
    auto& wind = windObject.AddComponent<race::WindManager>();
    wind.startWindDirection = 0.0f;
    wind.minWindIntensity = 10.0f;
    wind.maxWindIntensity = 25.0f;

    Boat boat = BuildBoat(game);
    // Parents of the minimap trails of the networked boats (own and opponent's).
    game.CreateObject("PlayerMarkers");
    game.CreateObject("OpponentInstantMarkers");

    auto& cameraObject = game.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>().farClipPlane = 3000.0f;
    auto& follow = cameraObject.AddComponent<camera::FollowCamera>();
    follow.target = &boat.root->transform();
    follow.distance = 10.0f;
    follow.height = 5.0f;
    follow.heightDamping = 2.0f;
    follow.rotationDamping = 3.0f;

    auto& controlObject = game.CreateObject(race::RaceControlManager::kObjectName);
    auto& control = controlObject.AddComponent<race::RaceControlManager>();
    control.maxSeconds = 900;
    control.defaultTimeScale = 1.0f;
    control.savePathInterval = 1.0f;
    control.npcNumber = 3;
    control.shipControl = boat.ship;
    control.followCamera = &follow;
    control.pointBoat = boat.pointBoat;
    auto& finishSound = controlObject.AddComponent<engine::AudioSource>();
    finishSound.clip = "finish";
    finishSound.clipLength = 2.0f;
    finishSound.SetEnabled(false);
    control.audioFinish = &finishSound;

    BuildCourse(game, control);
    BuildWater(game, *boat.root);

    // The user interface, laid out on a 1280 x 720 reference screen.
    auto& canvasObject = game.CreateObject("Canvas");
    canvasObject.AddComponent<engine::UIRect>();
    canvasObject.AddComponent<engine::Canvas>();
    auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1280.0f, 720.0f};
    scaler.matchWidthOrHeight = 1.0f;

    auto& hud = Child(game, canvasObject, "HUD");
    control.textTime = &Label(game, hud, "TextTime", {0.5f, 0.95f}, {200, 50}, 36, "00:00");
    // Right of the sheet's rope, clear of the knob wherever it is hauled to.
    control.textWind = &Label(game, hud, "TextWind", {0.2f, 0.15f}, {160, 40}, 28);
    control.textSpeed = &Label(game, hud, "TextSpeed", {0.2f, 0.08f}, {160, 40}, 28);
    // What each number is, with its unit, just right of it.
    control.textWind->alignment = engine::TextAlignment::Right;
    control.textSpeed->alignment = engine::TextAlignment::Right;
    for (auto [name, y, english, italian] :
         {std::tuple{"WindCaption", 0.15f, "kn wind", "nodi vento"},
          std::tuple{"SpeedCaption", 0.08f, "kn boat speed", "nodi velocità barca"}}) {
        TwoLanguageText(game, hud, name, {0.355f, y}, {220, 40}, 20, english, italian).alignment =
            engine::TextAlignment::Left;
    }

    auto& mapObject = Child(game, hud, "Minimap");
    Rect(mapObject, {0.88f, 0.78f}, {0, 0}, {220, 220});
    auto& map = mapObject.AddComponent<minimap::Minimap>();
    map.center = &boat.root->transform();
    map.range = 600.0f;
    map.radius = 110.0f;
    auto& windIcon = Child(game, mapObject, "WindIcon");
    Rect(windIcon, {0.5f, 0.5f}, {0, 0}, {40, 40});
    windIcon.AddComponent<engine::Image>().sprite = "windArrow";
    auto& windAnimator = windIcon.AddComponent<engine::Animator>();
    // While the wind changes its arrow blinks; then it shows steady again.
    engine::AnimationClip blink;
    blink.length = 0.6f;
    blink.loop = true;
    blink.tracks.push_back(
        {"", engine::AnimatedProperty::Alpha, {{0.0f, 1.0f}, {0.3f, 0.25f}, {0.6f, 1.0f}}});
    windAnimator.AddState("mapblink", blink);
    engine::AnimationClip steady;
    steady.tracks.push_back({"", engine::AnimatedProperty::Alpha, {{0.0f, 1.0f}}});
    windAnimator.AddState("mapnormal", steady);
    auto& rotateWind = windIcon.AddComponent<race::RotateWind>();
    rotateWind.windManager = &wind;
    rotateWind.map = &map;
    rotateWind.iconRect = &windIcon.transform();
    map.windIndicator = &windIcon;
    wind.mapAnimator = &windAnimator;

    // Joystick panel: the sheet slider on the left (hanging from the top of the screen, its
    // knob travelling down to the bottom), the helm wheel on the right. A press catches the
    // sheet above the knob's resting line, so the loose loop of rope, where a person presses,
    // is drawn entirely above it.
    auto& joystickPanel = Panel(game, canvasObject, "JoystickPanel", false);
    control.joystickPanel = &joystickPanel;
    auto& sheet = Child(game, joystickPanel, "SheetSlider");
    Rect(sheet, {0.1f, 1.0f}, {0, 0}, {120, 720}, {0.5f, 1.0f});
    sheet.AddComponent<engine::Image>().sprite = "rope";
    auto& knob = Child(game, sheet, "SheetKnob");
    Rect(knob, {0.5f, 1.0f}, {0, -210}, {90, 90});
    auto& knobImage = knob.AddComponent<engine::Image>();
    knobImage.sprite = "knob";
    knobImage.color = Color::Clear();
    auto& freeRope = Child(game, sheet, "FreeRope");
    Rect(freeRope, {0.5f, 1.0f}, {0, -110}, {40, 180});
    freeRope.AddComponent<engine::Image>().sprite = "looseRope";
    auto& left = sheet.AddComponent<race::LeftJoystick>();
    left.joystickKnobImage = &knobImage;
    left.freeRope = &freeRope;

    auto& helm = Child(game, joystickPanel, "HelmWheel");
    Rect(helm, {0.85f, 0.3f}, {0, 0}, {300, 300});
    helm.AddComponent<engine::Image>().sprite = "wheel";
    auto& helmKnob = Child(game, helm, "WheelKnob");
    Rect(helmKnob, {0.5f, 0.5f}, {0, 0}, {80, 80});
    helmKnob.AddComponent<engine::Image>().sprite = "wheelHub";
    auto& right = helm.AddComponent<race::RightJoystick>();
    // The spokes turn with the wheel's angle; the wheel's own rectangle stays put under the
    // finger, whose angle it measures.
    auto& spokes = Child(game, helm, "WheelSpokes");
    Rect(spokes, {0.5f, 0.5f}, {0, 0}, {300, 300});
    auto& spokesImage = spokes.AddComponent<engine::Image>();
    spokesImage.sprite = "wheelSpokes";
    spokesImage.raycastTarget = false;
    spokes.AddComponent<draw::Dial>().angle = [&right] { return right.inputVector.x; };

    // Sampled every physics step, also while the panel is hidden.
    auto& controls = game.CreateObject("Controls");
    auto& dual = controls.AddComponent<race::DualJoystickBoatController>();
    dual.leftJoystick = &left;
    dual.rightJoystick = &right;

    auto& command = Panel(game, canvasObject, "Command", false);
    control.command = &command;
    Label(game, command, "CommandHint", {0.5f, 0.88f}, {400, 30}, 18);

    auto& pausePanel = Panel(game, canvasObject, "PausePanel", false);
    control.pausePanel = &pausePanel;
    auto& pauseToggleObject = Child(game, pausePanel, "PauseToggle");
    Rect(pauseToggleObject, {0.05f, 0.92f}, {0, 0}, {70, 70});
    pauseToggleObject.AddComponent<engine::Image>().sprite = "pause";
    auto& pauseToggle = pauseToggleObject.AddComponent<engine::Toggle>();
    auto& back = ButtonAt(game, pausePanel, "Back", {0.05f, 0.8f}, {120, 60});
    back.gameObject().SetActive(false);
    // The race is paused while Back shows: it restores the time scale, leaves a real-time
    // match's room and goes home.
    auto& backOnMatch = back.gameObject().AddComponent<online::BackOnInstantMatch>();
    back.onClick.Add([&backOnMatch] { backOnMatch.Back(); });
    // Active from the start, so that leaving the application before the race goes (or in a
    // regatta, which never shows the pause panel) still turns the toggle on.
    auto& pauseControl = Child(game, canvasObject, "PauseControl");
    auto& pauser = pauseControl.AddComponent<race::TogglePauseRace>();
    pauser.back = &back.gameObject();
    pauser.toggle = &pauseToggle;
    pauseToggle.onValueChanged.Add([&pauser](bool on) { pauser.TogglePause(on); });

    auto& mapPanel = Panel(game, canvasObject, "MapPanel", false);
    control.mapPanel = &mapPanel;
    auto& startScreen = mapPanel.AddComponent<race::FillStartScreen>();
    startScreen.windForceText =
        &Label(game, mapPanel, "WindForceText", {0.5f, 0.6f}, {500, 40}, 30);
    startScreen.regattaFieldText =
        &Label(game, mapPanel, "RegattaFieldText", {0.5f, 0.52f}, {500, 40}, 30);

    auto& helpPanel = Panel(game, canvasObject, "HelpPanel", false);
    control.helpPanel = &helpPanel;
    // A dark card behind the text, so it reads over the water and the boat.
    auto& helpCard = Child(game, helpPanel, "HelpCard");
    Rect(helpCard, {0.5f, 0.5f}, {0, 0}, {1040, 600});
    auto& helpCardImage = helpCard.AddComponent<engine::Image>();
    helpCardImage.color = {0.02f, 0.08f, 0.16f, 0.85f};
    helpCardImage.raycastTarget = false;
    TwoLanguageText(
        game, helpPanel, "HelpText", {0.5f, 0.5f}, {1000, 560}, 20,
        "The wind: on the minimap (top right) the arrow shows where the wind blows to; it "
        "comes from behind the arrow. No boat sails straight into the wind: sail at an angle "
        "to it, and zigzag (tack) towards a mark that lies upwind.\n\n"
        "The wheel (bottom right): put a finger on it and turn it. The boat turns while the "
        "wheel is off centre; let go and the wheel returns to the centre.\n\n"
        "The sheet (the rope on the left): press the loose rope near its top and pull down to "
        "haul the sail in; let go and the sail runs out. Haul in when sailing close to the "
        "wind, ease out with the wind behind you.\n\n"
        "Luffing: too close to the wind, or with the sail let out, the sail flaps and the boat "
        "stops. Turn away from the wind with the wheel and pull the sheet in to sail again.\n\n"
        "Pass the gates in order; the blinking mark on the minimap is the next one.",
        "Il vento: sulla minimappa (in alto a destra) la freccia indica dove soffia il vento; "
        "arriva da dietro la freccia. Nessuna barca naviga dritta contro il vento: naviga "
        "di traverso e procedi a zig-zag (di bolina) verso una boa sopravento.\n\n"
        "Il timone (in basso a destra): appoggia un dito e giralo. La barca gira finché il "
        "timone non è al centro; lascialo e torna al centro.\n\n"
        "La scotta (la cima a sinistra): premi la cima lenta vicino all'alto e tira giù per "
        "cazzare la vela; lasciala e la vela si lasca. Cazza stretto di bolina, lasca con il "
        "vento in poppa.\n\n"
        "Fileggiare: troppo vicino al vento, o con la vela lasciata andare, la vela sbatte e "
        "la barca si ferma. Allontanati dal vento con il timone e cazza la scotta per "
        "ripartire.\n\n"
        "Passa le boe in ordine; il segno lampeggiante sulla minimappa è la prossima.");
    ButtonAt(game, helpPanel, "CloseHelp", {0.9f, 0.85f}, {90, 90}).onClick.Add([&control] {
        control.RestartFromHelp();
    });

    // The Play button stays out of the start screen: after the wind help closes, the next
    // press starts the countdown. It goes once the countdown runs.
    auto& play = ButtonAt(game, canvasObject, "ButtonPlay", {0.5f, 0.2f}, {240, 80});
    control.buttonPlay = &play.gameObject();
    play.onClick.Add([&control, &play] {
        control.Play();
        if (control.countdownStarted()) play.gameObject().SetActive(false);
    });

    auto& penaltyPanel = Panel(game, canvasObject, "PenaltyPanel", false);
    control.penaltyPanel = &penaltyPanel;
    control.penaltyText = &Label(game, penaltyPanel, "PenaltyText", {0.5f, 0.7f}, {300, 60}, 40);

    auto& waitPanel = Panel(game, canvasObject, "Wait", false);
    Rect(waitPanel, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    waitPanel.AddComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.4f};
    waitPanel.GetComponent<engine::Image>()->raycastTarget = false;
    control.wait = &waitPanel;
    auto& counter = Label(game, canvasObject, "TimeCounter", {0.5f, 0.5f}, {300, 150}, 96);
    counter.gameObject().SetActive(false);
    control.timeCounter = &counter;

    auto& endMenu = Panel(game, canvasObject, "EndMenu", false);
    control.endMenu = &endMenu;
    auto& finishText = Label(game, endMenu, "FinishText", {0.5f, 0.6f}, {700, 60}, 36);
    finishText.gameObject().AddComponent<race::FinishMessage>().raceControlManager = &control;
    control.trainigResult = &Label(game, endMenu, "TrainingResult", {0.5f, 0.5f}, {700, 50}, 30);
    auto& replay = ButtonAt(game, endMenu, "ButtonReplay", {0.4f, 0.3f}, {200, 70});
    replay.gameObject().SetActive(false);
    replay.onClick.Add([&game] { game.sceneManager().LoadScene(kRaceScene); });
    control.buttonReplay = &replay.gameObject();
    ButtonAt(game, endMenu, "ButtonMenu", {0.6f, 0.3f}, {200, 70}).onClick.Add([&game, &control] {
        control.RestoreTimeScale();  // the finish left the game paused
        game.sceneManager().LoadScene(shared::kHomeScene);
    });

    auto& canceled = Label(game, canvasObject, "CanceledMatchText", {0.5f, 0.4f}, {700, 50}, 30);
    canceled.gameObject().SetActive(false);
    control.CanceledMatchText = &canceled.gameObject();
    RaceSceneParts::AddRegattaResults(game, control, canvasObject);

    // The luffing alerts: an orange banner near the top, each saying what happens and what to
    // do, above the penalty countdown, which it never covers.
    struct AlertText {
        const char* name;
        const char* english;
        const char* italian;
    };
    const AlertText alerts[] = {
        {"AlertControv1",
         "Head to wind with the sail let out: the boat has stopped. Turn the "
         "wheel to bear away, then pull the sheet in.",
         "Prua al vento con la vela lasca: la barca è ferma. Gira il timone per poggiare, poi "
         "cazza la scotta."},
        {"AlertControv2",
         "Too close to the wind: the sail luffs and the boat stops. Turn the "
         "wheel to bear away from the wind.",
         "Troppo vicino al vento: la vela fileggia e la barca si ferma. Gira il timone per "
         "allontanarti dal vento."},
        {"AlertControv3",
         "The sail is flapping, let out: pull the sheet in (press the rope "
         "and draw it down).",
         "La vela sbatte, è lasca: cazza la scotta (premi la cima e tirala giù)."},
    };
    GameObject* alertObjects[3];
    for (int i = 0; i < 3; ++i) {
        auto& alert = Child(game, canvasObject, alerts[i].name);
        Rect(alert, {0.5f, 0.86f}, {0, 0}, {820, 70});
        alert.AddComponent<engine::Image>().sprite = alerts[i].name;
        TwoLanguageText(game, alert, "AlertText", {0.5f, 0.5f}, {800, 64}, 20, alerts[i].english,
                        alerts[i].italian);
        alert.SetActive(false);
        alertObjects[i] = &alert;
    }
    control.AlertControv1 = alertObjects[0];
    control.AlertControv2 = alertObjects[1];
    control.AlertControv3 = alertObjects[2];

    // Right of way, the ghost of a deferred regatta, the computer-steered boats of a training
    // (sailing the marks in course order) and the equipment display, whose sunglasses arrow
    // points at the windward mark.
    RaceSceneParts::AddPrecedenceCheck(game, control, canvasObject);
    RaceSceneParts::AddGhostReplay(game);
    std::vector<engine::Transform*> marks;
    for (const auto& gate : control.elements) marks.push_back(&gate.element->transform());
    RaceSceneParts::AddComputerBoats(game, control, *boat.root, marks);
    RaceSceneParts::AddEquipmentDisplay(game, canvasObject, *control.elements[1].element);
}

void RegisterRaceScene(engine::SceneManager& scenes) {
    scenes.Register(kRaceScene, BuildRace);
}

}  // namespace scenes
