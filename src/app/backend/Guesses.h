#pragma once

#include <chrono>
#include <string>

#include "AttemptLimiter.h"

namespace standin {

// The limits on guessing a secret (a password, an account id, an access code): a few failures
// per account from one client address, more per address (players behind one address) and per
// account from everywhere, then a short lock-out. A guesser from one address therefore cannot
// lock the account's owner out elsewhere. The check comes before the hashing, so a locked-out
// guess costs nothing.
class Guesses {
  public:
    // Off: nothing is counted or locked (benchmarks and load tests that guess on purpose).
    explicit Guesses(bool on = true) : on_(on) {}

    static constexpr int kPerAccountAndAddress = 5;
    static constexpr int kPerAddress = 20;
    static constexpr int kPerAccount = 50;
    static constexpr std::chrono::seconds kLockOut{60};

    bool Locked(const std::string& account, const std::string& address) {
        if (!on_) return false;
        return pairs_.Locked(Pair(account, address)) || addresses_.Locked(address) ||
               accounts_.Locked(account);
    }
    void Failed(const std::string& account, const std::string& address) {
        if (!on_) return;
        pairs_.Failed(Pair(account, address));
        addresses_.Failed(address);
        accounts_.Failed(account);
    }
    void Succeeded(const std::string& account, const std::string& address) {
        pairs_.Succeeded(Pair(account, address));
    }

  private:
    static std::string Pair(const std::string& account, const std::string& address) {
        return account + '\n' + address;
    }
    bool on_;
    AttemptLimiter pairs_{kPerAccountAndAddress, kLockOut};
    AttemptLimiter addresses_{kPerAddress, kLockOut};
    AttemptLimiter accounts_{kPerAccount, kLockOut};
};

}  // namespace standin
