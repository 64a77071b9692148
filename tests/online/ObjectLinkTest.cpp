/*
 * Checks that an ObjectLink reads null once its game object is gone, whether the object was
 * active, never awoken or dropped by a scene load. Two links point at the same object, so that
 * clearing one of them is not enough to pass.
 */
#include <gtest/gtest.h>

#include "online/ObjectLink.h"
#include "support/TestGame.h"

namespace {

TEST(ObjectLinkTest, ALinkReadsNullOnceItsObjectIsDestroyedWhateverItsState) {
    support::TestGame tg;
    struct Case {
        const char* what;
        bool active;
        bool viaScene;  // gone with a scene load rather than by Destroy
    };
    tg->sceneManager().Register("Empty", [](engine::Game&) {});
    for (const Case c : {Case{"active", true, false}, Case{"inactive, never awoken", false, false},
                         Case{"unloaded with its scene", true, true}}) {
        auto& o = tg->CreateObject("Boat");
        o.SetActive(c.active);
        online::ObjectLink link(&o);
        online::ObjectLink second(&o);
        ASSERT_EQ(link.get(), &o) << c.what;
        if (c.viaScene) {
            tg->sceneManager().LoadScene("Empty");
        } else {
            tg->Destroy(o);
            EXPECT_EQ(link.get(), nullptr) << c.what;  // pending destruction already reads null
        }
        // The scene case is checked only after this step, which gives the requested load a frame
        // to run.
        tg.Step();
        EXPECT_EQ(link.get(), nullptr) << c.what;
        EXPECT_EQ(second.get(), nullptr) << c.what;
    }
    online::ObjectLink none(nullptr);
    EXPECT_FALSE(none);
}

}  // namespace
