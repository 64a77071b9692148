#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/draw/Painter.h"

namespace {

// Opaque and see-through shapes in one frame on SDL's software renderer: each covers or
// blends over what was drawn before it, in the order drawn, whichever way it is sent.
TEST(Painter, OpaqueAndSeeThroughShapesKeepTheirOrder) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        draw::Painter p(renderer);
        p.Clear({0, 0, 0, 1});
        p.Rect(0, 0, 48, 16, {0, 0, 1, 1});      // blue
        p.Rect(16, 0, 48, 16, {1, 0, 0, 0.5f});  // red, half see-through, over it
        p.Rect(32, 0, 8, 16, {0, 1, 0, 1});      // green over both
        p.Rect(36, 0, 8, 16, {1, 1, 1, 0.5f});   // white half over the green's end
        p.Flush();
    }
    auto at = [&](int x) {
        Uint32 v = static_cast<Uint32*>(surface->pixels)[8 * surface->pitch / 4 + x];
        return v & 0xFFFFFF;
    };
    EXPECT_EQ(at(8), 0x0000FFu);
    const Uint32 mix = at(24);  // red over blue: half each
    EXPECT_NEAR(static_cast<int>((mix >> 16) & 0xFF), 128, 2);
    EXPECT_NEAR(static_cast<int>(mix & 0xFF), 127, 2);
    EXPECT_EQ(at(34), 0x00FF00u);
    const Uint32 light = at(38);  // white half over green
    EXPECT_NEAR(static_cast<int>((light >> 16) & 0xFF), 128, 2);
    EXPECT_EQ((light >> 8) & 0xFF, 0xFFu);
    const Uint32 pale = at(50);  // red over black
    EXPECT_NEAR(static_cast<int>((pale >> 16) & 0xFF), 128, 2);
    EXPECT_EQ(pale & 0xFFFF, 0u);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
