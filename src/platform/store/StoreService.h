#pragma once

#include <cstdint>
#include <memory>

#include "platform/store/Store.h"

namespace engine {
class Game;
}

namespace store {

// The game's in-app purchase service: one store, pumped once per frame in the engine's pump
// phase. Reached as game.Service<store::StoreService>(); the local store (catalogue from the
// settings, ledger in the data folder) is made on first use unless a test installed another
// one with Use.
class StoreService {
  public:
    explicit StoreService(engine::Game& game);
    ~StoreService();
    StoreService(const StoreService&) = delete;
    StoreService& operator=(const StoreService&) = delete;

    Store& store();
    void Use(std::shared_ptr<Store> store) { store_ = std::move(store); }

  private:
    engine::Game& game_;
    std::uint64_t pumpId_ = 0;
    std::shared_ptr<Store> store_;
};

}  // namespace store
