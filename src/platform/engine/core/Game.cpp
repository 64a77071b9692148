#include "platform/engine/core/Game.h"

#include <algorithm>
#include <exception>

namespace engine {

namespace {
thread_local Game* tlsCurrent = nullptr;
}

GameScope::GameScope(Game& g) : previous_(tlsCurrent) {
    tlsCurrent = &g;
}
GameScope::~GameScope() {
    tlsCurrent = previous_;
}

Game& Game::Current() {
    if (!tlsCurrent) std::terminate();  // a game must be current for game code to run
    return *tlsCurrent;
}
Game* Game::CurrentOrNull() {
    return tlsCurrent;
}

Game::Game() : Game(Options()) {}

Game::Game(Options options) : random_(options.seed), routines_(clock_) {
    GameScope scope(*this);
    log_.SetConsole(options.consoleLog);
    auto data =
        options.dataFolder.empty() ? Files::DefaultDataFolder(options.appName) : options.dataFolder;
    files_ = std::make_unique<Files>(data, options.assetsFolder);
    settings_.LoadFile(data / "settings.toml");
    prefs_ = std::make_unique<Prefs>(data);
}

Game::~Game() {
    GameScope scope(*this);
    tearingDown_ = true;
    for (auto& o : objects_) {
        if (!o->transform().parent()) Destroy(*o);
    }
    ProcessDestroyed();
    routines_.Collect();
    objects_.clear();
    components_.clear();
    systems_.clear();
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) it->reset();
    services_.clear();
}

template <class F>
void Game::Safely(Component& c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        log_.Error(std::string(what) + " of " + c.gameObject().name() + " failed: " + e.what());
    } catch (...) {
        log_.Error(std::string(what) + " of " + c.gameObject().name() + " failed");
    }
}

GameObject& Game::CreateObject(std::string name, Transform* parent) {
    auto o = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *o;
    ref.scene_ = sceneSerial_;
    ref.serial_ = nextObjectSerial_++;
    objects_.push_back(std::move(o));
    if (parent) {
        ref.transform().SetParent(parent, false);
        ref.persistent_ = parent->gameObject().persistent_;
    }
    return ref;
}

GameObject& Game::Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                              Transform* parent, std::string name) {
    BuildScope build(*this);
    GameObject& o = CreateObject(std::move(name), parent);
    o.transform().SetPosition(position);
    o.transform().SetRotation(rotation);
    if (prefab) prefab(o);
    return o;
}

// Index order: the objects' creation, then the components' creation (their order on the
// object), as a scan of the objects would find them.
bool Game::IndexedBefore(const Component* a, const Component* b) {
    const auto sa = a->owner_->serial_, sb = b->owner_->serial_;
    return sa != sb ? sa < sb : a->order_ < b->order_;
}

const std::vector<Component*>& Game::IndexOf(std::type_index type,
                                             bool (*matches)(const Component&)) const {
    auto [it, added] = typeIndex_.try_emplace(type, TypeIndex{matches, {}});
    if (added) {
        // The first query of this type: one scan, then kept up to date.
        for (Component* c : components_) {
            if (!c->released_ && matches(*c)) it->second.items.push_back(c);
        }
        std::sort(it->second.items.begin(), it->second.items.end(), IndexedBefore);
    }
    return it->second.items;
}

void Game::SetExecutionOrder(std::type_index type, int order) {
    for (auto& [t, o] : typeOrders_) {
        if (t == type) {
            o = order;
            return;
        }
    }
    typeOrders_.emplace_back(type, order);
}

namespace {

bool RunsBefore(const Component* a, const Component* b) {
    return a->executionOrder() != b->executionOrder() ? a->executionOrder() < b->executionOrder()
                                                      : a->creationOrder() < b->creationOrder();
}

}  // namespace

void Game::RebuildRunOrder() {
    runOrderDirty_ = false;
    runSkipsDirty_ = false;
    runAdds_.clear();
    // Only started components run; the others (on objects never shown) would be skipped in
    // every phase of every frame.
    runOrder_.clear();
    for (Component* c : components_) {
        if (c->started_ && !c->released_) runOrder_.push_back(c);
    }
    // Ties by creation; a plain sort on the full key needs no buffer, unlike a stable one.
    std::sort(runOrder_.begin(), runOrder_.end(), RunsBefore);
    runFixed_.clear();
    runUpdate_.clear();
    runLate_.clear();
    for (Component* c : runOrder_) {
        if (!c->noFixedUpdate_) runFixed_.push_back(c);
        if (!c->noUpdate_) runUpdate_.push_back(c);
        if (!c->noLateUpdate_) runLate_.push_back(c);
    }
}

void Game::RefreshRunOrder() {
    // A few components started since the last phase go into their place in the sorted lists;
    // a scene's worth is sorted afresh. A component found to have no Update of a kind leaves
    // that kind's list. Neither sorts the whole list again.
    constexpr std::size_t kInsertAtMost = 32;
    if (runOrderDirty_ || runAdds_.size() > kInsertAtMost) {
        RebuildRunOrder();
        return;
    }
    for (Component* c : runAdds_) {
        if (c->released_) continue;
        auto place = [c](std::vector<Component*>& list) {
            list.insert(std::upper_bound(list.begin(), list.end(), c, RunsBefore), c);
        };
        place(runOrder_);
        if (!c->noFixedUpdate_) place(runFixed_);
        if (!c->noUpdate_) place(runUpdate_);
        if (!c->noLateUpdate_) place(runLate_);
    }
    runAdds_.clear();
    if (runSkipsDirty_) {
        runSkipsDirty_ = false;
        std::erase_if(runFixed_, [](const Component* c) { return c->noFixedUpdate_; });
        std::erase_if(runUpdate_, [](const Component* c) { return c->noUpdate_; });
        std::erase_if(runLate_, [](const Component* c) { return c->noLateUpdate_; });
    }
}

void Game::Register(Component& c) {
    c.order_ = nextOrder_++;
    ++componentsVersion_;
    c.handle_ = handles_.Add(&c);
    const std::type_index type = typeid(c);
    for (const auto& [t, order] : typeOrders_) {
        if (t == type) c.executionOrder_ = order;
    }
    components_.push_back(&c);
    unstarted_.push_back(&c);
    startsDirty_ = true;
    for (auto& [t, index] : typeIndex_) {
        if (!index.matches(c)) continue;
        auto& items = index.items;
        items.insert(std::upper_bound(items.begin(), items.end(), &c, IndexedBefore), &c);
    }
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(&c);
    } else if (c.gameObject().activeInHierarchy()) {
        Activate(c);
    }
}

void Game::Activate(Component& c) {
    if (c.destroyed_) return;
    if (buildDepth_ > 0) {
        if (std::find(pendingAwake_.begin(), pendingAwake_.end(), &c) == pendingAwake_.end()) {
            pendingAwake_.push_back(&c);
        }
        return;
    }
    GameScope scope(*this);
    if (!c.awoken_) {
        c.awoken_ = true;
        startsDirty_ = true;
        Safely(c, "Awake", [&] { c.Awake(); });
    }
    if (!c.destroyed_ && c.enabled_ && !c.onEnableCalled_ && c.gameObject().activeInHierarchy()) {
        c.onEnableCalled_ = true;
        Safely(c, "OnEnable", [&] { c.OnEnable(); });
    }
}

void Game::Deactivate(Component& c) {
    if (c.onEnableCalled_) {
        c.onEnableCalled_ = false;
        Safely(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void Game::EndBuild() {
    if (--buildDepth_ > 0) return;
    // Components added while these awake are queued again and handled in this loop.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        if (!c->destroyed_ && c->gameObject().activeInHierarchy()) Activate(*c);
    }
    pendingAwake_.clear();
}

void Game::Destroy(GameObject& object) {
    if (object.destroyed_) return;
    // Marking runs no game code, so one kept buffer serves every call.
    auto& stack = markStack_;
    stack.assign(1, &object);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyed_ = true;
        for (auto& c : o->components_) c->destroyed_ = true;
        for (Transform* t : o->transform().children()) stack.push_back(&t->gameObject());
    }
    destroyQueue_.push_back(&object);
}

void Game::Destroy(Component& component) {
    if (component.destroyed_) return;
    component.destroyed_ = true;
    destroyComponentQueue_.push_back(&component);
}

void Game::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->persistent_ = true;
        for (Transform* t : o->transform().children()) stack.push_back(&t->gameObject());
    }
}

GameObject* Game::Find(std::string_view name) const {
    for (auto& o : objects_) {
        if (!o->destroyed_ && o->name() == name && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

GameObject* Game::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_) {
        if (!o->destroyed_ && o->tag() == tag && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Game::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_) {
        if (!o->destroyed_ && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
    }
    return out;
}

std::uint64_t Game::AddSystem(Phase phase, std::function<void()> fn) {
    std::uint64_t id = nextSystemId_++;
    systems_.push_back({id, phase, std::move(fn)});
    return id;
}

void Game::RemoveSystem(std::uint64_t id) {
    for (auto& s : systems_) {
        if (s.id == id) s.fn = nullptr;
    }
}

void Game::RunSystems(Phase phase) {
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i].phase == phase && systems_[i].fn) {
            auto fn = systems_[i].fn;  // the system may remove itself
            fn();
        }
    }
}

template <class F>
void Game::ForEachRunning(std::vector<Component*> Game::*list, F&& f) {
    if (runOrderDirty_ || runSkipsDirty_ || !runAdds_.empty()) RefreshRunOrder();
    // Components created during the phase join the next one.
    const auto& run = this->*list;
    std::size_t n = run.size();
    for (std::size_t i = 0; i < n && i < run.size(); ++i) {
        Component* c = run[i];
        if (c->started_ && c->enabled_ && !c->destroyed_ && c->gameObject().activeInHierarchy()) {
            f(*c);
        }
    }
}

void Game::RunStarts() {
    // Nothing has become ready to start since the last pass: the components still waiting
    // (on objects never activated, or disabled) would all wait again.
    if (!startsDirty_) return;
    startsDirty_ = false;
    // By index: a Start may create components, which start in this same pass.
    bool startedAny = false;
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        if (c->awoken_ && !c->started_ && c->enabled_ && !c->destroyed_ &&
            c->gameObject().activeInHierarchy()) {
            c->started_ = true;
            startedAny = true;
            runAdds_.push_back(c);  // runs from the next phase on
            Safely(*c, "Start", [&] { c->Start(); });
        }
    }
    if (startedAny) std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
}

void Game::Frame() {
    GameScope scope(*this);
    clock_.BeginFrame(clock_.frameDelta());
    RunStarts();
    clock_.RunFixedSteps([&] {
        ForEachRunning(&Game::runFixed_,
                       [&](Component& c) { Safely(c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
        RunSystems(Phase::FixedStep);
    });
    RunSystems(Phase::Pump);
    RunSystems(Phase::Input);
    RunStarts();
    ForEachRunning(&Game::runUpdate_,
                   [&](Component& c) { Safely(c, "Update", [&] { c.Update(); }); });
    routines_.ResumeDue();
    ForEachRunning(&Game::runLate_,
                   [&](Component& c) { Safely(c, "LateUpdate", [&] { c.LateUpdate(); }); });
    RunSystems(Phase::Draw);

    routines_.ResumeEndOfFrame();
    ProcessDestroyed();
    if (auto next = scenes_.TakePending()) LoadScene(*next);
    prefs_->Flush();  // the frame's preference changes in one write per store
    routines_.Collect();
    systems_.erase(
        std::remove_if(systems_.begin(), systems_.end(), [](const System& s) { return !s.fn; }),
        systems_.end());
}

void Game::DestroyComponentNow(Component& c) {
    Deactivate(c);
    if (c.awoken_) Safely(c, "OnDestroy", [&] { c.OnDestroy(); });
    routines_.StopAllOf(&c);
}

void Game::Release(Component& c) {
    c.released_ = true;
    handles_.Remove(c.handle_);
}

void Game::DropReleased() {
    auto released = [](const Component* c) { return c->released_; };
    std::erase_if(components_, released);
    std::erase_if(pendingAwake_, released);
    std::erase_if(runOrder_, released);
    std::erase_if(runAdds_, released);
    std::erase_if(runFixed_, released);
    std::erase_if(runUpdate_, released);
    std::erase_if(runLate_, released);
    std::erase_if(unstarted_, released);
    for (auto& [type, index] : typeIndex_) std::erase_if(index.items, released);
}

void Game::DestroyNow(GameObject& object) {
    // Children first, as the engines do, then the object itself. The kept buffer serves the
    // outermost call; a destruction run from an OnDestroy (a scene loaded at once) has its own.
    std::vector<GameObject*> own;
    auto& order = destroyDepth_ == 0 ? doomed_ : own;
    ++destroyDepth_;
    order.clear();
    auto& stack = markStack_;  // no game code runs while it is in use
    stack.assign(1, &object);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        for (Transform* t : o->transform().children()) stack.push_back(&t->gameObject());
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        for (auto& c : (*it)->components_) DestroyComponentNow(*c);
    }
    object.transform().SetParent(nullptr, false);
    ++componentsVersion_;
    for (GameObject* o : order) {
        o->released_ = true;
        for (auto& c : o->components_) Release(*c);
    }
    DropReleased();
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->released_; });
    --destroyDepth_;
}

void Game::ProcessDestroyed() {
    // Swapped with kept buffers, so the queues keep their room; what the callbacks queue
    // meanwhile is handled by the next round. A run started from a callback has its own.
    std::vector<Component*> ownComponents;
    std::vector<GameObject*> ownObjects;
    const bool outermost = processingDepth_++ == 0;
    auto& comps = outermost ? destroyingComponents_ : ownComponents;
    auto& objs = outermost ? destroyingObjects_ : ownObjects;
    while (!destroyComponentQueue_.empty() || !destroyQueue_.empty()) {
        comps.clear();
        std::swap(comps, destroyComponentQueue_);
        for (Component* c : comps) {
            GameObject& o = c->gameObject();
            if (std::find(destroyQueue_.begin(), destroyQueue_.end(), &o) != destroyQueue_.end()) {
                continue;  // goes with its object
            }
            DestroyComponentNow(*c);
            ++componentsVersion_;
            Release(*c);
            DropReleased();
            auto& list = o.components_;
            list.erase(
                std::remove_if(list.begin(), list.end(),
                               [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                list.end());
        }
        objs.clear();
        std::swap(objs, destroyQueue_);
        for (GameObject* o : objs) {
            bool alive =
                std::any_of(objects_.begin(), objects_.end(),
                            [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
            if (alive) DestroyNow(*o);
        }
    }
    --processingDepth_;
}

void Game::UnloadSceneObjects() {
    for (auto& o : objects_) {
        if (!o->persistent_ && !o->transform().parent()) Destroy(*o);
    }
    ProcessDestroyed();
}

void Game::LoadScene(const std::string& name) {
    const SceneManager::Builder* builder = scenes_.BuilderOf(name);
    if (!builder) return;
    UnloadSceneObjects();
    typeOrders_.clear();  // each scene writes its own frame order
    ++sceneSerial_;
    scenes_.SetActive(name);
    {
        BuildScope build(*this);
        (*builder)(*this);
    }
    scenes_.sceneLoaded.Raise(name, scenes_.BuildIndexOf(name));
}

void Game::LoadSceneNow(const std::string& name) {
    GameScope scope(*this);
    if (!scenes_.Has(name)) {
        log_.Error("scene not found: " + name);
        return;
    }
    LoadScene(name);
}

void Game::Quit() {
    GameScope scope(*this);
    quitRequested_ = true;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->awoken_ && !c->destroyed_)
            Safely(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    }
    prefs_->Flush();
}

void Game::SetFocus(bool focus) {
    GameScope scope(*this);
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->awoken_ && !c->destroyed_)
            Safely(*c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focus); });
    }
}

void Game::SetPause(bool paused) {
    GameScope scope(*this);
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->awoken_ && !c->destroyed_)
            Safely(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
    // A paused app may be ended without another frame.
    if (paused) prefs_->Flush();
}

Component* Game::FindInstance(std::type_index type) const {
    auto it = instances_.find(type);
    return it == instances_.end() ? nullptr : it->second;
}

void Game::SetInstance(std::type_index type, Component* c) {
    if (c) {
        instances_[type] = c;
    } else {
        instances_.erase(type);
    }
}

}  // namespace engine
