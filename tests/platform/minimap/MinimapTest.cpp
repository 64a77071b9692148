#include <gtest/gtest.h>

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
    far.transform().SetPosition({0, 0, -500});
    far.AddComponent<minimap::MinimapMarker>();

    auto& map = t->CreateObject("map").AddComponent<minimap::Minimap>();
    map.center = &boat.transform();
    t.Step();
    EXPECT_NEAR(map.mapRotation(), 90.0f, 1e-3f);
    ASSERT_EQ(map.markers().size(), 3u);
    const auto& b = map.markers()[1];
    EXPECT_EQ(b.icon, "buoy");
    EXPECT_NEAR(glm::length(b.position - Vec2(0, 50)), 0.0f, 1e-3f);
    EXPECT_NEAR(map.markers()[0].rotation, 0.0f, 1e-3f);  // own boat points up
    EXPECT_FALSE(map.markers()[2].inside);

    buoy.GetComponent<minimap::MinimapMarker>()->SetEnabled(false);
    t.Step();
    EXPECT_EQ(map.markers().size(), 2u);
}

}  // namespace
