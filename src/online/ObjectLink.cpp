/*
 * Each link owns a shared slot with the pointer, and a watch component on the target holds weak
 * references to those slots and nulls them when the target goes.
 */
#include "online/ObjectLink.h"

#include <algorithm>

namespace online {

void ObjectLink::Set(engine::GameObject* object) {
    if (!object || object->destroyed()) {
        slot_.reset();
        return;
    }
    // A new slot is made instead of overwriting the old one, because copies of a link share it and
    // must keep their target.
    slot_ = std::make_shared<engine::GameObject*>(object);
    auto* watch = object->GetComponent<ObjectLinkWatch>();
    if (!watch) watch = &object->AddComponent<ObjectLinkWatch>();
    auto& slots = watch->slots_;
    slots.erase(
        std::remove_if(slots.begin(), slots.end(), [](const auto& s) { return s.expired(); }),
        slots.end());
    slots.push_back(slot_);
}

engine::GameObject* ObjectLink::get() const {
    if (!slot_ || !*slot_) return nullptr;
    return (*slot_)->destroyed() ? nullptr : *slot_;
}

// The destructor covers a watch whose object was destroyed before it ever awoke.
ObjectLinkWatch::~ObjectLinkWatch() {
    Clear();
}

void ObjectLinkWatch::OnDestroy() {
    Clear();
}

void ObjectLinkWatch::Clear() {
    for (auto& s : slots_) {
        if (auto slot = s.lock()) *slot = nullptr;
    }
    slots_.clear();
}

}  // namespace online
