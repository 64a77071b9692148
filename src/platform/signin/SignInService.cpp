/*
 * Creates sign-in clients on demand from the settings and drives them from the game's pump phase.
 * Client looks a kind up in clients_ and calls Make only when it is absent, while Use puts a given
 * client in its place. Make falls back to the local client whenever the desktop one cannot be
 * configured.
 */
#include "platform/signin/SignInService.h"

#include <cstdlib>
#include <string>

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "platform/signin/DesktopSignInClient.h"
#include "platform/signin/LocalSignInClient.h"

namespace signin {

namespace {

// For Google and "client_id" this gives "signin.google.client_id".
std::string Key(Provider provider, const char* name) {
    return std::string("signin.") + ProviderName(provider) + "." + name;
}

// With USER set to "ann" and no settings, Google gets id "local-google-ann", e-mail
// "ann@localhost" and name "ann". An unset or empty USER counts as "player".
Profile LocalIdentity(const engine::Settings& settings, Provider provider) {
    const char* envUser = std::getenv("USER");
    const std::string user = envUser && *envUser ? envUser : "player";
    Profile p;
    p.id = settings.GetOr(Key(provider, "local_id"),
                          std::string("local-") + ProviderName(provider) + "-" + user);
    p.email = settings.GetOr(Key(provider, "local_email"), user + "@localhost");
    p.name = settings.GetOr(Key(provider, "local_name"), user);
    p.givenName = p.name;
    return p;
}

}  // namespace

SignInService::SignInService(engine::Game& game) : game_(game) {
    pumpId_ = game_.AddSystem(engine::Phase::Pump, [this] {
        // A copy: a delivered outcome may replace a client.
        auto clients = clients_;
        for (auto& [kind, client] : clients) client->Poll();
    });
}

// The pump callback captures this, so it must be removed before the service goes away.
SignInService::~SignInService() {
    game_.RemoveSystem(pumpId_);
}

// The reference points into a client owned by the map; after Use replaces that client it may
// dangle, so fetch it anew rather than storing it.
SignInClient& SignInService::Client(Provider provider) {
    auto it = clients_.find(provider);
    if (it == clients_.end()) it = clients_.emplace(provider, Make(provider)).first;
    return *it->second;
}

void SignInService::Use(Provider provider, std::shared_ptr<SignInClient> client) {
    clients_[provider] = std::move(client);
}

std::shared_ptr<SignInClient> SignInService::Make(Provider provider) {
    const auto& settings = game_.settings();
    const std::string kind = settings.GetOr(Key(provider, "provider"), "local");
    if (kind == "desktop") {
        auto config = DesktopSignInClient::ConfigFrom(settings, ProviderName(provider));
        // An incomplete configuration logs an error and falls through to the local client below.
        if (config) return std::make_shared<DesktopSignInClient>(game_, std::move(*config));
        engine::Debug::LogError(std::string("sign-in settings incomplete for ") +
                                ProviderName(provider) + "; using the local provider");
    } else if (kind != "local") {
        engine::Debug::LogError("unknown sign-in provider \"" + kind + "\"; using the local one");
    }
    return std::make_shared<LocalSignInClient>(LocalIdentity(settings, provider),
                                               settings.GetOr(Key(provider, "client_id"), "local"));
}

}  // namespace signin
