#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math/Color.h"

namespace engine {
class Camera;
class Canvas;
class Dropdown;
class Game;
class InputField;
class ParticleSystem;
class Renderer;
class TextMesh;
class Transform;
}  // namespace engine
namespace minimap {
class MinimapMarker;
}

namespace draw {

// What a world renderer is drawn as: boats, sails, marks and water are shapes made in code.
enum class Shape { None, Box, Hull, MainSail, Jib, Buoy, Water, Arrow };

struct WorldItem {
    engine::Renderer* renderer = nullptr;
    Shape shape = Shape::None;
};

// The components the display draws, by kind, kept between frames: rebuilt only when the
// game's set of components changed (a component added or removed), so a steady frame finds
// them without scanning the scene. Inactive ones are listed too; the views skip them.
class DrawRegistry {
  public:
    explicit DrawRegistry(engine::Game& game);

    // Rebuilds the lists when the game's components changed since the last call.
    void Refresh();

    const std::vector<WorldItem>& world() const { return world_; }
    const std::vector<engine::ParticleSystem*>& particles() const { return particles_; }
    const std::vector<minimap::MinimapMarker*>& trail() const { return trail_; }
    const std::vector<engine::TextMesh*>& labels() const { return labels_; }
    // Root canvases (not nested in another canvas), by sorting order, ties by creation.
    const std::vector<engine::Canvas*>& canvases() const { return canvases_; }
    const std::vector<engine::InputField*>& inputFields() const { return inputFields_; }
    const std::vector<engine::Dropdown*>& dropdowns() const { return dropdowns_; }
    // Root objects that carry user-interface pieces outside any canvas (a toast overlay).
    const std::vector<engine::Transform*>& looseOverlays() const { return loose_; }
    // The camera that draws the world: the main one, else the first enabled one.
    engine::Camera* camera() const;

    // Rebuilds counted since the start (tests check that a steady frame rebuilds nothing).
    std::uint64_t rebuilds() const { return rebuilds_; }

  private:
    void Rebuild();
    engine::Game& game_;
    bool built_ = false;
    std::uint64_t version_ = 0;
    std::uint64_t rebuilds_ = 0;
    std::vector<WorldItem> world_;
    std::vector<engine::ParticleSystem*> particles_;
    std::vector<minimap::MinimapMarker*> trail_;
    std::vector<engine::TextMesh*> labels_;
    std::vector<engine::Canvas*> canvases_;
    std::vector<engine::InputField*> inputFields_;
    std::vector<engine::Dropdown*> dropdowns_;
    std::vector<engine::Transform*> loose_;
    std::vector<engine::Camera*> cameras_;
};

// The shape a renderer is drawn as, from its object's and material's names.
Shape ShapeFor(const engine::Renderer& renderer);
// The colour of a shape drawn with a material of this name (an unknown name: white).
engine::Color ColourFor(Shape shape, const char* materialName);

}  // namespace draw
