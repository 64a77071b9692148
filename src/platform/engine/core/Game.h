#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/Clock.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/RoutineScheduler.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/io/Files.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/io/Prefs.h"
#include "platform/engine/io/Settings.h"
#include "platform/engine/math/Random.h"

namespace engine {

// Hooks that engine services and platform clients run at fixed places of the frame.
enum class Phase {
    FixedStep,  // after FixedUpdate, each fixed step (physics triggers)
    Pump,       // once per frame before Update (service clients deliver their callbacks)
    Input,      // once per frame before Update, after Pump (pointer and key events)
    Draw,       // once per frame after LateUpdate
};

// Builds an object's components and children; Awake runs when it returns.
using Prefab = std::function<void(GameObject&)>;

// One running game: its objects and scenes, clock, preferences, data folder, settings,
// random source, log, routines and services. A thread-local pointer names the current game.
class Game {
  public:
    struct Options {
        std::filesystem::path dataFolder;  // empty: the default data folder of appName
        std::filesystem::path assetsFolder = Files::BuiltInAssetsFolder();
        std::string appName = "regatta";
        std::uint32_t seed = 0;
        bool consoleLog = true;
    };

    Game();
    explicit Game(Options options);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    static Game& Current();
    static Game* CurrentOrNull();

    Clock& clock() { return clock_; }
    Prefs& prefs() { return *prefs_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    Files& files() { return *files_; }
    Settings& settings() { return settings_; }
    SceneManager& sceneManager() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }

    // Objects are created in the active scene (or under parent).
    GameObject& CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr, std::string name = "Clone");
    // Deferred to the end of the frame; the object and its children get no more callbacks.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // The root of the object survives scene loads.
    void DontDestroyOnLoad(GameObject& object);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy())) continue;
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy())) continue;
            for (auto* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    // Active objects by name or tag.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    std::size_t objectCount() const { return objects_.size(); }
    // Changes whenever a component is added or removed: caches of components (the display's
    // lists of what to draw) are rebuilt when it moved, instead of scanning every frame.
    std::uint64_t componentsVersion() const { return componentsVersion_; }

    // Loads a scene at once (outside a frame: the first scene, tests).
    void LoadSceneNow(const std::string& name);

    // One frame of clock().frameDelta() unscaled seconds.
    void Frame();
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    std::uint64_t AddSystem(Phase phase, std::function<void()> fn);
    void RemoveSystem(std::uint64_t id);

    // A service object owned by this game, created on first use, destroyed after the objects.
    template <class T>
    T& Service() {
        auto it = services_.find(typeid(T));
        if (it != services_.end()) return *static_cast<T*>(it->second.get());
        auto p = std::shared_ptr<T>(new T(*this));
        services_[typeid(T)] = p;
        serviceOrder_.push_back(p);
        return *p;
    }
    template <class T>
    T* FindService() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Application lifecycle.
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    void SetFocus(bool focus);
    void SetPause(bool paused);

    // Scene-surviving singletons of this game, by type.
    Component* FindInstance(std::type_index type) const;
    void SetInstance(std::type_index type, Component* c);

    // While one lives, Awake and OnEnable of new components wait until it ends.
    class BuildScope {
      public:
        explicit BuildScope(Game& g) : g_(g) { ++g_.buildDepth_; }
        ~BuildScope() { g_.EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Game& g_;
    };

  private:
    friend class GameObject;
    friend class Component;

    void Register(Component& c);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void EndBuild();
    void RunStarts();
    template <class F>
    void ForEachRunning(F&& f);
    void RunSystems(Phase phase);
    void ProcessDestroyed();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    void UnloadSceneObjects();
    void LoadScene(const std::string& name);
    template <class F>
    void Safely(Component& c, const char* what, F&& f);

    Log log_;
    Settings settings_;
    Clock clock_;
    Random random_;
    std::unique_ptr<Files> files_;
    std::unique_ptr<Prefs> prefs_;
    SceneManager scenes_;
    RoutineScheduler routines_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order
    std::vector<Component*> pendingAwake_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> destroyComponentQueue_;
    std::uint64_t nextOrder_ = 1;
    std::uint64_t componentsVersion_ = 0;
    int buildDepth_ = 0;
    int sceneSerial_ = 1;

    struct System {
        std::uint64_t id;
        Phase phase;
        std::function<void()> fn;
    };
    std::vector<System> systems_;
    std::uint64_t nextSystemId_ = 1;

    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<void>> serviceOrder_;
    std::unordered_map<std::type_index, Component*> instances_;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
};

// Makes a game current for the scope's lifetime, then restores the previous one.
class GameScope {
  public:
    explicit GameScope(Game& g);
    ~GameScope();
    GameScope(const GameScope&) = delete;
    GameScope& operator=(const GameScope&) = delete;

  private:
    Game* previous_;
};

}  // namespace engine
