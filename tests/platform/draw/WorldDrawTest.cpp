/*
 * Draws small scenes into an offscreen picture and checks single pixels or counts of near-white
 * ones. A fresh Stage supplies the game, camera and water; a test adds its own objects, renders,
 * and reads the result back. World positions become pixel positions through the main camera's
 * projection. The colour limits are loose bounds, so the checks tell water, see-through and opaque
 * surfaces apart without fixing exact shades.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/draw/DrawTestKit.h"
#include "platform/draw/OffscreenDisplay.h"
#include "platform/draw/WorldView.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/media/Material.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/ui/TextMesh.h"
#include "support/TestGame.h"

namespace {

using drawtest::PixelOf;
using drawtest::Rgb;

constexpr int kW = 640, kH = 360;

// A camera behind and above the origin, looking at it, over the water.
struct Stage {
    Stage() : display(t.game(), kW, kH) {
        auto& cam = t->CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>();
        cam.transform().SetPosition({0, 5, -10});
        cam.transform().LookAt({0, 0, 0});
        auto water = std::make_shared<engine::Material>("Water");
        water->shader = "Water";
        t->CreateObject("Water").AddComponent<engine::MeshRenderer>().SetSharedMaterial(water);
    }
    engine::MeshRenderer& Hull(const std::string& material,
                               const std::string& shader = "Standard") {
        auto& boat = t->CreateObject("Boat");
        auto& hull = t->CreateObject("Hull", &boat.transform());
        auto m = std::make_shared<engine::Material>(material);
        m->shader = shader;
        auto& r = hull.AddComponent<engine::MeshRenderer>();
        r.SetSharedMaterial(m);
        return r;
    }
    // The picture's pixel where the deck's middle is.
    Rgb DeckPixel() {
        // The projection gets the same size as the display, so the point it returns can index the
        // rendered picture directly. A failed projection is reported by EXPECT, because gtest's
        // ASSERT needs a function returning void.
        auto view = draw::Projection::Of(*engine::Camera::main(), kW, kH);
        engine::Vec2 at;
        EXPECT_TRUE(view.ToScreen({0, 0.4f, 0.5f}, at));
        display.Render();
        return PixelOf(display, static_cast<int>(at.x), static_cast<int>(at.y));
    }
    // Members are built in this order: the display takes the game from t, so t has to stand first.
    // It is also destroyed last, after the display.
    support::TestGame t;
    draw::OffscreenDisplay display;
};

TEST(WorldDraw, OpaqueHullCoversTheWaterAndAGhostLetsItThrough) {
    Rgb water, hull, ghost, penalised;
    {
        Stage s;
        water = s.DeckPixel();
    }
    {
        Stage s;
        s.Hull("Hull");
        hull = s.DeckPixel();
    }
    {
        Stage s;
        s.Hull("GhostHull");
        ghost = s.DeckPixel();
    }
    {
        // A boat serving a see-through penalty wears a transparent material.
        Stage s;
        auto& r = s.Hull("SeeThrough", "Transparent");
        r.material().SetColor({1, 1, 1, 0.5f});
        penalised = s.DeckPixel();
    }
    EXPECT_LT(water.r, 0.2f);
    EXPECT_GT(hull.r, 0.9f);
    EXPECT_GT(hull.g, 0.9f);
    // See-through: between the water and the boat's own colour on every channel.
    for (Rgb c : {ghost, penalised}) {
        // With a water red of 0.1 the limits are 0.25 and 0.85: a plain water pixel fails the
        // lower one, and a hull as opaque as the one above 0.9 fails the upper one.
        EXPECT_GT(c.r, water.r + 0.15f);
        EXPECT_LT(c.r, 0.85f);
        EXPECT_GT(c.g, water.g + 0.1f);
        EXPECT_LT(c.g, 0.9f);
    }
}

TEST(WorldDraw, SailsTurnWithTheirBoom) {
    // A sail seen from behind: thin when the boom lies along the boat, wide when let out.
    auto width = [](float boomYaw) {
        Stage s;
        auto& boom = s.t->CreateObject("AstaVela");
        boom.transform().SetEulerAngles({0, 180 + boomYaw, 0});
        auto m = std::make_shared<engine::Material>("Sail");
        s.t->CreateObject("Vela", &boom.transform())
            .AddComponent<engine::SkinnedMeshRenderer>()
            .SetSharedMaterial(m);
        s.display.Render();
        int widest = 0;
        for (int y = 0; y < kH; ++y) {
            int n = 0;
            // Counts the near-white pixels of a row, joined or not; the largest count over all
            // rows is taken as the sail's width.
            for (int x = 0; x < kW; ++x) n += drawtest::NearWhite(PixelOf(s.display, x, y));
            widest = std::max(widest, n);
        }
        return widest;
    };
    const int along = width(0), out = width(70);
    EXPECT_GT(out, along * 3);
    // If the sail along the boat gave 0 pixels, a single pixel would satisfy the ratio above; this
    // minimum makes the open sail span at least 41.
    EXPECT_GT(out, 40);
}

TEST(WorldDraw, AWorldLabelIsDrawnOverItsObject) {
    Stage s;
    auto& o = s.t->CreateObject("3d text");
    // A label carries a renderer with its font's material: not a shape of its own.
    o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
        std::make_shared<engine::Material>("Arial"));
    auto& label = o.AddComponent<engine::TextMesh>();
    label.text = "player 12";
    s.display.Render();
    auto view = draw::Projection::Of(*engine::Camera::main(), kW, kH);
    engine::Vec2 at;
    ASSERT_TRUE(view.ToScreen({0, 4, 0}, at));
    drawtest::PixelBox box{static_cast<int>(at.x) - 60, static_cast<int>(at.y) - 20,
                           static_cast<int>(at.x) + 60, static_cast<int>(at.y) + 20};
    EXPECT_GT(drawtest::CountPixels(s.display, box, drawtest::NearWhite), 15);
    // Same box, same scene, only the text gone: a count of zero shows that the pixels counted
    // before belonged to the label.
    label.text.clear();
    s.display.Render();
    EXPECT_EQ(drawtest::CountPixels(s.display, box, drawtest::NearWhite), 0);
    // Nothing but water where the renderer stands.
    engine::Vec2 base;
    ASSERT_TRUE(view.ToScreen({0, 0.5f, 0}, base));
    EXPECT_LT(drawtest::PixelOf(s.display, static_cast<int>(base.x), static_cast<int>(base.y)).r,
              0.2f);
}

}  // namespace
