#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Game.h"
#include "support/TestGame.h"

using namespace engine;

namespace {

// Writes its name into the journal in every frame phase.
class Step : public Component {
  public:
    Step(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void FixedUpdate() override { journal_.push_back("F" + name_); }
    void Update() override { journal_.push_back("U" + name_); }
    void LateUpdate() override { journal_.push_back("L" + name_); }

  private:
    std::vector<std::string>& journal_;
    std::string name_;
};
class Early : public Step {
    using Step::Step;
};
class Late : public Step {
    using Step::Step;
};

std::vector<std::string> Phase(const std::vector<std::string>& journal, char phase) {
    std::vector<std::string> out;
    for (const auto& e : journal) {
        if (e[0] == phase) out.push_back(e.substr(1));
    }
    return out;
}

// Every phase runs by the number, lowest first, and in creation order when equal, whatever
// the order of creation; a type's number comes from the scene's table, a component's own
// number can change between frames.
TEST(ExecutionOrder, EachPhaseRunsByTheNumberThenByCreation) {
    support::TestGame t({.frameDelta = 0.02f});
    t->clock().SetFixedDeltaTime(0.02f);
    std::vector<std::string> journal;
    t->SetExecutionOrder<Early>(-10);
    t->SetExecutionOrder<Late>(10);
    t->CreateObject("l").AddComponent<Late>(journal, "late");
    t->CreateObject("a").AddComponent<Step>(journal, "a");
    auto& b = t->CreateObject("b").AddComponent<Step>(journal, "b");
    t->CreateObject("e1").AddComponent<Early>(journal, "early1");
    t->CreateObject("e2").AddComponent<Early>(journal, "early2");
    EXPECT_EQ(b.executionOrder(), 0);
    t.Step();
    const std::vector<std::string> expected = {"early1", "early2", "a", "b", "late"};
    EXPECT_EQ(Phase(journal, 'F'), expected);
    EXPECT_EQ(Phase(journal, 'U'), expected);
    EXPECT_EQ(Phase(journal, 'L'), expected);

    journal.clear();
    b.SetExecutionOrder(-20);
    t.Step();
    EXPECT_EQ(Phase(journal, 'U'),
              (std::vector<std::string>{"b", "early1", "early2", "a", "late"}));
}

// Components that start later (created in a later frame, or on an object shown later) run in
// their place by the number and creation, not after those already running.
TEST(ExecutionOrder, ComponentsStartingLaterRunInTheirPlace) {
    support::TestGame t;
    std::vector<std::string> journal;
    t->SetExecutionOrder<Early>(-10);
    t->SetExecutionOrder<Late>(10);
    auto& shownLater = t->CreateObject("h");
    shownLater.AddComponent<Step>(journal, "first");  // created first, shown in frame 3
    shownLater.SetActive(false);
    t->CreateObject("l").AddComponent<Late>(journal, "late");
    t->CreateObject("a").AddComponent<Step>(journal, "a");
    t.Step();
    t->CreateObject("e").AddComponent<Early>(journal, "early");
    t->CreateObject("b").AddComponent<Step>(journal, "b");
    t.Step();
    shownLater.SetActive(true);
    journal.clear();
    t.Step();
    const std::vector<std::string> expected = {"early", "first", "a", "b", "late"};
    EXPECT_EQ(Phase(journal, 'U'), expected);
    EXPECT_EQ(Phase(journal, 'L'), expected);
}

// A scene's table holds for what that scene creates, also after the build (a spawner's
// boats), and not for the next scene.
TEST(ExecutionOrder, TheTableLastsAsLongAsItsScene) {
    support::TestGame t;
    std::vector<std::string> journal;
    t->sceneManager().Register("Ordered", [&](Game& g) {
        g.SetExecutionOrder<Late>(10);
        g.CreateObject("l").AddComponent<Late>(journal, "late");
        g.CreateObject("a").AddComponent<Step>(journal, "a");
    });
    t->sceneManager().Register("Plain", [&](Game& g) {
        g.CreateObject("l").AddComponent<Late>(journal, "late");
        g.CreateObject("a").AddComponent<Step>(journal, "a");
    });
    t->LoadSceneNow("Ordered");
    t->CreateObject("spawned").AddComponent<Late>(journal, "spawned");
    t->CreateObject("b").AddComponent<Step>(journal, "b");
    t.Step();
    EXPECT_EQ(Phase(journal, 'U'), (std::vector<std::string>{"a", "b", "late", "spawned"}));

    journal.clear();
    t->LoadSceneNow("Plain");
    t.Step();
    EXPECT_EQ(Phase(journal, 'U'), (std::vector<std::string>{"late", "a"}));
}

}  // namespace
