#include "platform/web/WebService.h"

#include "platform/engine/core/Game.h"
#include "platform/web/CurlTransport.h"

namespace web {

WebService::WebService(engine::Game& game) : game_(game) {
    pumpId_ = game_.AddSystem(engine::Phase::Pump, [this] { Poll(); });
}

WebService::~WebService() {
    game_.RemoveSystem(pumpId_);
}

Transport& WebService::transport() {
    if (!transport_) transport_ = std::make_shared<CurlTransport>();
    return *transport_;
}

void WebService::Use(std::shared_ptr<Transport> transport) {
    transport_ = std::move(transport);
}

void WebService::Poll() {
    if (transport_) transport_->Poll();
}

}  // namespace web
