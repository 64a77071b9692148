#include <gtest/gtest.h>

#include "platform/engine/core/Game.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Rigidbody.h"
#include "race/Floater.h"
#include "support/TestGame.h"

TEST(Floater, LiftsBelowTheFloatHeightAndDampsTheBounce) {
    race::Floater f;
    f.waterLevel = 0.0f;
    f.floatHeight = 2.0f;
    f.bounceDamp = 0.1f;
    EXPECT_FLOAT_EQ(f.Lift(3.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(f.Lift(1.0f, 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(f.Lift(-2.0f, 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(f.Lift(1.0f, 2.0f), 0.3f);  // rising already: less push

    support::TestGame t;
    auto& o = t->CreateObject("Crate");
    o.transform().SetPosition({0, -1, 0});
    auto& body = o.AddComponent<engine::Rigidbody>();
    auto& floater = o.AddComponent<race::Floater>();
    floater.floatHeight = 2.0f;
    t.Step(3);
    EXPECT_GT(body.velocity.y, 0.0f);
}
