#include "platform/store/OnlineServices.h"

#include "platform/engine/core/Game.h"

namespace store {

OnlineServices::OnlineServices(engine::Game& game) : game_(game) {
    pumpId_ = game_.AddSystem(engine::Phase::Pump, [this] { Pump(); });
}

OnlineServices::~OnlineServices() {
    game_.RemoveSystem(pumpId_);
}

void OnlineServices::Initialize(const std::string& environment) {
    if (state_ == State::Initializing || state_ == State::Initialized) return;
    environment_ = environment;
    failure_.clear();
    state_ = State::Initializing;
}

void OnlineServices::Pump() {
    if (state_ != State::Initializing) return;
    if (failNext_) {
        failure_ = std::move(*failNext_);
        failNext_.reset();
        state_ = State::Failed;
        return;
    }
    state_ = State::Initialized;
}

}  // namespace store
