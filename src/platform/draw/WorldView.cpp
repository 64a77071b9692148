/*
 * Paints the 3D scene with flat 2D shapes and no depth buffer, so what covers what is decided by
 * drawing order alone. A frame turns the camera into a Projection, then lays down sky, water and
 * trail points, then the objects and particle effects sorted far to near, and last the text
 * labels. Filled shapes go through FillWorld, which clips them against the near plane; lines and
 * circles project single points and are skipped when a point lies too near or behind. Without a
 * camera a plain sea backdrop is painted instead.
 */
#include "platform/draw/WorldView.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/Fonts.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/media/ParticleSystem.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/ui/TextMesh.h"
#include "platform/minimap/MinimapMarker.h"

namespace draw {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// The most corners FillWorld takes from a caller; it ignores those beyond. The local point buffers
// are sized from it too.
constexpr int kMaxPolygon = 24;
constexpr float kDrawDistance = 1200.0f;

Color Scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// A pose read once per item: world position, rotation and scale.
struct Pose {
    Vec3 position;
    engine::Quat rotation;
    Vec3 scale;
    // Scale comes first, then rotation, then the move: with a scale of 2 and no rotation, local
    // (0, 0.5, 3) lands at (0, 1, 6) from the position.
    Vec3 operator()(const Vec3& local) const { return position + rotation * (scale * local); }
};

Pose PoseOf(const engine::Transform& t) {
    return {t.position(), t.rotation(), t.lossyScale()};
}

// The deck outline of a hull, bow first, in the hull's own frame.
constexpr Vec3 kDeck[] = {{0.0f, 0.55f, 3.8f},   {0.8f, 0.45f, 2.4f}, {1.2f, 0.4f, 0.4f},
                          {1.15f, 0.4f, -2.4f},  {0.9f, 0.4f, -3.7f}, {-0.9f, 0.4f, -3.7f},
                          {-1.15f, 0.4f, -2.4f}, {-1.2f, 0.4f, 0.4f}, {-0.8f, 0.45f, 2.4f}};
// Must not exceed kMaxPolygon, since DrawItem copies the whole deck into a buffer of that size.
constexpr int kDeckPoints = sizeof(kDeck) / sizeof(kDeck[0]);

// Cheap repeatable noise in 0..1 for spray and waves.
float Hash(float a, float b) {
    // The same pair gives the same value on each frame, so callers can scatter things without
    // storing where they went. Subtracting the floor keeps negative products in range as well.
    float h = std::sin(a * 12.9898f + b * 78.233f) * 43758.5453f;
    return h - std::floor(h);
}

}  // namespace

Projection Projection::Of(const engine::Camera& camera, float width, float height) {
    Projection p;
    const engine::Transform& t = camera.transform();
    p.position = t.position();
    p.inverseRotation = glm::inverse(t.rotation());
    // Half the vertical field of view, in radians. The clamp keeps its tangent above zero and
    // finite for the division below.
    float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f) * 0.5f * 3.14159265f / 180.0f;
    // The focal length in pixels: something one unit wide at depth d covers focal / d pixels. A 60
    // degree view 720 pixels high gives 360 / tan(30°), about 623, so one unit at depth 100 is
    // about 6 pixels.
    p.focal = (height / 2.0f) / std::tan(fov);
    // Kept above zero because callers divide by the depth of points that passed this limit.
    p.nearClip = std::max(camera.nearClipPlane, 0.01f);
    p.width = width;
    p.height = height;
    return p;
}

bool Projection::ToScreen(const Vec3& world, Vec2& out, float* depth) const {
    Vec3 v = ToView(world);
    // The depth is written even for a point that is then refused, while out is left untouched, so
    // out may be read only after a true result.
    if (depth) *depth = v.z;
    if (v.z < nearClip) return false;
    out = ViewToScreen(v);
    return true;
}

WorldView::WorldView() {
    order_.reserve(1024);
}

void WorldView::FillWorld(Painter& p, const Projection& view, const Vec3* points, int count,
                          const Color& colour) {
    // Clip against the near plane in view space (Sutherland-Hodgman), then fan.
    Vec3 in[kMaxPolygon];
    // Each edge adds at most two points, its start and a crossing, hence twice the room.
    Vec3 clipped[kMaxPolygon * 2];
    count = std::min(count, kMaxPolygon);
    for (int i = 0; i < count; ++i) in[i] = view.ToView(points[i]);
    int n = 0;
    // Clipped a little in front of the near plane, so no corner projects to a huge number.
    const float zn = std::max(view.nearClip, 0.5f);
    for (int i = 0; i < count; ++i) {
        const Vec3& a = in[i];
        const Vec3& b = in[(i + 1) % count];
        bool ain = a.z >= zn, bin = b.z >= zn;
        // An edge adds its start if that is in front, and the crossing if its ends lie on
        // different sides. The edge's end is left to the next edge, so no corner is added twice.
        if (ain) clipped[n++] = a;
        if (ain != bin) {
            // The share of the edge up to the plane: from z = 0 to z = 2 with the plane at 0.5, t
            // is 0.25. The ends lie on different sides here, so the divisor is not zero.
            float t = (zn - a.z) / (b.z - a.z);
            clipped[n++] = a + (b - a) * t;
        }
    }
    if (n < 3) return;
    Vec2 screen[kMaxPolygon * 2];
    // Corners far off the screen are pulled in to this bound, 10240 pixels for a 1280 by 720 view,
    // which can bend edges out there but keeps the coordinates moderate.
    const float limit = 8.0f * std::max(view.width, view.height);
    for (int i = 0; i < n; ++i) {
        screen[i] = glm::clamp(view.ViewToScreen(clipped[i]), Vec2(-limit), Vec2(limit));
    }
    p.Polygon(screen, n, colour);
}

void WorldView::DrawWater(Painter& p, const Projection& view, const Color& colour, float time) {
    // The sea below the horizon (the camera does not roll), deeper in colour near the camera.
    p.Rect(0, std::max(0.0f, horizon_), view.width, view.height - std::max(0.0f, horizon_), colour);
    p.Rect(0, std::max(0.0f, horizon_), view.width, 6.0f, Scaled(colour, 1.25f));
    // Wave crests on a grid fixed to the world, so the boat's motion shows against them.
    constexpr float kSpacing = 14.0f;
    constexpr int kCells = 18;
    // Snaps the grid's centre to a multiple of the spacing: a camera at x = 30 gives 28. The cells
    // around it keep the same world coordinates as the camera moves, and with them the same noise.
    const float gx = std::floor(view.position.x / kSpacing) * kSpacing;
    const float gz = std::floor(view.position.z / kSpacing) * kSpacing;
    const Color crest = {std::min(1.0f, colour.r + 0.18f), std::min(1.0f, colour.g + 0.2f),
                         std::min(1.0f, colour.b + 0.2f), 0.55f};
    for (int i = -kCells; i <= kCells; ++i) {
        for (int j = -kCells; j <= kCells; ++j) {
            float x = gx + static_cast<float>(i) * kSpacing;
            float z = gz + static_cast<float>(j) * kSpacing;
            // Shifts each crest by up to half a cell either way, so the grid does not show as
            // rows.
            float jx = (Hash(x, z) - 0.5f) * kSpacing;
            float jz = (Hash(z, x) - 0.5f) * kSpacing;
            float phase = std::sin(time * 1.3f + Hash(x + 1.0f, z) * 6.28f);
            // Half the crest's length, swinging between 0.8 and 2.4 units, each crest with its own
            // phase.
            float len = 1.6f + 0.8f * phase;
            Vec3 a(x + jx - len, 0.02f, z + jz), b(x + jx + len, 0.02f, z + jz + 0.4f);
            Vec2 sa, sb;
            float da = 0, db = 0;
            if (!view.ToScreen(a, sa, &da) || !view.ToScreen(b, sb, &db)) continue;
            float w = std::clamp(view.focal * 0.25f / da, 0.6f, 3.0f);
            Color k = crest;
            // Fades to nothing at 252 units, the grid's reach, so crests do not pop in or out as
            // the grid shifts with the camera.
            k.a *= std::clamp(1.0f - da / (kSpacing * kCells), 0.0f, 1.0f);
            p.Line(sa, sb, w, k);
        }
    }
}

void WorldView::DrawItem(Painter& p, const Projection& view, const WorldItem& item) {
    const engine::Renderer& r = *item.renderer;
    auto material = r.sharedMaterial();
    const char* name = material ? material->name.c_str() : "";
    // A colour set on the material wins; otherwise the shape and the material's name choose one.
    Color colour = material && material->HasProperty("_Color") ? material->color()
                                                               : ColourFor(item.shape, name);
    if (material && material->shader == "Transparent") {
        // See-through: the shape's plain colour at the material's opacity.
        Color plain = ColourFor(item.shape, "");
        float alpha = material->HasProperty("_Color") ? material->color().a : 0.5f;
        colour = {plain.r, plain.g, plain.b, alpha};
    }
    const Pose pose = PoseOf(r.transform());
    Vec3 pts[kMaxPolygon];
    switch (item.shape) {
        case Shape::Hull: {
            // The wake first, flat on the water behind the stern, turned by the heading only.
            engine::Quat yaw = engine::Quaternion::Euler(0, r.transform().eulerAngles().y, 0);
            // The hull's own height is dropped and its roll and pitch left out, so a heeling boat
            // still leaves its wake flat on the sea.
            Vec3 base(pose.position.x, 0.03f, pose.position.z);
            for (float side : {-1.0f, 1.0f}) {
                Vec3 wake[] = {base + yaw * Vec3(side * 0.8f, 0, -3.6f),
                               base + yaw * Vec3(side * 1.1f, 0, -3.4f),
                               base + yaw * Vec3(side * 6.5f, 0, -22.0f),
                               base + yaw * Vec3(side * 5.0f, 0, -22.0f)};
                FillWorld(p, view, wake, 4, {1.0f, 1.0f, 1.0f, 0.14f * colour.a});
            }
            Vec3 stern[] = {base + yaw * Vec3(-0.9f, 0, -3.7f), base + yaw * Vec3(0.9f, 0, -3.7f),
                            base + yaw * Vec3(0.6f, 0, -12.0f),
                            base + yaw * Vec3(-0.6f, 0, -12.0f)};
            FillWorld(p, view, stern, 4, {1.0f, 1.0f, 1.0f, 0.1f * colour.a});
            // Topsides: each edge of the deck down to the waterline, darker, then the deck.
            for (int i = 0; i < kDeckPoints; ++i) {
                // The lower corners are drawn in towards the keel: deck corner (1.2, 0.4, 0.4) has
                // its foot at (0.96, -0.35, 0.38). The sides are not sorted among themselves; the
                // deck painted afterwards covers the inner faces seen from above.
                const Vec3& a = kDeck[i];
                const Vec3& b = kDeck[(i + 1) % kDeckPoints];
                Vec3 side[] = {pose(a), pose(b), pose(Vec3(b.x * 0.8f, -0.35f, b.z * 0.95f)),
                               pose(Vec3(a.x * 0.8f, -0.35f, a.z * 0.95f))};
                FillWorld(p, view, side, 4, Scaled(colour, 0.72f));
            }
            for (int i = 0; i < kDeckPoints; ++i) pts[i] = pose(kDeck[i]);
            FillWorld(p, view, pts, kDeckPoints, colour);
            // The cockpit.
            Vec3 pit[] = {pose({0.55f, 0.42f, -1.2f}), pose({0.55f, 0.42f, -3.4f}),
                          pose({-0.55f, 0.42f, -3.4f}), pose({-0.55f, 0.42f, -1.2f})};
            FillWorld(p, view, pit, 4, Scaled(colour, 0.55f));
            return;
        }
        case Shape::MainSail: {
            // Mast up from the boom's pivot, the boom along +z, the sail between them.
            Vec2 a, b;
            // A line is not clipped, so the mast is left out when either end fails to project,
            // while the sail below is still cut at the near plane.
            if (view.ToScreen(pose({0, -1.0f, 0}), a) && view.ToScreen(pose({0, 8.6f, 0}), b)) {
                float d = glm::length(view.ToView(pose.position));
                p.Line(a, b, std::clamp(view.focal * 0.12f / std::max(d, 1.0f), 1.0f, 6.0f),
                       {0.35f, 0.35f, 0.38f, colour.a});
            }
            Vec3 sail[] = {pose({0, 0.15f, 0.05f}), pose({0, 8.3f, 0.05f}), pose({0, 0.15f, 3.3f})};
            FillWorld(p, view, sail, 3, colour);
            if (view.ToScreen(pose({0, 0, 0}), a) && view.ToScreen(pose({0, 0, 3.4f}), b)) {
                p.Line(a, b, 2.0f, {0.3f, 0.3f, 0.32f, colour.a});
            }
            return;
        }
        case Shape::Jib: {
            Vec3 jib[] = {pose({0, 0.1f, 0.6f}), pose({0, 6.8f, -1.9f}), pose({0, 0.3f, -2.3f})};
            FillWorld(p, view, jib, 3, Scaled(colour, 0.93f));
            return;
        }
        case Shape::Buoy: {
            Vec2 base, top;
            float depth = 0;
            // The buoy is built on the screen from two projected points, so it faces the viewer
            // and ignores the object's rotation and scale.
            if (!view.ToScreen(pose.position, base, &depth)) return;
            if (!view.ToScreen(pose.position + Vec3(0, 3.0f, 0), top)) return;
            // Half the width of a body two units across, but at least 1.5 pixels so that a distant
            // buoy stays visible.
            float w = std::max(view.focal * 1.0f / depth, 1.5f);
            p.Triangle({base.x - w, base.y}, {base.x + w, base.y}, top, colour);
            p.Circle(top, std::max(w * 0.45f, 1.0f), Scaled(colour, 1.1f));
            p.Line({base.x - w * 1.2f, base.y}, {base.x + w * 1.2f, base.y},
                   std::max(w * 0.3f, 1.0f), {1.0f, 1.0f, 1.0f, 0.6f});
            return;
        }
        case Shape::Arrow: {
            Vec3 head[] = {pose({0, 0.5f, 3.0f}), pose({1.4f, 0.5f, 0.6f}),
                           pose({-1.4f, 0.5f, 0.6f})};
            FillWorld(p, view, head, 3, colour);
            Vec3 shaft[] = {pose({0.5f, 0.5f, 0.6f}), pose({0.5f, 0.5f, -2.5f}),
                            pose({-0.5f, 0.5f, -2.5f}), pose({-0.5f, 0.5f, 0.6f})};
            FillWorld(p, view, shaft, 4, colour);
            return;
        }
        case Shape::Box: {
            // Only the top face of a unit cube is painted; the sides are left out.
            Vec3 box[] = {pose({-0.5f, 0.5f, -0.5f}), pose({0.5f, 0.5f, -0.5f}),
                          pose({0.5f, 0.5f, 0.5f}), pose({-0.5f, 0.5f, 0.5f})};
            FillWorld(p, view, box, 4, colour);
            return;
        }
        // Water lands here too if it is ever passed in; Draw skips it in the sorted list and
        // paints it through DrawWater.
        default:
            return;
    }
}

void WorldView::DrawParticles(Painter& p, const Projection& view, const engine::ParticleSystem& ps,
                              float time) {
    const auto& m = ps.main;
    // Start speed stands in for how far the spray reaches: a speed of 5 gives 3 units. Systems
    // that barely move anything are skipped below.
    float spread = std::fabs(m.startSpeed * m.startSpeedMultiplier) * 0.6f;
    if (spread <= 0.01f || !ps.emission.enabled) return;
    int count = std::clamp(
        static_cast<int>(ps.emission.rateOverTime * ps.emission.rateOverTimeMultiplier * 0.3f), 0,
        14);
    const Vec3 origin = ps.transform().position();
    const engine::Quat rot = ps.transform().rotation();
    const Color c = {m.startColor.r, m.startColor.g, m.startColor.b, 0.8f * m.startColor.a};
    // No particle is stored between frames: each one's place follows from its number and the time,
    // so this draws the same picture for the same inputs.
    for (int k = 0; k < count; ++k) {
        float seed = static_cast<float>(k) + 1.0f;
        // The fraction of its life a particle has spent. It runs from 0 to 1 in 0.625 time units
        // and starts over, with an offset per particle so that they do not restart together.
        float life = std::fmod(time * 1.6f + Hash(seed, 3.0f), 1.0f);
        float ang = Hash(seed, 7.0f) * 6.2832f;
        // A ring of directions pushed towards the emitter's local -z, so the spray mostly trails
        // behind.
        Vec3 dir = rot * Vec3(std::cos(ang) * 0.6f, 0.0f, std::sin(ang) * 0.6f - 0.5f);
        float g = m.gravityModifier * m.gravityModifierMultiplier;
        // The height rises in proportion to life and falls with its square: with a spread of 3 and
        // no gravity, half way through life the arc adds 1.2 - 0.25 = 0.95 units.
        Vec3 at = origin + dir * (spread * life) +
                  Vec3(0, spread * 0.8f * life - (4.0f * g + 1.0f) * life * life, 0);
        Vec2 s;
        float depth = 0;
        if (!view.ToScreen(at, s, &depth)) continue;
        float radius = std::clamp(view.focal * 0.12f * (1.0f - 0.5f * life) / depth, 0.8f, 8.0f);
        Color ck = c;
        ck.a *= 1.0f - life;
        p.Circle(s, radius, ck);
    }
}

void WorldView::DrawBackdrop(Painter& p, float width, float height, float time) {
    // A scene without a camera (the menus): sky and sea behind the screens.
    const float horizon = height * 0.42f;
    p.Rect(0, 0, width, horizon, {0.45f, 0.68f, 0.88f, 1.0f});
    p.Rect(0, horizon - height * 0.08f, width, height * 0.08f, {0.62f, 0.8f, 0.93f, 1.0f});
    p.Rect(0, horizon, width, height - horizon, ColourFor(Shape::Water, ""));
    for (int row = 0; row < 14; ++row) {
        float t = static_cast<float>(row) / 13.0f;
        // Squaring t packs the rows together near the horizon and spreads them towards the viewer,
        // which reads as distance.
        float y = horizon + 6.0f + (height - horizon) * t * t;
        float len = 8.0f + 40.0f * t;
        for (int k = 0; k < 10; ++k) {
            // The noise fixes each streak's place, and the sine lets it drift by one percent of
            // the width.
            float x = width * (Hash(static_cast<float>(row), static_cast<float>(k)) +
                               0.01f * std::sin(time + static_cast<float>(k)));
            p.Line({x, y}, {x + len, y}, 1.0f + 2.0f * t, {0.3f, 0.55f, 0.72f, 0.6f});
        }
    }
}

void WorldView::Draw(Painter& p, Fonts* fonts, const DrawRegistry& registry, float width,
                     float height, float time) {
    engine::Camera* camera = registry.camera();
    if (!camera) {
        DrawBackdrop(p, width, height, time);
        return;
    }
    const Projection view = Projection::Of(*camera, width, height);
    // Sky above the horizon, lighter towards it.
    const float horizonY = [&] {
        Vec3 fwd = glm::inverse(view.inverseRotation) * Vec3(0, 0, 1);
        // Looking straight up or down leaves no level direction to normalize, so +z is used
        // instead of dividing by zero.
        Vec3 flat = glm::length(Vec3(fwd.x, 0, fwd.z)) > 1e-4f
                        ? glm::normalize(Vec3(fwd.x, 0, fwd.z))
                        : Vec3(0, 0, 1);
        Vec2 s;
        // The horizon is taken as the screen height of a sea-level point very far ahead. If that
        // point does not project, 0 is returned and no sky band is left above the sea.
        Vec3 far = view.position + flat * 100000.0f;
        far.y = 0;
        return view.ToScreen(far, s) ? s.y : 0.0f;
    }();
    // DrawWater reads this, so it must be set before that call.
    horizon_ = horizonY;
    p.Rect(0, 0, width, std::max(0.0f, horizonY), {0.55f, 0.75f, 0.92f, 1.0f});
    p.Rect(0, std::max(0.0f, horizonY - 40.0f), width, 40.0f, {0.75f, 0.86f, 0.95f, 1.0f});

    const auto& world = registry.world();
    Color water = ColourFor(Shape::Water, "");
    for (const WorldItem& w : world) {
        // With several active water items, the last one whose material has a colour decides.
        if (w.shape == Shape::Water && w.renderer->isActiveAndEnabled()) {
            auto m = w.renderer->sharedMaterial();
            if (m && m->HasProperty("_Color")) water = m->color();
        }
    }
    DrawWater(p, view, water, time);

    // Trail points flat on the water.
    for (const minimap::MinimapMarker* m : registry.trail()) {
        if (!m->isActiveAndEnabled()) continue;
        Vec2 s;
        float depth = 0;
        if (!view.ToScreen(m->transform().position(), s, &depth) || depth > kDrawDistance) continue;
        Color c = m->color;
        c.a *= 0.5f;
        p.Circle(s, std::clamp(view.focal * 0.35f / depth, 0.8f, 6.0f), c);
    }

    // Rebuilt on each frame; clearing keeps the storage, so the list rarely needs to allocate.
    order_.clear();
    for (int i = 0; i < static_cast<int>(world.size()); ++i) {
        const WorldItem& w = world[static_cast<std::size_t>(i)];
        if (w.shape == Shape::Water || !w.renderer->isActiveAndEnabled()) continue;
        // A boat's pieces sort by the boat (its root), hull first, so its sails stand on it.
        const bool boatPart =
            w.shape == Shape::Hull || w.shape == Shape::MainSail || w.shape == Shape::Jib;
        engine::Transform& t = w.renderer->transform();
        // Parts that share a root get exactly equal depths, which the sort's tie rule depends on.
        float depth = view.ToView(boatPart ? t.root().position() : t.position()).z;
        // Things up to 10 units behind the camera stay in, since a long shape centred there may
        // still reach into view; FillWorld cuts off the rest.
        if (depth < -10.0f || depth > kDrawDistance) continue;
        order_.push_back({depth, i});
    }
    const auto& particles = registry.particles();
    for (int i = 0; i < static_cast<int>(particles.size()); ++i) {
        const engine::ParticleSystem* ps = particles[static_cast<std::size_t>(i)];
        if (!ps->isActiveAndEnabled() || !ps->isPlaying()) continue;
        float depth = view.ToView(ps->transform().position()).z;
        if (depth < view.nearClip || depth > 300.0f) continue;
        // Negative indices mark particle systems: number 2 is stored as -3 and read back as -1 -
        // (-3) = 2. The half unit taken off the depth draws spray after an object at the same
        // depth.
        order_.push_back({depth - 0.5f, -1 - i});
    }
    // Far first; a sail after its hull when they stand at the same depth.
    std::sort(order_.begin(), order_.end(), [](const Sorted& a, const Sorted& b) {
        // Exact comparison is intended, as boat parts tie exactly. Indices are unique, so the
        // order is fully settled and equal depths do not flicker between frames. Hull before sail
        // among ties rests on their order in the registry.
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.index < b.index;
    });
    for (const Sorted& s : order_) {
        if (s.index >= 0) {
            DrawItem(p, view, world[static_cast<std::size_t>(s.index)]);
        } else {
            DrawParticles(p, view, *particles[static_cast<std::size_t>(-1 - s.index)], time);
        }
    }

    // Labels over objects (the opponent's name).
    if (!fonts) return;
    // Drawn after the sorted objects, so a label is not hidden by anything in the world, however
    // near.
    for (const engine::TextMesh* t : registry.labels()) {
        if (!t->isActiveAndEnabled() || t->text.empty()) continue;
        Vec2 s;
        float depth = 0;
        if (!view.ToScreen(t->transform().position() + Vec3(0, 4.0f, 0), s, &depth)) continue;
        // The size follows distance but stays between 12 and 40 pixels, so far names can still be
        // read and near ones do not fill the screen.
        int px = static_cast<int>(
            std::clamp(view.focal * 0.9f * t->characterSize / depth, 12.0f, 40.0f));
        // A 400 by 40 box centred on a point four units above the object.
        fonts->Draw(p, t->text, px, s.x - 200, s.y - 20, 400, 40, Align::Center, false, t->color);
    }
}

}  // namespace draw
