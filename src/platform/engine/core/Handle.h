#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A link to an object of a registry that may be gone: the index of its slot and the slot's
// generation when the link was made. A slot's generation grows every time the slot is freed,
// so a stale handle never resolves, not even to a newer object in the same slot.
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no object

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const Handle&, const Handle&) = default;
};

// Slots of objects reached by Handle: O(1) to add, free and resolve, freed slots reused.
template <class T>
class HandleTable {
  public:
    Handle Add(T* object) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back({nullptr, 0});
        }
        Slot& s = slots_[index];
        s.object = object;
        if (++s.generation == 0) s.generation = 1;  // 0 stays "no object"
        return {index, s.generation};
    }
    // Frees the handle's slot; a stale handle is ignored.
    void Remove(Handle h) {
        if (!Resolve(h)) return;
        Slot& s = slots_[h.index];
        s.object = nullptr;
        if (++s.generation == 0) s.generation = 1;
        free_.push_back(h.index);
    }
    T* Resolve(Handle h) const {
        if (!h || h.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[h.index];
        return s.generation == h.generation ? s.object : nullptr;
    }

  private:
    struct Slot {
        T* object;
        std::uint32_t generation;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace engine
