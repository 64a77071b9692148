#include "platform/engine/core/GameObject.h"

#include "platform/engine/core/Game.h"

namespace engine {

GameObject::GameObject(Game& game, std::string name)
    : game_(&game), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children are owned by the game; only unlink them.
    for (Transform* c : std::vector<Transform*>(transform_.children()))
        c->SetParent(nullptr, false);
    transform_.SetParent(nullptr, false);
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool active = active_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (active == activeInHierarchy_) return;  // the subtree below already agrees
    activeInHierarchy_ = active;
    ++game_->hierarchyVersion_;
    if (active) game_->startsDirty_ = true;
    for (Transform* child : transform_.children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::HierarchyChanged() {
    ++game_->hierarchyVersion_;
    RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (destroyed_) {
        ref.destroyed_ = true;
        return;
    }
    game_->Register(ref);
}

void GameObject::SetActive(bool on) {
    if (active_ == on) return;
    bool parentActive =
        !transform_.parent() || transform_.parent()->gameObject().activeInHierarchy();
    active_ = on;
    RefreshActiveInHierarchy();
    if (parentActive) PropagateActivation(on);
}

void GameObject::PropagateActivation(bool nowActive) {
    if (destroyed_) return;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (nowActive) {
            game_->Activate(c);
        } else {
            game_->Deactivate(c);
            game_->routines().StopAllOf(&c);
        }
    }
    // A snapshot of the children, since an OnEnable may reparent or add some; kept in one
    // buffer of the game's (each level's slice above its parent's) so that it allocates once.
    auto& stack = game_->activationStack_;
    const std::size_t base = stack.size();
    stack.insert(stack.end(), transform_.children().begin(), transform_.children().end());
    const std::size_t end = stack.size();
    for (std::size_t i = base; i < end; ++i) {
        GameObject& g = stack[i]->gameObject();
        if (g.active_) g.PropagateActivation(nowActive);
    }
    stack.resize(base);
}

}  // namespace engine
