#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class Signature>
class Event;

// Multicast event: handlers run in the order added. A raise calls the handlers present when
// it began that are still subscribed when their turn comes, so handlers may add or remove
// handlers (themselves included) or destroy their owner while it runs.
template <class... Args>
class Event<void(Args...)> {
    struct Slot {
        std::uint64_t id;
        std::function<void(Args...)> fn;
        bool alive = true;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
        std::uint64_t nextId = 1;
    };

  public:
    using Handler = std::function<void(Args...)>;

    // Removes its handler when destroyed or disconnected; harmless after the event is gone.
    class Connection {
      public:
        Connection() = default;
        Connection(std::weak_ptr<State> s, std::uint64_t id) : state_(std::move(s)), id_(id) {}
        Connection(Connection&& o) noexcept : state_(std::move(o.state_)), id_(o.id_) { o.id_ = 0; }
        Connection& operator=(Connection&& o) noexcept {
            if (this != &o) {
                Disconnect();
                state_ = std::move(o.state_);
                id_ = o.id_;
                o.id_ = 0;
            }
            return *this;
        }
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        ~Connection() { Disconnect(); }

        void Disconnect() {
            if (auto s = state_.lock()) Remove(*s, id_);
            state_.reset();
            id_ = 0;
        }
        bool connected() const { return id_ != 0 && !state_.expired(); }

      private:
        std::weak_ptr<State> state_;
        std::uint64_t id_ = 0;
    };

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Returns an id for Remove.
    std::uint64_t Add(Handler fn) {
        auto id = state_->nextId++;
        state_->slots.push_back(std::make_shared<Slot>(Slot{id, std::move(fn)}));
        return id;
    }
    // Subscription that ends with the returned object.
    [[nodiscard]] Connection Connect(Handler fn) { return Connection(state_, Add(std::move(fn))); }
    void Remove(std::uint64_t id) { Remove(*state_, id); }
    void Clear() {
        for (auto& s : state_->slots) s->alive = false;
        state_->slots.clear();
    }

    void Raise(Args... args) const {
        if (state_->slots.empty()) return;
        auto snapshot = state_->slots;  // keep the slots alive through the raise
        for (auto& slot : snapshot) {
            if (slot->alive) slot->fn(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    std::size_t size() const { return state_->slots.size(); }
    bool empty() const { return state_->slots.empty(); }

  private:
    static void Remove(State& s, std::uint64_t id) {
        auto it = std::find_if(s.slots.begin(), s.slots.end(),
                               [id](const auto& slot) { return slot->id == id; });
        if (it == s.slots.end()) return;
        (*it)->alive = false;
        s.slots.erase(it);
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine
