#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/Event.h"

namespace engine {

class Game;

// Scenes registered by name with a builder that places their objects. A load asked for during
// a frame takes effect at the end of that frame.
class SceneManager {
  public:
    using Builder = std::function<void(Game&)>;

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const;
    // Build index = order of registration; -1 when unknown.
    int BuildIndexOf(const std::string& name) const;
    const std::vector<std::string>& sceneNames() const { return names_; }

    // Asks for the scene; an unknown name is reported and ignored.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);

    const std::string& activeSceneName() const { return active_; }
    int activeSceneBuildIndex() const { return BuildIndexOf(active_); }
    bool loadPending() const { return pending_.has_value(); }
    const std::optional<std::string>& pendingScene() const { return pending_; }

    // Raised after a scene's objects were created and awoken: name and build index.
    Event<void(const std::string&, int)> sceneLoaded;

  private:
    friend class Game;
    std::optional<std::string> TakePending();
    const Builder* BuilderOf(const std::string& name) const;
    void SetActive(const std::string& name) { active_ = name; }

    std::vector<std::string> names_;
    std::vector<Builder> builders_;
    std::optional<std::string> pending_;
    std::string active_;
};

}  // namespace engine
