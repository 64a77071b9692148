/*
 * Pins down when the game calls its components, by having them write each callback into a log that
 * is compared with an expected sequence or counted. The fixture owns the log and Recorder reaches
 * it through a file-wide pointer, so recorders may run only while a fixture is set up. Tests step
 * the game frame by frame and cover start order, fixed steps, destruction, activation, scene
 * changes and one-per-game singletons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/Game.h"
#include "platform/engine/core/Singleton.h"
#include "support/TestGame.h"

using namespace engine;

namespace {

// Recorder writes through this without a null check. It is set in SetUp and cleared in TearDown,
// which runs after the test body's local games are gone, so callbacks made while a game is torn
// down still have a log.
std::vector<std::string>* journal = nullptr;

class Recorder : public Component {
  public:
    // On an active object Awake and OnEnable run inside AddComponent, before the caller can set
    // the id, so they are logged with this placeholder.
    std::string id = "?";
    std::function<void(Recorder&)> onUpdate;
    void Awake() override { journal->push_back(id + ".Awake"); }
    void OnEnable() override { journal->push_back(id + ".OnEnable"); }
    void Start() override { journal->push_back(id + ".Start"); }
    // Switched off where a test compares the whole log, so that the number of fixed steps in a
    // frame doesn't affect the result.
    bool logFixed = true;
    void FixedUpdate() override {
        if (logFixed) journal->push_back(id + ".FixedUpdate");
    }
    void Update() override {
        journal->push_back(id + ".Update");
        // Runs after the Update entry is written, so whatever the hook causes is logged behind it.
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { journal->push_back(id + ".LateUpdate"); }
    void OnDisable() override { journal->push_back(id + ".OnDisable"); }
    void OnDestroy() override { journal->push_back(id + ".OnDestroy"); }
};

class GameLoop : public ::testing::Test {
  protected:
    void SetUp() override { journal = &log; }
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> log;
};

TEST_F(GameLoop, CallbackOrderOverTwoFramesWithComponentCreatedDuringAFrame) {
    support::TestGame t({.frameDelta = 0.02f});
    // A fixed step as long as the frame gives exactly one FixedUpdate per frame.
    t->clock().SetFixedDeltaTime(0.02f);
    auto& a = t->CreateObject("a").AddComponent<Recorder>();
    a.id = "A";  // set after Awake: Awake already logged "?"
    log.clear();
    bool spawned = false;
    a.onUpdate = [&](Recorder& self) {
        if (spawned) return;
        spawned = true;
        // Created in the middle of A's Update: B awakes and is enabled on the spot, but its Start
        // waits for the next frame, where it comes ahead of the fixed step.
        auto& b = self.game().CreateObject("b").AddComponent<Recorder>();
        b.id = "B";
    };
    t.Step(2);
    // The first six entries are frame one, up to A.LateUpdate; the other seven are frame two,
    // beginning with B.Start.
    const std::vector<std::string> expected = {
        "A.Start",      "A.FixedUpdate", "A.Update",      "?.Awake",       "?.OnEnable",
        "A.LateUpdate", "B.Start",       "A.FixedUpdate", "B.FixedUpdate", "A.Update",
        "B.Update",     "A.LateUpdate",  "B.LateUpdate"};
    EXPECT_EQ(log, expected);
}

TEST_F(GameLoop, SceneBuildAwakesAfterSettingsAreApplied) {
    support::TestGame t;
    t->sceneManager().Register("S", [](Game& g) {
        auto& r = g.CreateObject("r").AddComponent<Recorder>();
        r.id = "R";
    });
    t->LoadSceneNow("S");
    // The log says R and not the placeholder, so Awake was held back until the scene's builder had
    // set the id. No frame was stepped, hence no Start.
    EXPECT_EQ(log, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
}

TEST_F(GameLoop, FixedStepsFollowScaledTime) {
    support::TestGame t({.frameDelta = 0.1f});
    t->clock().SetFixedDeltaTime(0.02f);
    auto& a = t->CreateObject("a").AddComponent<Recorder>();
    a.id = "A";
    auto fixedCount = [&] { return std::count(log.begin(), log.end(), "A.FixedUpdate"); };
    // 0.1 s of frame time holds five steps of 0.02 s.
    t.Step(1);
    EXPECT_EQ(fixedCount(), 5);
    t->clock().SetTimeScale(0);
    t.Step(3);
    EXPECT_EQ(fixedCount(), 5);
    EXPECT_FLOAT_EQ(t->clock().deltaTime(), 0.0f);
    t->clock().SetTimeScale(0.5f);
    // At half speed each frame adds 0.05 s, or two and a half steps. The remainder carries over,
    // so two frames give five more steps and the total goes from 5 to 10.
    t.Step(2);
    EXPECT_EQ(fixedCount(), 10);
}

TEST_F(GameLoop, DestroyIsDeferredAndChildrenGoToo) {
    support::TestGame t;
    auto& parent = t->CreateObject("parent");
    auto& p = parent.AddComponent<Recorder>();
    p.id = "P";
    auto& child = t->CreateObject("child", &parent.transform());
    auto& c = child.AddComponent<Recorder>();
    c.id = "C";
    p.logFixed = c.logFixed = false;
    // Uses up the Start calls, so that the log of the next frame holds only what the destruction
    // causes.
    t.Step();
    log.clear();
    p.onUpdate = [&](Recorder& self) { self.game().Destroy(self.gameObject()); };
    t.Step();
    // P updates first and destroys; C gets no more callbacks in that frame.
    EXPECT_EQ(log, (std::vector<std::string>{"P.Update", "C.OnDisable", "C.OnDestroy",
                                             "P.OnDisable", "P.OnDestroy"}));
    EXPECT_EQ(t->Find("parent"), nullptr);
    EXPECT_EQ(t->Find("child"), nullptr);
}

TEST_F(GameLoop, DeactivationStopsCallbacksAndReactivationResumes) {
    support::TestGame t;
    auto& o = t->CreateObject("o");
    o.SetActive(false);
    auto& r = o.AddComponent<Recorder>();
    // Still in time for Awake, since the object is inactive and Awake waits for its first
    // activation.
    r.id = "R";
    r.logFixed = false;
    t.Step();
    EXPECT_TRUE(log.empty());  // never active: not even awake
    o.SetActive(true);
    t.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.Start", "R.Update",
                                             "R.LateUpdate"}));
    log.clear();
    o.SetActive(false);
    t.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"R.OnDisable"}));
}

// Whether an object is active in the hierarchy follows every change above it: a grandparent
// switched off and on, a move under an inactive parent and back out.
TEST_F(GameLoop, ActiveInHierarchyFollowsEveryChangeAbove) {
    support::TestGame t;
    auto& top = t->CreateObject("top");
    auto& middle = t->CreateObject("middle", &top.transform());
    auto& leaf = t->CreateObject("leaf", &middle.transform());
    auto& off = t->CreateObject("off");
    off.SetActive(false);
    EXPECT_TRUE(leaf.activeInHierarchy());
    top.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_FALSE(middle.activeInHierarchy());
    top.SetActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
    // Only the moved object changes state; its former parent stays active.
    leaf.transform().SetParent(&off.transform());
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(middle.activeInHierarchy());
    leaf.transform().SetParent(nullptr);
    EXPECT_TRUE(leaf.activeInHierarchy());
    EXPECT_FALSE(off.activeInHierarchy());
}

// A component waiting on a hidden object starts in the first frame its object is shown, by
// activation, by a move under a shown parent, or by being enabled, and never before.
TEST_F(GameLoop, AWaitingComponentStartsInTheFrameItIsShown) {
    struct Case {
        const char* what;
        // hide is applied before the first frame, show after three frames without a Start.
        std::function<void(GameObject&object, GameObject&hiddenParent, Recorder&r)> hide, show;
    };
    // The parent passed in is inactive from the beginning, so attaching the object to it is enough
    // to hide it; a null parent takes the object to the top level.
    const Case cases[] = {
        {"activated", [](GameObject& o, GameObject&, Recorder&) { o.SetActive(false); },
         [](GameObject& o, GameObject&, Recorder&) { o.SetActive(true); }},
        {"its parent activated",
         [](GameObject& o, GameObject& p, Recorder&) { o.transform().SetParent(&p.transform()); },
         [](GameObject&, GameObject& p, Recorder&) { p.SetActive(true); }},
        {"moved under a shown parent",
         [](GameObject& o, GameObject& p, Recorder&) { o.transform().SetParent(&p.transform()); },
         [](GameObject& o, GameObject&, Recorder&) { o.transform().SetParent(nullptr); }},
        {"enabled", [](GameObject&, GameObject&, Recorder& r) { r.SetEnabled(false); },
         [](GameObject&, GameObject&, Recorder& r) { r.SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        support::TestGame t;
        auto& hiddenParent = t->CreateObject("hidden");
        hiddenParent.SetActive(false);
        auto& object = t->CreateObject("o");
        auto& r = object.AddComponent<Recorder>();
        r.id = "r";
        c.hide(object, hiddenParent, r);
        t.Step(3);
        EXPECT_EQ(std::count(log.begin(), log.end(), "r.Start"), 0);
        c.show(object, hiddenParent, r);
        t.Step();
        EXPECT_EQ(std::count(log.begin(), log.end(), "r.Start"), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "r.Update"), 1);
        // The log belongs to the fixture and outlives the case's game; an r.Start left in it would
        // fail the next case's check for zero.
        log.clear();
    }
}

TEST_F(GameLoop, DeferredSceneLoadKeepsSurvivors) {
    support::TestGame t;
    std::vector<std::string> loaded;
    t->sceneManager().Register("First", [](Game& g) {
        auto& keep = g.CreateObject("keeper");
        g.DontDestroyOnLoad(keep);
        g.CreateObject("local");
    });
    t->sceneManager().Register("Second", [](Game& g) { g.CreateObject("second"); });
    // Connected before the first load so that First0 is recorded too, and kept in a variable
    // because the subscription ends with its connection.
    auto sub = t->sceneManager().sceneLoaded.Connect(
        [&](const std::string& n, int index) { loaded.push_back(n + std::to_string(index)); });
    t->LoadSceneNow("First");
    t->sceneManager().LoadScene("Second");
    EXPECT_NE(t->Find("local"), nullptr);  // not before the end of the frame
    t.Step();
    EXPECT_EQ(t->sceneManager().activeSceneName(), "Second");
    // Build indices follow the order of registration: First is 0, Second is 1.
    EXPECT_EQ(t->sceneManager().activeSceneBuildIndex(), 1);
    EXPECT_NE(t->Find("keeper"), nullptr);
    EXPECT_EQ(t->Find("local"), nullptr);
    EXPECT_NE(t->Find("second"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"First0", "Second1"}));
    t->sceneManager().LoadScene("Nowhere");  // reported, ignored
    EXPECT_FALSE(t->sceneManager().loadPending());
}

class Service : public Singleton<Service> {
  public:
    int value = 0;
    void Awake() override { ClaimInstance(); }
};

TEST_F(GameLoop, SingletonSecondCopyDestroysItselfAndEachGameHasItsOwn) {
    support::TestGame t;
    auto& first = t->CreateObject("first").AddComponent<Service>();
    first.value = 7;
    auto& secondObject = t->CreateObject("second");
    secondObject.AddComponent<Service>();
    // The losing copy's object is marked destroyed as soon as its Awake fails to claim the place;
    // the step that follows removes it, and Find then returns null.
    EXPECT_TRUE(secondObject.destroyed());
    t.Step();
    EXPECT_EQ(Service::Instance(), &first);
    EXPECT_EQ(Service::Instance()->value, 7);
    EXPECT_EQ(t->Find("second"), nullptr);

    support::TestGame other;  // now current
    EXPECT_EQ(Service::Instance(), nullptr);
    {
        // Makes the first game current for this block, so Instance looks there again and finds its
        // own service, untouched by the second game.
        GameScope back(t.game());
        EXPECT_EQ(Service::Instance(), &first);
    }
}

}  // namespace
