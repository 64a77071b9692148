#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/core/Game.h"
#include "support/TestGame.h"

using namespace engine;

namespace {

class Marker : public Component {};
class Special : public Marker {};
class Other : public Component {};
struct IFlag {
    virtual ~IFlag() = default;
};
class Flagged : public Component, public IFlag {};

template <class T>
std::vector<std::string> Names(Game& g, bool includeInactive = false) {
    std::vector<std::string> out;
    for (T* c : g.FindObjectsOfType<T>(includeInactive)) {
        out.push_back(dynamic_cast<Component*>(c)->gameObject().name());
    }
    return out;
}

// The index by type answers as a scan of the objects would: the objects' creation order (a
// component added later to an earlier object comes first), derived types and interfaces,
// inactive objects only when asked, destroyed ones never, new ones at once.
TEST(ComponentIndex, FindsAsAScanOfTheObjectsWould) {
    support::TestGame t;
    auto& a = t->CreateObject("a");
    auto& b = t->CreateObject("b");
    b.AddComponent<Marker>();
    auto& c = t->CreateObject("c");
    c.AddComponent<Special>();
    c.AddComponent<Flagged>();
    EXPECT_EQ(Names<Marker>(t.game()), (std::vector<std::string>{"b", "c"}));  // indexed now
    a.AddComponent<Marker>();
    t->CreateObject("d").AddComponent<Marker>();
    EXPECT_EQ(Names<Marker>(t.game()), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(Names<Special>(t.game()), (std::vector<std::string>{"c"}));
    EXPECT_EQ(Names<IFlag>(t.game()), (std::vector<std::string>{"c"}));
    EXPECT_TRUE(Names<Other>(t.game()).empty());

    b.SetActive(false);
    EXPECT_EQ(Names<Marker>(t.game()), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(Names<Marker>(t.game(), true), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(t->FindObjectOfType<Marker>(), a.GetComponent<Marker>());

    t->Destroy(a);
    t->Destroy(*c.GetComponent<Special>());
    EXPECT_EQ(Names<Marker>(t.game(), true), (std::vector<std::string>{"b", "d"}));  // at once
    t.Step();
    EXPECT_EQ(Names<Marker>(t.game(), true), (std::vector<std::string>{"b", "d"}));
    int visited = 0;
    t->ForEachObjectOfType<Marker>([&](Marker&) { ++visited; });
    EXPECT_EQ(visited, 1);  // b is inactive
}

// A handle resolves while its component lives and never after, not even when a new component
// takes the freed slot.
TEST(ComponentIndex, HandlesGoStaleWithTheirComponent) {
    support::TestGame t;
    auto& first = t->CreateObject("first").AddComponent<Marker>();
    const Handle h = first.handle();
    ASSERT_TRUE(h);
    EXPECT_EQ(t->Resolve(h), &first);
    EXPECT_EQ(t->Resolve<Marker>(h), &first);
    EXPECT_EQ(t->Resolve<Other>(h), nullptr);
    EXPECT_EQ(t->Resolve(Handle{}), nullptr);

    t->Destroy(first.gameObject());
    EXPECT_EQ(t->Resolve(h), &first);  // destruction is deferred to the end of the frame
    t.Step();
    EXPECT_EQ(t->Resolve(h), nullptr);
    auto& next = t->CreateObject("next").AddComponent<Marker>();
    EXPECT_EQ(next.handle().index, h.index);  // the slot is reused
    EXPECT_EQ(t->Resolve(h), nullptr);
    EXPECT_EQ(t->Resolve(next.handle()), &next);
}

}  // namespace
