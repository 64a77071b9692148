#include "Accounts.h"

#include <cctype>
#include <optional>
#include <utility>
#include <vector>

#include "Dates.h"
#include "Nicknames.h"
#include "Secrets.h"
#include "TextFields.h"

namespace standin {

namespace {

std::string Trimmed(const std::string* s) {
    if (!s) return {};
    auto b = s->find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    auto e = s->find_last_not_of(" \t\r\n");
    return s->substr(b, e - b + 1);
}

bool PlausibleEmail(const std::string& email) {
    auto at = email.find('@');
    return at != std::string::npos && at > 0 && at + 1 < email.size() &&
           email.find('@', at + 1) == std::string::npos &&
           email.find_first_of(" \t\r\n") == std::string::npos;
}

constexpr int kChangeSails = 4;
constexpr const char* kLockedOut = "Too many failed attempts: try again in a minute";

// The account a login guesses at, by its e-mail (which is unique whatever its case).
std::string GuessKey(const std::string& email) {
    std::string key = "email:" + email;
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace

bool Accounts::NickTaken(const std::string& name) {
    // By the case fold; by the name too, for an older name the fold of which was taken.
    auto s = db_.Prepare("SELECT 1 FROM users WHERE name_key = ? OR name = ?");
    s.With(Nicknames::Key(name), name);
    return s.Step();
}

std::int64_t Accounts::CreateUser(const std::string& name, const std::string& email,
                                  const std::string* passwordHash) {
    const std::int64_t now = Dates::Now();
    auto s = db_.Prepare(
        "INSERT INTO users (name, name_key, email, password_hash, email_verified_at, is_active, "
        "total_point, regatta_change_sail, hull_cleaned_at, created_at, updated_at) "
        "VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?)");
    s.With(name, Nicknames::Key(name), email, "", now, kStartPoints,
           records_.Duration(kChangeSails), now, now, now);
    if (passwordHash) {
        s.Bind(4, *passwordHash);
    } else {
        s.Bind(4, nullptr);
    }
    s.Run();
    return db_.LastInsertId();
}

ApiReply Accounts::Register(const ApiRequest& r) {
    const std::string nick = Trimmed(r.form.Find("nickname"));
    const std::string email = Trimmed(r.form.Find("email"));
    const std::string* password = r.form.Find("password");
    if (nick.empty() || email.empty() || !password || password->empty()) {
        return Refuse(422, "Nickname, e-mail and password are required");
    }
    if (!PlausibleEmail(email)) return Refuse(422, "Invalid e-mail address");
    if (auto unreadable = Nicknames::Problem(nick)) return Refuse(422, *unreadable);
    auto taken = [&]() -> std::optional<ApiReply> {
        auto s = db_.Prepare("SELECT 1 FROM users WHERE email = ?");
        s.With(email);
        if (s.Step()) return Refuse(409, "This e-mail is already registered");
        if (NickTaken(nick)) return Refuse(409, "This nickname is already taken");
        return std::nullopt;
    };
    {
        std::lock_guard guard(lock_);
        if (auto refused = taken()) return *refused;
    }
    const std::string hash = Secrets::HashPassword(*password);
    std::lock_guard guard(lock_);
    // Asked again: another registration may have taken the name while this one hashed.
    if (auto refused = taken()) return *refused;
    std::int64_t id = CreateUser(nick, email, &hash);
    // No activation mail here: the account is active at once, but registering does not log in.
    Json data;
    data["access_token"] = "";
    data["token_type"] = "";
    data["expires_at"] = "";
    data["user"] = records_.UserInfo(id);
    return Ok(data, "Registration completed");
}

Accounts::NewLogin::NewLogin() : token(Secrets::NewToken()), digest(Secrets::Sha256Hex(token)) {}

ApiReply Accounts::IssueLogin(std::int64_t userId, const NewLogin& login) {
    const std::int64_t expires = Dates::Now() + kTokenLifetime;
    db_.Prepare("INSERT INTO tokens (token_hash, user_id, expires_at) VALUES (?, ?, ?)")
        .With(login.digest, userId, expires)
        .Run();
    Json data;
    data["access_token"] = login.token;
    data["token_type"] = "Bearer";
    data["expires_at"] = Dates::Format(expires);
    data["user"] = records_.UserInfo(userId);
    return Ok(data);
}

ApiReply Accounts::Login(const ApiRequest& r) {
    const std::string email = Trimmed(r.form.Find("email"));
    const std::string* password = r.form.Find("password");
    if (email.empty() || !password || password->empty()) {
        return Refuse(422, "E-mail and password are required");
    }
    const std::string account = GuessKey(email);
    if (guesses_.Locked(account, r.address)) return Refuse(429, kLockedOut);
    std::int64_t userId = 0;
    std::vector<std::string> hashes;
    {
        std::lock_guard guard(lock_);
        auto s = db_.Prepare(
            "SELECT id, password_hash, google_hash, apple_hash FROM users WHERE email = ?");
        s.With(email);
        if (s.Step()) {
            userId = s.Int(0);
            // The automatic login of a Google or Apple account sends that account's id here.
            for (int column = 1; column <= 3; ++column) {
                if (!s.IsNull(column)) hashes.push_back(s.Text(column));
            }
        }
    }
    // An unknown e-mail costs the same hashing as a known one, so the time of the answer
    // does not tell which e-mails have an account.
    if (hashes.empty()) hashes.push_back(Secrets::DummyHash());
    bool verified = false;
    for (const auto& hash : hashes) {
        if (Secrets::VerifyPassword(*password, hash)) {
            verified = true;
            break;
        }
    }
    if (!verified || userId == 0) {
        guesses_.Failed(account, r.address);
        return Refuse(401, "Wrong e-mail or password");
    }
    guesses_.Succeeded(account, r.address);
    const NewLogin login;
    std::lock_guard guard(lock_);
    return IssueLogin(userId, login);
}

std::string Accounts::FreeNick(std::string wanted, const std::string& email) {
    // A sign-in service's name may be anything: an unreadable one gives way to the e-mail's.
    if (wanted.empty() || Nicknames::Problem(wanted)) wanted = email.substr(0, email.find('@'));
    if (Nicknames::Problem(wanted)) wanted = "sailor";
    // A nickname has at most kNicknameCharacters, the number added included.
    const std::size_t most = TextFields::kNicknameCharacters;
    wanted = TextFields::CutToCharacters(wanted, most);
    if (!NickTaken(wanted)) return wanted;
    for (int n = 2;; ++n) {
        const std::string number = std::to_string(n);
        std::string candidate = TextFields::CutToCharacters(wanted, most - number.size()) + number;
        if (!NickTaken(candidate)) return candidate;
    }
}

ApiReply Accounts::ExternalLogin(Provider provider, const std::string& email,
                                 const std::string& name, const std::string& accountId,
                                 const std::string& address) {
    if (email.empty() || accountId.empty())
        return Refuse(422, "E-mail and account id are required");
    if (!PlausibleEmail(email)) return Refuse(422, "Invalid e-mail address");
    const std::string guessKey = GuessKey(email);
    // The account of the e-mail: its id and the bound hash (nothing when it has none).
    auto find = [&]() -> std::optional<std::pair<std::int64_t, std::optional<std::string>>> {
        auto s = db_.Prepare(provider == Provider::Google
                                 ? "SELECT id, google_hash FROM users WHERE email = ?"
                                 : "SELECT id, apple_hash FROM users WHERE email = ?");
        s.With(email);
        if (!s.Step()) return std::nullopt;
        return std::pair{s.Int(0),
                         s.IsNull(1) ? std::nullopt : std::optional<std::string>(s.Text(1))};
    };
    std::optional<std::pair<std::int64_t, std::optional<std::string>>> account;
    {
        std::lock_guard guard(lock_);
        account = find();
    }
    if (account) {
        // This stand-in cannot verify the sign-in service's identity: an account id bound at
        // the first sign-in must match from then on, and an e-mail account is not taken over.
        if (!account->second)
            return Refuse(409, "This e-mail is registered with another sign-in method");
        if (guesses_.Locked(guessKey, address)) return Refuse(429, kLockedOut);
        if (!Secrets::VerifyPassword(accountId, *account->second)) {
            guesses_.Failed(guessKey, address);
            return Refuse(401, "Wrong account");
        }
        guesses_.Succeeded(guessKey, address);
        const NewLogin login;
        std::lock_guard guard(lock_);
        return IssueLogin(account->first, login);
    }
    const std::string hash = Secrets::HashPassword(accountId);
    const NewLogin login;
    std::lock_guard guard(lock_);
    // Another first sign-in with this e-mail may have created the account meanwhile.
    if (find()) return Refuse(409, "This e-mail was registered meanwhile; sign in again");
    std::int64_t id = CreateUser(FreeNick(name, email), email, nullptr);
    db_.Prepare(provider == Provider::Google ? "UPDATE users SET google_hash = ? WHERE id = ?"
                                             : "UPDATE users SET apple_hash = ? WHERE id = ?")
        .With(hash, id)
        .Run();
    return IssueLogin(id, login);
}

ApiReply Accounts::LoginWithGoogle(const ApiRequest& r) {
    return ExternalLogin(Provider::Google, Trimmed(r.form.Find("email")),
                         Trimmed(r.form.Find("name")), Trimmed(r.form.Find("sub")), r.address);
}

ApiReply Accounts::LoginWithApple(const ApiRequest& r) {
    // The profile form sends the account id as "id", the token form as "sub".
    std::string accountId = Trimmed(r.form.Find("id"));
    if (accountId.empty()) accountId = Trimmed(r.form.Find("sub"));
    return ExternalLogin(Provider::Apple, Trimmed(r.form.Find("email")),
                         Trimmed(r.form.Find("name")), accountId, r.address);
}

ApiReply Accounts::RecoverPassword(const ApiRequest& r) {
    const std::string email = Trimmed(r.form.Find("email"));
    if (email.empty()) return Refuse(422, "The e-mail is required");
    // The same answer whether or not the address is known; the stand-in sends no mail.
    Json data;
    data["msg"] = "If this e-mail is registered, a recovery message has been sent to it.";
    return Ok(data);
}

ApiReply Accounts::Unregister(const ApiRequest& r) {
    db_.Prepare("DELETE FROM users WHERE id = ?").With(r.userId).Run();
    return Ok(nullptr, "Account removed");
}

ApiReply Accounts::AddPoints(const ApiRequest& r) {
    auto userId = r.form.Int("id_user");
    auto points = r.form.Int("point");
    if (!userId || !points) return Refuse(422, "id_user and point must be integers");
    if (*userId != r.userId) return Refuse(403, "Points can only be credited to your own account");
    if (*points < 0 || *points > kMaxCredit) return Refuse(422, "Invalid amount of points");
    if (*points > 0) {
        db_.Prepare("UPDATE users SET total_point = total_point + ?, updated_at = ? WHERE id = ?")
            .With(*points, Dates::Now(), r.userId)
            .Run();
    }
    return Ok(records_.UserInfo(r.userId));
}

std::string Accounts::BearerToken(const std::string& authorization) {
    constexpr std::string_view kScheme = "bearer ";
    if (authorization.size() <= kScheme.size()) return {};
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(authorization[i])) != kScheme[i]) return {};
    }
    const std::string rest = authorization.substr(kScheme.size());
    return Trimmed(&rest);
}

std::string Accounts::TokenDigest(const std::string& token) {
    return token.empty() ? std::string() : Secrets::Sha256Hex(token);
}

std::int64_t Accounts::Authenticate(const std::string& tokenDigest) {
    if (tokenDigest.empty()) return 0;
    auto s = db_.Prepare("SELECT user_id, expires_at FROM tokens WHERE token_hash = ?");
    s.With(tokenDigest);
    if (!s.Step() || s.Int(1) <= Dates::Now()) return 0;
    return s.Int(0);
}

ApiReply Accounts::Logout(const ApiRequest& r) {
    const std::string digest = TokenDigest(r.token);
    std::lock_guard guard(lock_);
    db_.Prepare("DELETE FROM tokens WHERE token_hash = ? AND user_id = ?")
        .With(digest, r.userId)
        .Run();
    return Ok(nullptr, "Logged out");
}

}  // namespace standin
