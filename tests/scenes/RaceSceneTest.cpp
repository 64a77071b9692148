/*
 * Drives the race scene end to end through a simulated game and checks its layout, its controls,
 * its texts and how a training starts, pauses and ends. Each test builds a TestGame and then a
 * RaceRun, which places a wind schema on disk, loads the scene and finds the objects the checks
 * read. From there either a ScriptedPilot sails, or the test plays the player's part through
 * StartByHand and the UI objects. Game time moves on through Step, StepSeconds and StepUntil, so
 * anything due in a later frame is checked after stepping. The lookup helpers reach hidden objects
 * too, because many panels start out hidden.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/core/Game.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/media/Animator.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/ColliderShape.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/UIRect.h"
#include "platform/minimap/Minimap.h"
#include "race/LeftJoystick.h"
#include "race/NumberText.h"
#include "race/RaceControlManager.h"
#include "race/RightJoystick.h"
#include "race/ScriptedPilot.h"
#include "race/ShipControl.h"
#include "race/WindManager.h"
#include "scenes/RaceScene.h"
#include "shared/Lang.h"
#include "shared/MessageManager.h"
#include "support/TestGame.h"

namespace {

namespace fs = std::filesystem;

struct RaceRun {
    // Order matters: the schema file and the log handler are in place before the scene loads, and
    // the scene's objects can be looked up only after that. A null schemaFile copies nothing but
    // still creates the folder, so a file a test wrote there earlier is what the scene finds.
    explicit RaceRun(support::TestGame& t, const char* schemaFile, bool withPilot = true) {
        const fs::path cache = t.dataFolder() / race::WindManager::kSchemaFolder;
        fs::create_directories(cache);
        if (schemaFile) {
            // Without copy options, copy_file throws if the target exists, so the same schema
            // cannot be placed twice in one data folder.
            fs::copy_file(t->files().assetsPath() / race::WindManager::kSchemaFolder / schemaFile,
                          cache / schemaFile);
        }
        // The handler captures this, so a RaceRun has to stay where it was built while the
        // connection is live.
        warnings = t->log().logMessageReceived.Connect(
            [this](engine::LogLevel level, const std::string& line) {
                if (level == engine::LogLevel::Warning) warningLines.push_back(line);
            });
        scenes::RegisterRaceScene(t->sceneManager());
        t->LoadSceneNow(scenes::kRaceScene);
        // These are borrowed pointers into the loaded scene; the game owns the objects, so they
        // must not be used after it has gone or has changed to another scene.
        control = t->FindObjectOfType<race::RaceControlManager>();
        wind = t->FindObjectOfType<race::WindManager>();
        if (withPilot) pilot = &t->CreateObject("Pilot").AddComponent<race::ScriptedPilot>();
    }
    race::RaceControlManager* control = nullptr;
    race::WindManager* wind = nullptr;
    // Stays null when withPilot is false, as in the tests that steer by hand or add their own
    // pilot later.
    race::ScriptedPilot* pilot = nullptr;
    std::vector<std::string> warningLines;
    // Declared last, so it is destroyed first, while the vector its handler writes to still
    // exists.
    engine::Event<void(engine::LogLevel, const std::string&)>::Connection warnings;
};

// Checks the scene as loaded, before any frame has been stepped, which is why the ship is still
// disabled and its sail list still empty.
TEST(RaceScene, CourseAndBoatAsTheRaceExpectsThem) {
    support::TestGame t;
    RaceRun run(t, nullptr);
    ASSERT_NE(run.control, nullptr);
    ASSERT_NE(run.wind, nullptr);
    EXPECT_EQ(run.control->gameObject().name(), "RaceControl");
    EXPECT_GT(run.control->maxSeconds, 0);
    EXPECT_EQ(run.control->defaultTimeScale, 1.0f);
    ASSERT_GE(run.control->elements.size(), 4u);
    for (const auto& gate : run.control->elements) {
        ASSERT_NE(gate.element, nullptr);
        const auto p = gate.element->transform().position();
        EXPECT_TRUE(p.x >= -100 && p.x <= 1600 && p.z >= 0 && p.z <= 1800) << gate.element->name();
    }
    auto* ship = run.control->shipControl;
    ASSERT_NE(ship, nullptr);
    EXPECT_FALSE(ship->enabled());  // sailed from the countdown on
    EXPECT_NE(t->FindWithTag("BoatCollider"), nullptr);
    EXPECT_EQ(ship->sailCloths.size(), 0u);  // found when the boat starts
    EXPECT_NE(ship->boatRotation, nullptr);
    EXPECT_NE(ship->AstaVela, nullptr);
}

TEST(RaceScene, ScriptedPilotSailsAWholeTrainingThroughTheGatesInOrder) {
    support::TestGame t({.frameDelta = 1.0f / 30.0f, .seed = 3});
    RaceRun run(t, "dove-shifty.json");
    auto& control = *run.control;

    std::vector<std::string> passed;
    int windChanges = 0;
    bool changing = false;
    // The race's own limit plus a minute for the countdown and the finish, in frames at 30 a
    // second: a limit of 600 s would give 30 * 660 = 19800. A race that gets stuck then fails the
    // test instead of hanging it.
    const int maxFrames = 30 * (control.maxSeconds + 60);
    const bool ended = t.StepUntil(
        [&] {
            // Adds one name for each newly counted gate, using the number already recorded as the
            // index. If gatesPassed rose from 1 to 3 between two calls, elements[1] and
            // elements[2] would both be added.
            while (static_cast<int>(passed.size()) < control.gatesPassed) {
                passed.push_back(control.elements[passed.size()].element->name());
            }
            // Counts only the moment a transition begins: frames reading false, true, true, false,
            // true make two changes, not three.
            if (run.wind->isTransitioning && !changing) ++windChanges;
            changing = run.wind->isTransitioning;
            return control.endMenu->activeSelf();
        },
        maxFrames);
    ASSERT_TRUE(ended);

    std::vector<std::string> course;
    for (const auto& gate : control.elements) course.push_back(gate.element->name());
    EXPECT_EQ(passed, course);
    EXPECT_FALSE(control.timedOut());
    EXPECT_GT(control.actualTime, 60.0f);
    // Has to be an ASSERT, since the next line dereferences the optional.
    ASSERT_TRUE(run.wind->loadedSchema.has_value());
    EXPECT_EQ(run.wind->loadedSchema->schema_name, "dove-shifty");
    EXPECT_GE(windChanges, 2);

    auto* finishText = t->Find("FinishText")->GetComponent<engine::Text>();
    // The expected text is built from the same translation and the same rounding to whole seconds,
    // so the check does not depend on the language in use or on the exact finishing time.
    EXPECT_EQ(finishText->text,
              shared::Lang::Translate(shared::Lang::words::congratulations) +
                  race::MinutesSeconds(engine::Mathf::RoundToInt(control.actualTime)));
    EXPECT_EQ(t->clock().timeScale(), 0.0f);
}

// The gates' trigger boxes, and the way from the boat's start to the start gate and from
// each gate to the next: no leg runs within 60 units of a gate other than its own two.
TEST(RaceScene, NoLegOfTheCourseRunsThroughAnotherGate) {
    support::TestGame t;
    RaceRun run(t, nullptr, false);
    const auto& gates = run.control->elements;
    ASSERT_GE(gates.size(), 4u);
    std::vector<engine::ColliderShape> boxes;
    for (const auto& gate : gates) {
        auto* box = gate.element->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        boxes.push_back(box->WorldShape());
    }
    // The boat's position goes in first, so leg 0 runs from the boat to gate 0 and leg n from gate
    // n - 1 to gate n.
    std::vector<engine::Vec3> way = {run.control->shipControl->transform().position()};
    for (const auto& gate : gates) way.push_back(gate.element->transform().position());
    for (std::size_t leg = 0; leg + 1 < way.size(); ++leg) {
        // About 200 samples a leg: on a leg of 600 units they lie 3 units apart, far closer than
        // the sphere's radius of 60, so a gate cannot slip between two of them.
        for (float f = 0.0f; f <= 1.0f; f += 0.005f) {
            const engine::Vec3 at = way[leg] + (way[leg + 1] - way[leg]) * f;
            const auto reach = engine::ColliderShape::Sphere(at, 60.0f);
            for (std::size_t g = 0; g < gates.size(); ++g) {
                // Gate leg - 1 is where the leg starts and gate leg where it ends, so leg 2 skips
                // gates 1 and 2. Leg 0 starts at the boat and skips gate 0 only. Adding 1 to g,
                // rather than taking 1 from leg, keeps the unsigned index from wrapping at leg 0.
                if (g + 1 == leg || g == leg) continue;  // the leg's own ends
                EXPECT_FALSE(engine::Overlaps(reach, boxes[g]))
                    << "leg " << leg << " at " << f << " meets " << gates[g].element->name();
            }
        }
    }
}

// A harsh wind: shifts of 95 to 179 degrees either way, crossing +-180, changing in 0 to 10 s.
void WriteHarshSchema(const fs::path& file, unsigned seed) {
    // A fixed seed gives the same engine sequence each time, so a failure in this wind can be
    // repeated with the same build.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> shift(95.0f, 179.0f);
    // Both ends are included: pauses of 5 to 25, transitions of 0 (an immediate change) to 10, and
    // side as a coin toss for the signs.
    std::uniform_int_distribution<int> pause(5, 25), transition(0, 10), side(0, 1);
    std::ofstream out(file);
    out << R"({"schema_name":"dove-harsh","start_intensity":16,"change_points":[)";
    for (int i = 1; i <= 40; ++i) {
        // The comma comes before every entry but the first, so the array has no trailing comma,
        // which strict JSON forbids. The two side draws are separate: the intensity may drop by 2
        // while the angle swings either way.
        out << (i > 1 ? "," : "") << R"({"change_point":)" << i << R"(,"params":{"interval":)"
            << pause(random) << R"(,"wind_intensity_variation":)" << (side(random) ? 2 : -2)
            << R"(,"wind_angle_variation":)" << (side(random) ? 1 : -1) * shift(random)
            << R"(,"transition_time":)" << transition(random) << "}}";
    }
    // Closes the array and the outer object. The stream's destructor flushes the file on return,
    // so it is complete before the caller loads the scene.
    out << "]}";
}

// The pilot sails a whole training in each wind, shipped and harsh, and is never told it
// missed a gate: the course has no gate on another's way.
TEST(RaceScene, EveryWindIsSailedToTheFinishWithoutAFalseToast) {
    for (const char* schema : {"dove-steady.json", "dove-veering.json", "dove-harsh.json"}) {
        SCOPED_TRACE(schema);
        support::TestGame t({.frameDelta = 1.0f / 30.0f, .seed = 13});
        // This schema is generated into the data folder rather than copied from the assets, so it
        // has to be written before RaceRun loads the scene.
        if (std::string(schema) == "dove-harsh.json") {
            fs::create_directories(t.dataFolder() / race::WindManager::kSchemaFolder);
            WriteHarshSchema(t.dataFolder() / race::WindManager::kSchemaFolder / schema, 7);
        }
        auto& overlay = t->CreateObject("MessageManager");
        // The Animator and the Toast text are added ahead of the MessageManager, so both are there
        // when that component is created.
        overlay.AddComponent<engine::Animator>();
        t->CreateObject("Toast", &overlay.transform()).AddComponent<engine::Text>();
        std::vector<std::string> toasts;
        // Connected before the race scene loads, so early toasts are caught as well. The
        // string_view is copied into a string because the text it points to may not outlive the
        // call.
        auto told = overlay.AddComponent<shared::MessageManager>().OnToastShown.Connect(
            [&](std::string_view text) { toasts.emplace_back(text); });
        // The harsh schema is passed as null because it is already in the data folder; its name
        // would make RaceRun look for it among the assets.
        RaceRun run(t, std::string(schema) == "dove-harsh.json" ? nullptr : schema);
        auto& control = *run.control;
        ASSERT_TRUE(t.StepUntil([&] { return control.endMenu->activeSelf(); },
                                30 * (control.maxSeconds + 60)));
        EXPECT_EQ(control.gatesPassed, static_cast<int>(control.elements.size()));
        EXPECT_FALSE(control.timedOut());
        // Comparing with an empty list, rather than checking the size, prints the text of an
        // unexpected toast when the test fails.
        EXPECT_EQ(toasts, std::vector<std::string>{});
    }
}

// Starts the countdown from its first Update, as a live match's message does: after the frame's
// starts, so the controls it shows start only in the next frame.
struct CountdownFromUpdate : engine::Component {
    race::RaceControlManager* control = nullptr;
    void Update() override {
        // The null check covers the time before the test assigns control, and countdownStarted
        // keeps later frames from calling PlayCount again.
        if (control && !control->countdownStarted()) control->PlayCount(1);
    }
};

// The pilot presses the sheet's knob where it is drawn, even in the frame the controls first
// show (the slider has not started then, and its own value is not yet set).
TEST(RaceScene, ScriptedPilotCatchesTheKnobInTheFrameTheControlsFirstShow) {
    support::TestGame t({.frameDelta = 1.0f / 30.0f, .seed = 3});
    // No pilot is asked for here, since RaceRun would create it ahead of the Trigger object and
    // reverse the update order this test depends on.
    RaceRun run(t, "dove-shifty.json", false);
    // Created before the pilot, so it runs first in the frame.
    t->CreateObject("Trigger").AddComponent<CountdownFromUpdate>().control = run.control;
    auto& pilot = t->CreateObject("Pilot").AddComponent<race::ScriptedPilot>();
    t.Step(4);
    ASSERT_TRUE(run.control->countdownStarted());
    EXPECT_TRUE(t->FindObjectOfType<race::LeftJoystick>()->catched);
    EXPECT_TRUE(t->FindObjectOfType<race::RightJoystick>()->catched);
    // Zero regrips shows that the very first presses were caught; without this check a successful
    // second try would pass too.
    EXPECT_EQ(pilot.regrips(), 0);
}

// Presses the controls did not catch (hidden at that moment) are made again, as a finger
// would, and the pilot sails on.
TEST(RaceScene, ScriptedPilotPressesAgainWhenItsFirstPressesFindNoControls) {
    support::TestGame t({.frameDelta = 1.0f / 30.0f, .seed = 3});
    RaceRun run(t, "dove-shifty.json");
    auto& control = *run.control;
    ASSERT_TRUE(t.StepUntil([&] { return control.countdownStarted(); }, 30 * 20));
    // The presses made on seeing the countdown are handled while the controls are hidden.
    control.joystickPanel->SetActive(false);
    t.Step();
    // The true argument includes inactive objects; the joystick panel has just been hidden, so a
    // plain search could miss both controls.
    auto* sheet = t->FindObjectOfType<race::LeftJoystick>(true);
    auto* wheel = t->FindObjectOfType<race::RightJoystick>(true);
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(wheel, nullptr);
    EXPECT_FALSE(sheet->catched);
    EXPECT_FALSE(wheel->catched);
    control.joystickPanel->SetActive(true);
    t.Step(3);
    EXPECT_TRUE(sheet->catched);
    EXPECT_TRUE(wheel->catched);
    // At least one new press for each of the two controls.
    EXPECT_GE(run.pilot->regrips(), 2);
    t.StepSeconds(30.0f);
    EXPECT_GE(control.gatesPassed, 1);
}

// With an empty schema folder the wind must keep its starting direction and power for the whole
// race, the race must still be sailable, and a warning must be logged.
TEST(RaceScene, WithoutAnySchemaTheRaceRunsInTheStartWind) {
    support::TestGame t({.frameDelta = 1.0f / 30.0f, .seed = 5});
    RaceRun run(t, nullptr);
    ASSERT_TRUE(t.StepUntil([&] { return run.control->raceStarted; }, 30 * 20));
    // Read once the race has started and compared exactly 90 s later: even a tiny drift would
    // count as a change of wind.
    const float direction = run.wind->currentWindDirection;
    const float power = run.wind->currentWindPower;
    t.StepSeconds(90.0f);
    EXPECT_EQ(run.wind->currentWindDirection, direction);
    EXPECT_EQ(run.wind->currentWindPower, power);
    // One second of slack below the 90 stepped allows for frame rounding.
    EXPECT_GT(run.control->actualTime, 89.0f);
    EXPECT_GE(run.control->gatesPassed, 1);
    bool warned = false;
    // rfind with position 0 can match only at the start of the line, so this is a prefix test: a
    // line that merely contains the phrase further on does not count.
    for (const auto& line : run.warningLines) warned |= line.rfind("No wind schema", 0) == 0;
    EXPECT_TRUE(warned);
}

// The player's own way through a training's start: the wind help, then the countdown.
bool StartByHand(support::TestGame& t, race::RaceControlManager& control) {
    // One frame first, so the scene's components have started. The first Play leads to the wind
    // help, RestartFromHelp leaves it, and the second Play starts the countdown. Returns false if
    // the race has not begun within 600 frames, which is 20 s at 30 frames a second; callers
    // assert on the result.
    t.Step();
    control.Play();
    control.RestartFromHelp();
    control.Play();
    return t.StepUntil([&] { return control.raceStarted; }, 600);
}

// A component of the named object, shown or not.
template <class C>
C* ComponentOf(support::TestGame& t, const std::string& object) {
    // Returns the first match, or null if no object of that name has the component.
    for (C* c : t->FindObjectsOfType<C>(true)) {
        if (c->gameObject().name() == object) return c;
    }
    return nullptr;
}

// An object's rectangle on the screen (y up).
engine::Rect ScreenRect(const engine::UIRect& r) {
    // Converts two opposite corners and sorts them, so a flipped axis still gives a positive size:
    // corners (300, 200) and (100, 50) become x 100, y 50, width 200, height 150. Two corners are
    // enough only for rectangles that are not tilted on the screen.
    const engine::Rect local = r.rect();
    const engine::Vec2 a = r.LocalToScreen({local.xMin(), local.yMin()});
    const engine::Vec2 b = r.LocalToScreen({local.xMax(), local.yMax()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// An object of the race screen by name, shown or not.
engine::GameObject* Named(engine::Transform& under, const std::string& name) {
    // Searches depth first, looking through a child's whole subtree before its next sibling, so
    // with duplicate names the first in that order wins. The starting transform itself is not
    // compared.
    for (int i = 0; i < under.childCount(); ++i) {
        auto& child = under.GetChild(i);
        if (child.gameObject().name() == name) return &child.gameObject();
        if (auto* found = Named(child, name)) return found;
    }
    return nullptr;
}
engine::GameObject* Named(support::TestGame& t, const std::string& name) {
    auto* canvas = t->Find("Canvas");
    return canvas ? Named(canvas->transform(), name) : nullptr;
}

// The text of an object, or of a child ("Parent/Child").
engine::Text* TextOf(support::TestGame& t, const std::string& path) {
    // Without a slash, find returns npos and substr(0, npos) is the whole path, so "HelpText" is
    // looked up directly. "AlertControv1/AlertText" finds AlertControv1 first and then its child,
    // which tells apart the three alerts' texts of the same name. A missing object at either step
    // gives null.
    const auto slash = path.find('/');
    auto* o = Named(t, path.substr(0, slash));
    if (o && slash != std::string::npos) {
        auto* child = o->transform().Find(path.substr(slash + 1));
        o = child ? &child->gameObject() : nullptr;
    }
    return o ? o->GetComponent<engine::Text>() : nullptr;
}

// The race screen explains itself in the player's language: the wind help, each luffing
// alert and what the HUD's numbers are, with their unit.
TEST(RaceScene, TheRaceScreensTextsInBothLanguages) {
    // The order matters to the checks below: index 0 is the help, 1 to 3 are the alerts and 4 is
    // the wind caption.
    const std::vector<std::string> texts = {"HelpText",
                                            "AlertControv1/AlertText",
                                            "AlertControv2/AlertText",
                                            "AlertControv3/AlertText",
                                            "WindCaption",
                                            "SpeedCaption"};
    std::vector<std::vector<std::string>> shown;
    for (const char* lang : {"eng", "ita"}) {
        SCOPED_TRACE(lang);
        support::TestGame t;
        // Set before the scene loads, so its texts find the chosen language when they start.
        t->prefs().SetString("lang", lang);
        RaceRun run(t, nullptr, false);
        t.Step();
        // Shown as the race shows them (a hidden text takes its language when first shown).
        for (const char* panel : {"HelpPanel", "AlertControv1", "AlertControv2", "AlertControv3"}) {
            auto* opened = Named(t, panel);
            ASSERT_NE(opened, nullptr) << panel;
            opened->SetActive(true);
        }
        t.Step();
        std::vector<std::string> these;
        for (const auto& path : texts) {
            auto* text = TextOf(t, path);
            ASSERT_NE(text, nullptr) << path;
            EXPECT_GT(text->text.size(), 5u) << path;
            these.push_back(text->text);
        }
        EXPECT_NE(these[0].find(lang == std::string("eng") ? "wind" : "vento"), std::string::npos);
        // Compares the pairs (1,2), (1,3) and (2,3), so no two alerts may say the same thing.
        for (std::size_t i = 1; i < 4; ++i) {
            for (std::size_t j = i + 1; j < 4; ++j) EXPECT_NE(these[i], these[j]);
        }
        EXPECT_EQ(these[4].rfind(lang == std::string("eng") ? "kn" : "nodi", 0), 0u);
        shown.push_back(these);
    }
    // shown[0] holds the English texts and shown[1] the Italian ones; equal entries would mean a
    // text that was left untranslated.
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_NE(shown[0][i], shown[1][i]) << texts[i];
}

// The luffing banner sits clear of the penalty countdown and of the race clock.
TEST(RaceScene, TheLuffingBannerHidesNeitherThePenaltyNorTheClock) {
    support::TestGame t;
    RaceRun run(t, nullptr, false);
    t.Step();
    auto rectOf = [&](const char* name) {
        auto* o = Named(t, name);
        return o ? o->GetComponent<engine::UIRect>() : nullptr;
    };
    for (const char* alert : {"AlertControv1", "AlertControv2", "AlertControv3"}) {
        for (const char* other : {"PenaltyText", "TextTime"}) {
            auto* a = rectOf(alert);
            auto* b = rectOf(other);
            ASSERT_TRUE(a && b) << alert << " " << other;
            const engine::Rect ra = ScreenRect(*a), rb = ScreenRect(*b);
            // Two rectangles overlap only if their spans cross on both axes. The comparisons are
            // strict, so edges that merely touch are allowed: spans 0 to 10 and 10 to 20 do not
            // overlap.
            const bool overlap = ra.xMin() < rb.xMax() && rb.xMin() < ra.xMax() &&
                                 ra.yMin() < rb.yMax() && rb.yMin() < ra.yMax();
            EXPECT_FALSE(overlap) << alert << " covers " << other;
        }
    }
}

// Where the sheet is drawn for a press, a press catches it: the loose rope at rest, at its
// middle and at its lowest drawn point.
TEST(RaceScene, APressOnTheDrawnLooseRopeCatchesTheSheet) {
    for (float along : {0.5f, 0.05f, 0.95f}) {
        SCOPED_TRACE(along);
        support::TestGame t({.frameDelta = 1.0f / 30.0f, .seed = 3});
        RaceRun run(t, nullptr, false);
        ASSERT_TRUE(StartByHand(t, *run.control));
        auto* sheet = t->FindObjectOfType<race::LeftJoystick>();
        auto* rope = t->Find("FreeRope");
        ASSERT_TRUE(sheet && rope && rope->activeInHierarchy());
        const engine::Rect r = ScreenRect(*rope->GetComponent<engine::UIRect>());
        // y grows upwards, so along is measured down from the top edge: for a rope from y 100 to
        // 300, 0.05 presses at 290 and 0.95 at 110.
        const engine::Vec2 at{r.center().x, r.yMax() - along * r.height};
        auto& events = t->Service<engine::EventSystem>();
        events.Press(at, 2);
        t.Step();
        EXPECT_TRUE(sheet->catched);
        // Dragging 200 units down must pull the normalized value below zero, which shows that the
        // catch really steers the sheet.
        events.Drag({at.x, at.y - 200.0f}, 2);
        t.Step();
        EXPECT_LT(sheet->yNormalized, -0.2f);
    }
}

// The course length follows from the wind's power, and both the controller's value and the text on
// the start screen must agree with it.
TEST(RaceScene, StartScreenShowsTheCourseLengthOfThisWind) {
    support::TestGame t({.seed = 3});
    RaceRun run(t, nullptr, false);
    t.Step();
    ASSERT_TRUE(run.control->mapPanel->activeSelf());
    // Maps power 8 to 3 and power 35 to 10 in a straight line; a power of 17 gives 9 * 7 / 27 + 3,
    // about 5.33.
    const float length = (run.wind->currentWindPower - 8.0f) * 7.0f / 27.0f + 3.0f;
    ASSERT_NE(length, 6.0f);
    EXPECT_FLOAT_EQ(run.control->lcampo, length);
    auto* text = ComponentOf<engine::Text>(t, "RegattaFieldText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, shared::Lang::Translate(shared::Lang::words::raceCourse) +
                              race::GeneralNumber(length) + "nm");
}

TEST(RaceScene, WindArrowCountsTheTurningMapOnce) {
    support::TestGame t;
    RaceRun run(t, nullptr, false);
    t.Step(3);
    auto* map = t->FindObjectOfType<minimap::Minimap>();
    auto* icon = t->Find("WindIcon");
    ASSERT_NE(map, nullptr);
    ASSERT_NE(icon, nullptr);
    const float boatYaw = run.control->shipControl->transform().eulerAngles().y;
    ASSERT_NEAR(map->transform().eulerAngles().z, boatYaw, 1e-3f);  // the map turns with the boat
    // The boat's yaw is added once, through the map the icon turns with. With wind 30 and yaw 90
    // the icon should stand at 240; counting the turn twice would give 330.
    const float expected = 180.0f - run.wind->currentWindDirection + boatYaw;
    // DeltaAngle compares around the circle, so an expected 470 matches a reading of 110.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(icon->transform().eulerAngles().z, expected), 0.0f,
                1e-3f);
}

TEST(RaceScene, LeavingTheAppBeforeTheStartFindsThePauseToggleOnAtTheStart) {
    support::TestGame t;
    RaceRun run(t, nullptr, false);
    t.Step();
    // Losing and regaining focus before the start must leave the toggle on without stopping the
    // clock; a stopped clock would hold up the countdown that StartByHand waits for.
    t->SetFocus(false);
    t->SetFocus(true);
    auto* toggle = ComponentOf<engine::Toggle>(t, "PauseToggle");
    auto* backButton = ComponentOf<engine::Button>(t, "Back");
    ASSERT_NE(toggle, nullptr);
    ASSERT_NE(backButton, nullptr);
    engine::GameObject* back = &backButton->gameObject();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(t->clock().timeScale(), 1.0f);  // not paused before the start
    ASSERT_TRUE(StartByHand(t, *run.control));
    EXPECT_TRUE(run.control->pausePanel->activeSelf());
    EXPECT_TRUE(back->activeInHierarchy());
    EXPECT_FALSE(run.control->pause);

    // Once the race is running, the same kind of interruption does pause it, and switching the
    // toggle off resumes it.
    t->SetPause(true);
    EXPECT_TRUE(run.control->pause);
    EXPECT_EQ(t->clock().timeScale(), 0.0f);
    toggle->SetIsOn(false);
    EXPECT_FALSE(run.control->pause);
    EXPECT_FALSE(back->activeSelf());
}

// Covers both ways home, from the pause panel and from the end menu. Each one begins with the
// clock stopped, and a time scale left at 0 would carry over into the next scene.
TEST(RaceScene, LeavingForHomeRestoresTheTimeScale) {
    for (const char* button : {"Back", "ButtonMenu"}) {
        support::TestGame t;
        RaceRun run(t, nullptr, false);
        // An empty Home gives the button a scene to load without building the real one.
        t->sceneManager().Register("Home", [](engine::Game&) {});
        auto& control = *run.control;
        ASSERT_TRUE(StartByHand(t, control));
        t.StepSeconds(1.0f);
        if (std::string(button) == "Back") {
            ComponentOf<engine::Toggle>(t, "PauseToggle")->SetIsOn(true);
        } else {
            control.FinishRace();
            ASSERT_TRUE(t.StepUntil([&] { return control.endMenu->activeSelf(); }, 600));
        }
        // Confirms that the clock is stopped first; otherwise the final check for 1 could pass
        // without anything having been restored.
        ASSERT_EQ(t->clock().timeScale(), 0.0f) << button;
        auto* press = ComponentOf<engine::Button>(t, button);
        ASSERT_NE(press, nullptr) << button;
        ASSERT_TRUE(press->Press()) << button;
        // The scene is checked after one more frame, which gives the requested change time to take
        // effect.
        t.Step();
        EXPECT_EQ(t->sceneManager().activeSceneName(), "Home") << button;
        EXPECT_EQ(t->clock().timeScale(), 1.0f) << button;
    }
}

}  // namespace
