/*
 * Manages the players' users on the broker through one admin connection, which mutex_ guards so
 * that calls from several threads do not mix. Start loads the functions and then launches the
 * relay and the janitor, which have connections of their own and do not hold up Issue, Disable or
 * Remove. Those three build ACL commands and send them through the private Run, which logs
 * failures with secrets masked.
 */
#include "BrokerUsers.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BrokerFunctions.h"
#include "BrokerRules.h"
#include "Secrets.h"

namespace standin {

namespace {

std::string Env(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return v && *v ? std::string(v) : fallback;
}

}  // namespace

std::optional<BrokerUsers::Options> BrokerUsers::FromEnvironment() {
    Options o;
    o.adminPassword = Env("REGATTA_SERVICES_REDIS_ADMIN_PASSWORD", "");
    if (o.adminPassword.empty()) return std::nullopt;
    o.adminUser = Env("REGATTA_SERVICES_REDIS_ADMIN_USER", o.adminUser);
    o.host = Env("REGATTA_SERVICES_REDIS_HOST", o.host);
    const std::string port = Env("REGATTA_SERVICES_REDIS_PORT", "");
    int p = 0;
    auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), p);
    // The whole text must be a number from 1 to 65535; "", "63x" or "70000" leaves the default
    // port in place.
    if (ec == std::errc() && end == port.data() + port.size() && p > 0 && p <= 65535) o.port = p;
    o.chatAppId = Env("REGATTA_CHAT_APP_ID", o.chatAppId);
    o.realtimeAppId = Env("REGATTA_REALTIME_APP_ID", o.realtimeAppId);
    return o;
}

// AdminEndpoint reads options_, which is already filled because it is declared before admin_.
BrokerUsers::BrokerUsers(Options options) : options_(std::move(options)), admin_(AdminEndpoint()) {}

redis::Endpoint BrokerUsers::AdminEndpoint() const {
    return {options_.host, options_.port, options_.adminUser, options_.adminPassword,
            options_.timeoutMs};
}

BrokerUsers::~BrokerUsers() = default;

std::string BrokerUsers::ServiceId(std::int64_t userId) {
    return "sail" + std::to_string(userId);
}

bool BrokerUsers::Start(std::string& error) {
    std::lock_guard guard(mutex_);
    // The functions come first: the relay calls one of them for each line it accepts, and so does
    // the janitor for each step.
    if (!BrokerFunctions::Load(admin_, error)) return false;
    relay_ = std::make_unique<BrokerLineRelay>(
        BrokerLineRelay::Options{AdminEndpoint(), options_.chatAppId});
    if (!relay_->Start(error)) {
        relay_.reset();
        return false;
    }
    BrokerJanitor::Options sweep;
    sweep.broker = AdminEndpoint();
    janitor_ = std::make_unique<BrokerJanitor>(sweep);
    return janitor_->Start(error);
}

std::optional<std::string> BrokerUsers::Issue(std::int64_t userId) {
    const std::string user = ServiceId(userId);
    const std::string secret = Secrets::NewToken();
    std::vector<std::string> args{"ACL", "SETUSER", user};
    for (auto& rule : BrokerRules::For(user, options_.chatAppId, options_.realtimeAppId)) {
        args.push_back(std::move(rule));
    }
    // The secret has to follow the rules: they begin with "reset", which would wipe a password set
    // before it. The ">" adds it as a password.
    args.push_back(">" + secret);
    std::lock_guard guard(mutex_);
    if (!Run(args)) return std::nullopt;
    return secret;
}

bool BrokerUsers::Disable(std::int64_t userId) {
    const std::string user = ServiceId(userId);
    std::lock_guard guard(mutex_);
    // The user is switched off before its connections are closed, so a client that is cut off
    // cannot log in again in between. If the first command fails, the second is not sent.
    return Run({"ACL", "SETUSER", user, "off", "resetpass"}) &&
           Run({"CLIENT", "KILL", "USER", user});
}

bool BrokerUsers::Remove(std::int64_t userId) {
    // Deleting a user also closes its connections.
    std::lock_guard guard(mutex_);
    return Run({"ACL", "DELUSER", ServiceId(userId)});
}

bool BrokerUsers::Run(const std::vector<std::string>& args) {
    auto result = admin_.Run(args);
    if (!result.ok) {
        // An ACL error quotes the rule at fault: never pass on one that holds a secret.
        for (const auto& a : args) {
            if (a.size() > 1 && a[0] == '>' && result.text.find(a.substr(1)) != std::string::npos)
                result.text = "(a rule with a secret)";
        }
        // Reads args[0] and args[1], so each command passed in needs at least two words.
        Warn(args[0] + " " + args[1] + " failed: " + result.text);
    }
    return result.ok;
}

void BrokerUsers::Warn(const std::string& what) const {
    std::fprintf(stderr, "regatta-backend: broker users: %s\n", what.c_str());
}

}  // namespace standin
