#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/core/Clock.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Handle.h"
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

    // Components of a type on live objects (active ones unless includeInactive), in the order
    // of their objects' creation. Served from an index by type that the game keeps from the
    // first query on: no scan of the scene. ForEachObjectOfType allocates nothing.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : IndexOf<T>()) {
            if (Listed(*c, includeInactive)) return As<T>(c);
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObjectOfType<T>([&](T& t) { out.push_back(&t); }, includeInactive);
        return out;
    }
    template <class T, class F>
    void ForEachObjectOfType(F&& f, bool includeInactive = false) const {
        const auto& items = IndexOf<T>();
        // f must not add components of the type; destroying them is deferred and so safe.
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (Listed(*items[i], includeInactive)) f(*As<T>(items[i]));
        }
    }

    // The component a handle links to, or null once it has been destroyed.
    Component* Resolve(Handle h) const { return handles_.Resolve(h); }
    template <class T>
    T* Resolve(Handle h) const {
        return dynamic_cast<T*>(handles_.Resolve(h));
    }

    // Components of exactly this type created from now on get this execution order (see
    // Component::executionOrder). A scene writes its frame order down with these; loading a
    // scene clears them.
    void SetExecutionOrder(std::type_index type, int order);
    template <class T>
    void SetExecutionOrder(int order) {
        SetExecutionOrder(typeid(T), order);
    }

    // Active objects by name or tag.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    std::size_t objectCount() const { return objects_.size(); }
    // Changes whenever a component is added or removed: caches of components (the display's
    // lists of what to draw) are rebuilt when it moved, instead of scanning every frame.
    std::uint64_t componentsVersion() const { return componentsVersion_; }
    // Grows whenever an object moves to another parent or its activeInHierarchy changes.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }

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

    // The live components of one queried type, kept by Register and the destruction.
    struct TypeIndex {
        bool (*matches)(const Component&);
        std::vector<Component*> items;  // by (object creation, component creation)
    };
    template <class T>
    static bool Is(const Component& c) {
        if constexpr (std::is_base_of_v<T, Component>) {
            return true;
        } else {
            return dynamic_cast<const T*>(&c) != nullptr;
        }
    }
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(c);
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    template <class T>
    const std::vector<Component*>& IndexOf() const {
        return IndexOf(typeid(T), &Is<T>);
    }
    const std::vector<Component*>& IndexOf(std::type_index type,
                                           bool (*matches)(const Component&)) const;
    static bool IndexedBefore(const Component* a, const Component* b);
    static bool Listed(const Component& c, bool includeInactive) {
        return !c.destroyed_ && !c.owner_->destroyed_ &&
               (includeInactive || c.owner_->activeInHierarchy());
    }
    void RebuildRunOrder();
    void RefreshRunOrder();
    // A component about to be freed: its handle stops resolving; DropReleased takes it off
    // the game's lists.
    void Release(Component& c);
    void DropReleased();

    void Register(Component& c);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void EndBuild();
    void RunStarts();
    template <class F>
    void ForEachRunning(std::vector<Component*> Game::*list, F&& f);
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
    std::vector<Component*> runOrder_;    // the started ones, by execution order, then creation
    // runOrder_ less the components with nothing to do in the phase.
    std::vector<Component*> runFixed_, runUpdate_, runLate_;
    std::vector<Component*> unstarted_;  // creation order
    bool runOrderDirty_ = false;         // sort everything again (a changed execution order)
    std::vector<Component*> runAdds_;    // started since the run lists were last brought up
    bool runSkipsDirty_ = false;         // a component found it has no Update of some kind
    // Whether a component may have become ready to start since the last pass over the
    // unstarted ones (registered, awoken, enabled, or its object activated): a frame where
    // nothing of that happened skips the pass.
    bool startsDirty_ = true;
    HandleTable<Component> handles_;
    mutable std::unordered_map<std::type_index, TypeIndex> typeIndex_;
    std::vector<std::pair<std::type_index, int>> typeOrders_;
    std::uint64_t nextObjectSerial_ = 1;
    std::vector<Component*> pendingAwake_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> destroyComponentQueue_;
    // Kept buffers of the destruction.
    std::vector<GameObject*> markStack_, doomed_, destroyingObjects_;
    std::vector<Component*> destroyingComponents_;
    // The children being (de)activated, one slice per level of the walk down the hierarchy.
    std::vector<Transform*> activationStack_;
    int destroyDepth_ = 0;
    int processingDepth_ = 0;
    std::uint64_t nextOrder_ = 1;
    std::uint64_t componentsVersion_ = 1;
    std::uint64_t hierarchyVersion_ = 1;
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
