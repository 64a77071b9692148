/*
 * Keeps scene names and their builders in two parallel vectors, so a name's position is its build
 * index and also leads to its builder. LoadScene only records a known name; TakePending hands that
 * name over once, and BuilderOf finds what to run for it.
 */
#include "platform/engine/core/SceneManager.h"

#include <algorithm>

#include "platform/engine/io/Log.h"

namespace engine {

void SceneManager::Register(const std::string& name, Builder builder) {
    auto it = std::find(names_.begin(), names_.end(), name);
    if (it != names_.end()) {
        // Re-registering swaps the builder in place, so build indices stay valid.
        builders_[static_cast<size_t>(it - names_.begin())] = std::move(builder);
        return;
    }
    names_.push_back(name);
    builders_.push_back(std::move(builder));
}

bool SceneManager::Has(const std::string& name) const {
    return BuildIndexOf(name) >= 0;
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

void SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        Debug::LogError("scene not found: " + name);
        return;
    }
    // A second request before the pending one is taken replaces it.
    pending_ = name;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(names_.size())) {
        Debug::LogError("scene index out of range: " + std::to_string(buildIndex));
        return;
    }
    pending_ = names_[static_cast<size_t>(buildIndex)];
}

std::optional<std::string> SceneManager::TakePending() {
    // A moved-from optional still holds a value; without the reset, loadPending() would stay true.
    auto p = std::move(pending_);
    pending_.reset();
    return p;
}

// The pointer aims into builders_, so a later Register may invalidate it.
const SceneManager::Builder* SceneManager::BuilderOf(const std::string& name) const {
    int i = BuildIndexOf(name);
    return i < 0 ? nullptr : &builders_[static_cast<size_t>(i)];
}

}  // namespace engine
