#pragma once

// A small race scene built by hand for the race tests: wind, boat, controller, gates and the
// panels and texts the controller drives. Fields are set inside a build scope, as a scene
// builder does, so Awake sees them.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/Text.h"
#include "race/RaceControlManager.h"
#include "race/RaceLink.h"
#include "race/RacingScript.h"
#include "race/ShipControl.h"
#include "race/SpeedCalculator.h"
#include "race/WindManager.h"

namespace racetest {

// Collects the log lines of a game.
struct LogLines {
    // The callback captures this, so the object must stay where it was constructed: a copy or a
    // move would leave the callback writing to the old address. The member order matters too, as
    // lines is built before connection and destroyed after it.
    explicit LogLines(engine::Game& game)
        : connection(game.log().logMessageReceived.Connect(
              [this](engine::LogLevel level, const std::string& line) {
                  lines.push_back({level, line});
              })) {}
    // Counts whole-line matches at any level; a line that merely contains the text does not count.
    int Count(const std::string& text) const {
        int n = 0;
        for (auto& l : lines) n += l.second == text ? 1 : 0;
        return n;
    }
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // An empty prefix matches any line of the level.
    bool Has(engine::LogLevel level, const std::string& prefix) const {
        for (auto& l : lines) {
            if (l.first == level && l.second.rfind(prefix, 0) == 0) return true;
        }
        return false;
    }
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    engine::Event<void(engine::LogLevel, const std::string&)>::Connection connection;
};

// A backend client stand-in that records what the race asks of it.
struct FakeBackend : race::RaceBackendLink {
    int trainingsCreated = 0;
    std::vector<int> regattasStarted;
    std::vector<int> startFlags;  // isSimoultaneous of each start
    struct Save {
        int id;
        float time;
        std::string path;
        int winner;
    };
    std::vector<Save> regattaSaves, trainingSaves;
    void createTraining() override { ++trainingsCreated; }
    // The two vectors grow together, so index i in both describes the same start.
    void startRegatta(int id, int simultaneous) override {
        regattasStarted.push_back(id);
        startFlags.push_back(simultaneous);
    }
    // The call carries no winner, so the record gets 0 there; only training saves carry a real
    // one.
    void saveRegatta(int id, float t, const std::string& p) override {
        regattaSaves.push_back({id, t, p, 0});
    }
    void saveTraining(int id, float t, const std::string& p, int w) override {
        trainingSaves.push_back({id, t, p, w});
    }
};

// Answers from fields the test sets at will; by default there is no match and the opponent has
// neither retired nor concluded.
struct FakeOnline : race::RaceOnlineLink {
    bool match = false;
    bool retired = false;
    bool concluded = false;
    float time = 0.0f;
    std::vector<int> countdownsSent;
    bool inSimoultaneousMatch() const override { return match; }
    bool otherRetired() const override { return retired; }
    bool otherConcluded() const override { return concluded; }
    float otherTime() const override { return time; }
    // Clears the two flags but leaves match and time alone, so a test can set both flags and later
    // see that the race asked for the reset.
    void ResetOtherFlags() override { retired = concluded = false; }
    void SendStartCountDown(int id) override { countdownsSent.push_back(id); }
};

inline engine::GameObject& Panel(engine::Game& g, const std::string& name, bool shown = false) {
    auto& o = g.CreateObject(name);
    o.SetActive(shown);
    return o;
}

inline engine::Text& TextObject(engine::Game& g, const std::string& name) {
    return g.CreateObject(name).AddComponent<engine::Text>();
}

struct RaceRig {
    race::WindManager* wind = nullptr;
    race::ShipControl* ship = nullptr;
    race::RaceControlManager* control = nullptr;
    engine::GameObject* boat = nullptr;
    engine::GameObject* boatCollider = nullptr;
    std::vector<engine::GameObject*> gates;

    // Gates lie up the z axis, 100 units apart, each 40 wide.
    explicit RaceRig(engine::Game& g, int gateCount = 4, int maxSeconds = 300) {
        engine::Game::BuildScope build(g);
        wind = &g.CreateObject("Wind").AddComponent<race::WindManager>();

        boat = &g.CreateObject("PlayerBoat");
        boat->AddComponent<engine::Rigidbody>();
        boat->AddComponent<race::SpeedCalculator>();
        auto& hull = g.CreateObject("BoatRotation", &boat->transform());
        boatCollider = &g.CreateObject("BoatCollider", &boat->transform());
        boatCollider->SetTag("BoatCollider");
        boatCollider->AddComponent<engine::BoxCollider>().size = {2, 2, 6};
        ship = &boat->AddComponent<race::ShipControl>();
        ship->boatRotation = &hull.transform();
        // The rig never enables the ship itself, not even in StartRace; that is left to the code
        // under test.
        ship->SetEnabled(false);

        auto& controlObject = g.CreateObject("RaceControl");
        control = &controlObject.AddComponent<race::RaceControlManager>();
        control->maxSeconds = maxSeconds;
        control->defaultTimeScale = 1.0f;
        control->shipControl = ship;
        control->textTime = &TextObject(g, "TextTime");
        control->textWind = &TextObject(g, "TextWind");
        control->textSpeed = &TextObject(g, "TextSpeed");
        control->timeCounter = &TextObject(g, "TimeCounter");
        // TextObject leaves its object active, unlike Panel, so the counter has to be hidden by
        // hand.
        control->timeCounter->gameObject().SetActive(false);
        control->trainigResult = &TextObject(g, "TrainingResult");
        control->command = &Panel(g, "Command");
        control->joystickPanel = &Panel(g, "JoystickPanel");
        control->mapPanel = &Panel(g, "MapPanel");
        control->helpPanel = &Panel(g, "HelpPanel");
        control->pausePanel = &Panel(g, "PausePanel");
        control->wait = &Panel(g, "Wait");
        control->endMenu = &Panel(g, "EndMenu");
        // The only panel that starts visible.
        control->buttonPlay = &Panel(g, "ButtonPlay", true);
        control->buttonReplay = &Panel(g, "ButtonReplay");
        control->CanceledMatchText = &Panel(g, "CanceledMatchText");
        control->regattaResultsPanel = &Panel(g, "RegattaResultsPanel");
        control->AlertControv1 = &Panel(g, "AlertControv1");
        control->AlertControv2 = &Panel(g, "AlertControv2");
        control->AlertControv3 = &Panel(g, "AlertControv3");

        for (int i = 0; i < gateCount; ++i) {
            auto& gate = g.CreateObject("Gate" + std::to_string(i + 1));
            // With the default of four gates they stand at z = 100, 200, 300 and 400, named Gate1
            // to Gate4.
            gate.transform().SetPosition({0.0f, 0.0f, 100.0f * static_cast<float>(i + 1)});
            auto& box = gate.AddComponent<engine::BoxCollider>();
            box.isTrigger = true;
            box.size = {40, 20, 4};
            gate.AddComponent<race::RacingScript>().raceControlManager = control;
            auto& blink = g.CreateObject("Blink", &gate.transform());
            // Filled in the same pass as gates, so index i means the same gate in both lists.
            control->elements.push_back({&gate, 0, &blink, nullptr});
            gates.push_back(&gate);
        }
    }

    // Runs the countdown through to the start of the race (a training: Play opens the help
    // first, closing it and pressing Play again starts the countdown).
    void StartRace(engine::Game& g) {
        g.Frame();
        control->Play();
        control->RestartFromHelp();
        control->Play();
        // The frame limit keeps a race that does not start from hanging the test. Nothing is
        // reported when it runs out, so a caller that depends on the start should check
        // raceStarted.
        for (int i = 0; i < 10000 && !control->raceStarted; ++i) g.Frame();
    }
};

}  // namespace racetest
