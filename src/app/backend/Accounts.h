#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "Api.h"
#include "Database.h"
#include "Records.h"

namespace standin {

// Accounts: registration, the three logins, password recovery, removal, bearer tokens and
// credits of points. Register and the three logins are called without the database lock:
// they take it for their database work and hash passwords outside it, spending the same
// hashing work on an unknown e-mail as on a known one. The others run under the lock.
class Accounts {
  public:
    Accounts(Database& db, Records& records, std::mutex& lock)
        : db_(db), records_(records), lock_(lock) {}

    ApiReply Register(const ApiRequest& r);
    ApiReply Login(const ApiRequest& r);
    ApiReply LoginWithGoogle(const ApiRequest& r);
    ApiReply LoginWithApple(const ApiRequest& r);
    ApiReply RecoverPassword(const ApiRequest& r);
    ApiReply Unregister(const ApiRequest& r);
    ApiReply AddPoints(const ApiRequest& r);

    // The user of an "Authorization: Bearer <token>" header; 0 when it is missing, unknown or
    // expired.
    std::int64_t Authenticate(const std::string& authorization);

    static constexpr int kStartPoints = 20;
    static constexpr int kMaxCredit = 1000;
    static constexpr std::int64_t kTokenLifetime = 365 * 86400;

  private:
    enum class Provider { Google, Apple };
    ApiReply ExternalLogin(Provider provider, const std::string& email, const std::string& name,
                           const std::string& accountId);
    ApiReply IssueLogin(std::int64_t userId);
    std::int64_t CreateUser(const std::string& name, const std::string& email,
                            const std::string* passwordHash);
    std::string FreeNick(std::string wanted, const std::string& email);
    bool NickTaken(const std::string& name);

    Database& db_;
    Records& records_;
    std::mutex& lock_;
};

}  // namespace standin
