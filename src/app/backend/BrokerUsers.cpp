#include "BrokerUsers.h"

#include <hiredis/hiredis.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BrokerRules.h"
#include "Secrets.h"
#include "platform/redis/RedisCommand.h"

namespace standin {

namespace {

std::string Env(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

timeval Timeval(int ms) {
    timeval tv{};
    tv.tv_sec = ms / 1000;
    tv.tv_usec = (ms % 1000) * 1000;
    return tv;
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
    if (ec == std::errc() && end == port.data() + port.size() && p > 0 && p <= 65535) o.port = p;
    o.chatAppId = Env("REGATTA_CHAT_APP_ID", o.chatAppId);
    o.realtimeAppId = Env("REGATTA_REALTIME_APP_ID", o.realtimeAppId);
    return o;
}

BrokerUsers::BrokerUsers(Options options) : options_(std::move(options)) {}

BrokerUsers::~BrokerUsers() {
    Close();
}

std::string BrokerUsers::ServiceId(std::int64_t userId) {
    return "sail" + std::to_string(userId);
}

std::optional<std::string> BrokerUsers::Issue(std::int64_t userId) {
    const std::string user = ServiceId(userId);
    const std::string secret = Secrets::NewToken();
    std::vector<std::string> args{"ACL", "SETUSER", user};
    for (auto& rule : BrokerRules::For(user, options_.chatAppId, options_.realtimeAppId)) {
        args.push_back(std::move(rule));
    }
    args.push_back(">" + secret);
    std::lock_guard guard(mutex_);
    if (!Run(args)) return std::nullopt;
    return secret;
}

bool BrokerUsers::Disable(std::int64_t userId) {
    const std::string user = ServiceId(userId);
    std::lock_guard guard(mutex_);
    return Run({"ACL", "SETUSER", user, "off", "resetpass"}) &&
           Run({"CLIENT", "KILL", "USER", user});
}

bool BrokerUsers::Remove(std::int64_t userId) {
    // Deleting a user also closes its connections.
    std::lock_guard guard(mutex_);
    return Run({"ACL", "DELUSER", ServiceId(userId)});
}

bool BrokerUsers::Open() {
    if (context_) return true;
    context_ =
        redisConnectWithTimeout(options_.host.c_str(), options_.port, Timeval(options_.timeoutMs));
    if (!context_ || context_->err) {
        Warn(std::string("cannot reach the broker: ") +
             (context_ ? context_->errstr : "out of memory"));
        Close();
        return false;
    }
    redisSetTimeout(context_, Timeval(options_.timeoutMs));
    redisReply* r = redis::Command(context_, {"AUTH", options_.adminUser, options_.adminPassword});
    const bool ok = r && r->type != REDIS_REPLY_ERROR;
    if (r) freeReplyObject(r);
    if (!ok) {
        Warn("the broker refused the admin credential");
        Close();
    }
    return ok;
}

bool BrokerUsers::Run(const std::vector<std::string>& args) {
    // A dropped connection is opened again once: the broker may have restarted.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!Open()) return false;
        redisReply* r = redis::Command(context_, args);
        if (!r) {
            Close();
            continue;
        }
        const bool ok = r->type != REDIS_REPLY_ERROR;
        if (!ok) {
            // An ACL error quotes the rule at fault: never pass on one that holds a secret.
            std::string reason(r->str, r->len);
            for (const auto& a : args) {
                if (a.size() > 1 && a[0] == '>' && reason.find(a.substr(1)) != std::string::npos)
                    reason = "(a rule with a secret)";
            }
            Warn(args[0] + " " + args[1] + " refused: " + reason);
        }
        freeReplyObject(r);
        return ok;
    }
    Warn("the broker connection was lost");
    return false;
}

void BrokerUsers::Close() {
    if (context_) redisFree(context_);
    context_ = nullptr;
}

void BrokerUsers::Warn(const std::string& what) const {
    std::fprintf(stderr, "regatta-backend: broker users: %s\n", what.c_str());
}

}  // namespace standin
