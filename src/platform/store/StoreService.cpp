#include "platform/store/StoreService.h"

#include "platform/engine/core/Game.h"
#include "platform/store/LocalStore.h"

namespace store {

StoreService::StoreService(engine::Game& game) : game_(game) {
    pumpId_ = game_.AddSystem(engine::Phase::Pump, [this] {
        if (store_) store_->Pump();
    });
}

StoreService::~StoreService() {
    game_.RemoveSystem(pumpId_);
}

Store& StoreService::store() {
    if (!store_) {
        store_ =
            std::make_shared<LocalStore>(LocalStore::PackCatalogue(game_.settings()),
                                         LocalStore::LedgerIn(game_.files().persistentDataPath()));
    }
    return *store_;
}

}  // namespace store
