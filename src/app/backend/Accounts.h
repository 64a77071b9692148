#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "Api.h"
#include "Database.h"
#include "Guesses.h"
#include "Records.h"

namespace standin {

// Accounts: registration, the three logins, logout, password recovery, removal, bearer tokens
// and credits of points. Register, the three logins and logout are called without the
// database lock: they take it for their database work and hash passwords outside it, spending
// the same hashing work on an unknown e-mail as on a known one, within the limits on guesses.
// The others run under the lock.
class Accounts {
  public:
    Accounts(Database& db, Records& records, std::mutex& lock, Guesses& guesses)
        : db_(db), records_(records), lock_(lock), guesses_(guesses) {}

    ApiReply Register(const ApiRequest& r);
    ApiReply Login(const ApiRequest& r);
    ApiReply LoginWithGoogle(const ApiRequest& r);
    ApiReply LoginWithApple(const ApiRequest& r);
    ApiReply RecoverPassword(const ApiRequest& r);
    ApiReply Unregister(const ApiRequest& r);
    ApiReply AddPoints(const ApiRequest& r);

    // Revokes the token the request was sent with.
    ApiReply Logout(const ApiRequest& r);

    // The token of an "Authorization: Bearer <token>" header; empty when there is none.
    static std::string BearerToken(const std::string& authorization);
    // What is stored of a bearer token (empty for none); computed outside the lock.
    static std::string TokenDigest(const std::string& token);
    // The user of a bearer token by its digest; 0 when it is empty, unknown or expired.
    std::int64_t Authenticate(const std::string& tokenDigest);

    static constexpr int kStartPoints = 20;
    static constexpr int kMaxCredit = 1000;
    static constexpr std::int64_t kTokenLifetime = 365 * 86400;

  private:
    enum class Provider { Google, Apple };
    ApiReply ExternalLogin(Provider provider, const std::string& email, const std::string& name,
                           const std::string& accountId, const std::string& address);
    // A new bearer token with its digest, made before the lock is taken.
    struct NewLogin {
        NewLogin();
        std::string token, digest;
    };
    ApiReply IssueLogin(std::int64_t userId, const NewLogin& login);
    std::int64_t CreateUser(const std::string& name, const std::string& email,
                            const std::string* passwordHash);
    std::string FreeNick(std::string wanted, const std::string& email);
    bool NickTaken(const std::string& name);

    Database& db_;
    Records& records_;
    std::mutex& lock_;
    Guesses& guesses_;
};

}  // namespace standin
