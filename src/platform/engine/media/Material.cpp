/*
 * Reads shader parameters by name, each getter handing its own map and default to one shared
 * lookup.
 */
#include "platform/engine/media/Material.h"

namespace engine {

namespace {
// Uses find, not operator[], so reading an unset name adds no entry and HasProperty keeps
// answering false for it. T comes from the fallback, so that must have the map's value type.
template <class M, class T>
T Lookup(const M& map, const std::string& n, T fallback) {
    auto it = map.find(n);
    return it == map.end() ? fallback : it->second;
}
}  // namespace

float Material::GetFloat(const std::string& n) const {
    return Lookup(floats_, n, 0.0f);
}
Color Material::GetColor(const std::string& n) const {
    return Lookup(colors_, n, Color::White());
}
Vec4 Material::GetVector(const std::string& n) const {
    return Lookup(vectors_, n, Vec4(0));
}
Vec2 Material::GetTextureOffset(const std::string& n) const {
    return Lookup(offsets_, n, Vec2(0));
}
std::string Material::GetTexture(const std::string& n) const {
    return Lookup(textures_, n, std::string());
}

bool Material::HasProperty(const std::string& n) const {
    return floats_.count(n) || colors_.count(n) || vectors_.count(n) || offsets_.count(n) ||
           textures_.count(n);
}

}  // namespace engine
