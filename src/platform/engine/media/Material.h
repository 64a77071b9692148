/*
 * Stores shader parameters in one map per type, so one name can hold a float and a colour at the
 * same time. Setters insert or overwrite, and getters return a default for a name that was not
 * set. The main colour and main texture offset are shortcuts into these same maps. Copying a
 * material copies its maps, which is what lets Renderer::material() hand out an independent copy.
 */
#pragma once

#include <glm/vec4.hpp>
#include <map>
#include <string>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

namespace engine {

using Vec4 = glm::vec4;

// Named shader parameters: floats, colours, vectors and texture offsets. "_Color" is the
// main colour and "_MainTex" the main texture.
class Material {
  public:
    Material() = default;
    explicit Material(std::string materialName) : name(std::move(materialName)) {}

    std::string name;
    std::string shader = "Standard";

    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    Vec2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const Vec2& o) { SetTextureOffset("_MainTex", o); }

    void SetFloat(const std::string& n, float v) { floats_[n] = v; }
    // 0 when unset; use HasProperty to tell that from a stored 0.
    float GetFloat(const std::string& n) const;
    void SetColor(const std::string& n, const Color& c) { colors_[n] = c; }
    Color GetColor(const std::string& n) const;  // white when unset
    void SetVector(const std::string& n, const Vec4& v) { vectors_[n] = v; }
    Vec4 GetVector(const std::string& n) const;
    void SetTextureOffset(const std::string& n, const Vec2& o) { offsets_[n] = o; }
    Vec2 GetTextureOffset(const std::string& n) const;
    void SetTexture(const std::string& n, const std::string& texture) { textures_[n] = texture; }
    std::string GetTexture(const std::string& n) const;
    // True once a value of at least one type was set under the name.
    bool HasProperty(const std::string& n) const;

  private:
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, Vec4> vectors_;
    std::map<std::string, Vec2> offsets_;
    std::map<std::string, std::string> textures_;
};

}  // namespace engine
