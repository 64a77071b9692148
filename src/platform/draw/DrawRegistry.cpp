/*
 * Keeps ready lists of the scene's drawable components, so drawing need not search for them.
 * Refresh compares the game's component version with the one it last saw and has Rebuild refill
 * all the lists when they differ. Renderers are sorted into shapes by object, material and shader
 * names during that rebuild. The lists hold plain pointers into the scene, so Refresh must run
 * before they are read once components have come or gone.
 */
#include "platform/draw/DrawRegistry.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/engine/core/Game.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/media/ParticleSystem.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextMesh.h"
#include "platform/minimap/MinimapMarker.h"

namespace draw {

namespace {

bool Has(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

}  // namespace

// The first match wins, so the order of the tests matters: an object named "Hull" is a hull
// whatever its material. What matches nothing becomes a box.
Shape ShapeFor(const engine::Renderer& renderer) {
    // A label's renderer: its text is drawn as a label, not as a shape.
    if (renderer.GetComponent<engine::TextMesh>()) return Shape::None;
    const std::string& object = renderer.gameObject().name();
    auto material = renderer.sharedMaterial();
    // This is a view into the material's own string, so the material has to stay alive while name
    // is used.
    const std::string_view name = material ? std::string_view(material->name) : "";
    if (object == "Hull" || Has(name, "Hull")) return Shape::Hull;
    // Tested before the main sail, because a material named "JibSail" contains "Sail" as well and
    // would be taken for one.
    if (object == "Fiocco" || Has(name, "Jib")) return Shape::Jib;
    if (object == "Vela" || object == "SailCloth" || Has(name, "Sail")) return Shape::MainSail;
    // Part of the object's name is enough here, so numbered copies such as "Buoy 2" match; hulls
    // and sails need the exact object name.
    if (Has(object, "Buoy") || Has(name, "Buoy")) return Shape::Buoy;
    if ((material && material->shader == "Water") || object == "Water") return Shape::Water;
    if (Has(object, "Arrow") || Has(name, "Arrow")) return Shape::Arrow;
    if (object == "Ripple" || Has(name, "Ripple")) return Shape::None;  // wakes go with hulls
    return Shape::Box;
}

// A null material name counts as empty and gives the shape's plain colour. The variants are
// ranked: a sail with "GhostCarbon" in its name is coloured as a ghost, and one with "NpcCarbon"
// as carbon. Hulls have no carbon colour, so "NpcCarbon" gives them the npc red.
engine::Color ColourFor(Shape shape, const char* materialName) {
    const std::string_view n = materialName ? materialName : "";
    const bool ghost = Has(n, "Ghost");
    const bool npc = Has(n, "Npc");
    const bool carbon = Has(n, "Carbon");
    switch (shape) {
        case Shape::Hull:
            if (ghost) return {0.62f, 0.82f, 1.0f, 0.5f};
            if (npc) return {0.82f, 0.22f, 0.18f, 1.0f};
            return {0.96f, 0.96f, 0.98f, 1.0f};
        case Shape::MainSail:
        case Shape::Jib:
            if (ghost) return {0.75f, 0.88f, 1.0f, 0.45f};
            if (carbon) return {0.18f, 0.18f, 0.2f, 0.95f};
            if (npc) return {1.0f, 0.93f, 0.82f, 0.95f};
            return {1.0f, 1.0f, 1.0f, 0.95f};
        case Shape::Buoy:
            return {1.0f, 0.45f, 0.05f, 1.0f};
        case Shape::Water:
            return {0.06f, 0.30f, 0.48f, 1.0f};
        case Shape::Arrow:
            return {1.0f, 0.85f, 0.1f, 0.9f};
        default:
            return {0.8f, 0.8f, 0.8f, 1.0f};
    }
}

DrawRegistry::DrawRegistry(engine::Game& game) : game_(game) {
    // Room for a long race's trail and a busy scene, so a rebuild seldom allocates.
    world_.reserve(256);
    particles_.reserve(128);
    trail_.reserve(4096);
    labels_.reserve(16);
    canvases_.reserve(16);
    inputFields_.reserve(32);
    dropdowns_.reserve(16);
    loose_.reserve(16);
    cameras_.reserve(8);
}

void DrawRegistry::Refresh() {
    // built_ forces the first rebuild even when the game's version happens to equal the initial
    // version_.
    if (built_ && version_ == game_.componentsVersion()) return;
    Rebuild();
    built_ = true;
    version_ = game_.componentsVersion();
}

void DrawRegistry::Rebuild() {
    // From the game's index by type: no scan of the scene, and the lists keep their capacity.
    ++rebuilds_;
    constexpr bool kAll = true;  // inactive ones too: activating an object changes no list
    world_.clear();
    game_.ForEachObjectOfType<engine::Renderer>(
        [&](engine::Renderer& r) {
            // The shape is stored beside the pointer, so a renderer renamed or given another
            // material keeps its old shape until the next rebuild.
            Shape s = ShapeFor(r);
            if (s != Shape::None) world_.push_back({&r, s});
        },
        kAll);
    particles_.clear();
    game_.ForEachObjectOfType<engine::ParticleSystem>(
        [&](engine::ParticleSystem& p) { particles_.push_back(&p); }, kAll);
    trail_.clear();
    game_.ForEachObjectOfType<minimap::MinimapMarker>(
        [&](minimap::MinimapMarker& m) {
            // The icon is read only here: a marker whose icon changes later joins or leaves the
            // trail at the next rebuild.
            if (m.icon == "trail") trail_.push_back(&m);
        },
        kAll);
    labels_.clear();
    game_.ForEachObjectOfType<engine::TextMesh>([&](engine::TextMesh& t) { labels_.push_back(&t); },
                                                kAll);
    canvases_.clear();
    game_.ForEachObjectOfType<engine::Canvas>(
        [&](engine::Canvas& c) {
            // Only outermost canvases are listed. The search starts at the parent so that a canvas
            // does not find itself.
            engine::Transform* p = c.transform().parent();
            if (!p || !p->gameObject().GetComponentInParent<engine::Canvas>()) {
                canvases_.push_back(&c);
            }
        },
        kAll);
    // By sorting order, ties kept in creation order (an insertion sort: a few canvases, and
    // unlike stable_sort it needs no buffer).
    for (std::size_t i = 1; i < canvases_.size(); ++i) {
        // Orders 5, 1, 5, 0 become 1, 5, 5, 0 and then 0, 1, 5, 5; the strict comparison never
        // swaps the two fives.
        for (std::size_t j = i;
             j > 0 && canvases_[j - 1]->sortingOrder > canvases_[j]->sortingOrder; --j) {
            std::swap(canvases_[j - 1], canvases_[j]);
        }
    }
    inputFields_.clear();
    game_.ForEachObjectOfType<engine::InputField>(
        [&](engine::InputField& f) { inputFields_.push_back(&f); }, kAll);
    dropdowns_.clear();
    game_.ForEachObjectOfType<engine::Dropdown>(
        [&](engine::Dropdown& d) { dropdowns_.push_back(&d); }, kAll);
    // Texts and images with no canvas above them: their roots are drawn as overlays.
    loose_.clear();
    auto addLoose = [&](engine::Component& c) {
        if (c.gameObject().GetComponentInParent<engine::Canvas>()) return;
        // Several texts and images can share one root, which is listed once so that it is not
        // drawn repeatedly.
        engine::Transform* root = &c.transform().root();
        if (std::find(loose_.begin(), loose_.end(), root) == loose_.end()) loose_.push_back(root);
    };
    game_.ForEachObjectOfType<engine::Text>([&](engine::Text& t) { addLoose(t); }, kAll);
    game_.ForEachObjectOfType<engine::Image>([&](engine::Image& i) { addLoose(i); }, kAll);
    cameras_.clear();
    game_.ForEachObjectOfType<engine::Camera>([&](engine::Camera& c) { cameras_.push_back(&c); },
                                              kAll);
}

// Activity is tested on each call, since the list also holds inactive cameras and switching one on
// or off causes no rebuild. An active camera tagged "MainCamera" wins wherever it stands in the
// list; otherwise the first active one is used, and null is returned when there is none.
engine::Camera* DrawRegistry::camera() const {
    engine::Camera* first = nullptr;
    for (engine::Camera* c : cameras_) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace draw
