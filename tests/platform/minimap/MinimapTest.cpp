/*
 * Builds small games, steps them and checks what the minimap then lists. Marker components sit on
 * ordinary objects, while the map sits on one of its own and takes its rotation from the object
 * set as its centre. The list is read after a step, since a change to a marker or object is
 * expected to show there once a frame has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Game.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapMarker.h"
#include "support/TestGame.h"

using namespace engine;

namespace {

TEST(Minimap, TurnsWithTheCentreAndPlacesMarkers) {
    support::TestGame t;
    auto& boat = t->CreateObject("boat");
    boat.transform().SetEulerAngles({0, 90, 0});  // heading east
    auto& own = boat.AddComponent<minimap::MinimapMarker>();
    own.rotateWithObject = true;
    auto& buoy = t->CreateObject("buoy");
    buoy.transform().SetPosition({50, 0, 0});  // east of the boat: ahead, so up on the map
    buoy.AddComponent<minimap::MinimapMarker>().icon = "buoy";
    auto& far = t->CreateObject("far");
    // Too far away for the map, yet still listed: the entry stays and its inside flag turns false,
    // so the count below is three.
    far.transform().SetPosition({0, 0, -500});
    far.AddComponent<minimap::MinimapMarker>();

    auto& map = t->CreateObject("map").AddComponent<minimap::Minimap>();
    map.center = &boat.transform();
    t.Step();
    EXPECT_NEAR(map.mapRotation(), 90.0f, 1e-3f);
    ASSERT_EQ(map.markers().size(), 3u);
    // Entries follow creation order (boat, buoy, far), so the buoy is at index 1.
    const auto& b = map.markers()[1];
    EXPECT_EQ(b.icon, "buoy");
    EXPECT_NEAR(glm::length(b.position - Vec2(0, 50)), 0.0f, 1e-3f);
    EXPECT_NEAR(map.markers()[0].rotation, 0.0f, 1e-3f);  // own boat points up
    EXPECT_FALSE(map.markers()[2].inside);

    buoy.GetComponent<minimap::MinimapMarker>()->SetEnabled(false);
    t.Step();
    EXPECT_EQ(map.markers().size(), 2u);
}

// The map lists the shown markers only, in creation order, whenever each was shown: a hidden
// object's marker joins when it is shown and leaves when hidden or destroyed.
TEST(Minimap, ListsTheShownMarkersInCreationOrder) {
    support::TestGame t;
    auto& boat = t->CreateObject("boat");
    auto& map = t->CreateObject("map").AddComponent<minimap::Minimap>();
    map.center = &boat.transform();
    auto& trail = t->CreateObject("trail");
    std::vector<GameObject*> spares;
    // Parented to the trail, so hiding that one object hides them too.
    for (const char* name : {"p0", "p1", "p2"}) {
        auto& o = t->CreateObject(name, &trail.transform());
        o.AddComponent<minimap::MinimapMarker>();
        o.SetActive(false);
        spares.push_back(&o);
    }
    t->CreateObject("buoy").AddComponent<minimap::MinimapMarker>();
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& m : map.markers()) out.push_back(m.objectName);
        return out;
    };
    t.Step();
    EXPECT_EQ(names(), std::vector<std::string>{"buoy"});
    // Shown in reverse: a list kept in order of showing would read p2, p0 after the buoy.
    spares[2]->SetActive(true);
    spares[0]->SetActive(true);
    t.Step();
    EXPECT_EQ(names(), (std::vector<std::string>{"p0", "p2", "buoy"}));
    trail.SetActive(false);
    t.Step();
    EXPECT_EQ(names(), std::vector<std::string>{"buoy"});
    // p1 stays out because its own active flag is still off.
    trail.SetActive(true);
    t->Destroy(*spares[0]);
    t.Step();
    t.Step();
    EXPECT_EQ(names(), (std::vector<std::string>{"p2", "buoy"}));
}

}  // namespace
