/*
 * Drives a browser sign-in as steps that Advance moves on without blocking: StartSignIn opens the
 * listener and the browser, OnRedirect trades the code for tokens, OnTokens sees to the provider's
 * keys, and VerifyAndFinish checks the identity token and reports the profile. Fail ends the
 * attempt from whichever step it is in. The verifier and the key request are shared with the
 * checks that ValidateSignature queues, so RunChecks leaves the request alone while a sign-in
 * waits for it.
 */
#include "platform/signin/DesktopSignInClient.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/io/Settings.h"
#include "platform/engine/text/TextList.h"
#include "platform/urlopener/SystemLinks.h"
#include "platform/web/FormEncoding.h"
#include "platform/web/Request.h"
#include "platform/web/WebService.h"

namespace signin {

namespace {

// Wall-clock seconds since 1970, the scale of the times in a token; the deadlines use the steady
// clock, which clock changes do not move.
std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Form decoding: "+" is a space and "a%20b" becomes "a b". An escape that is cut or not
// hexadecimal is kept as it stands, so "a%2" stays "a%2".
std::string PercentDecode(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && Hex(s[i + 1]) >= 0 && Hex(s[i + 2]) >= 0) {
            out += static_cast<char>(Hex(s[i + 1]) * 16 + Hex(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The value of a query parameter; the first one when it repeats.
std::optional<std::string> Param(std::string_view query, std::string_view name) {
    while (!query.empty()) {
        const auto amp = query.find('&');
        // Without a further "&" amp is npos and the pair is all that remains. A pair without "="
        // is a name with an empty value.
        const std::string_view pair = query.substr(0, amp);
        const auto eq = pair.find('=');
        if (PercentDecode(pair.substr(0, eq)) == name) {
            return eq == std::string_view::npos ? std::string()
                                                : PercentDecode(pair.substr(eq + 1));
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

std::string Key(const std::string& kind, const char* name) {
    return "signin." + kind + "." + name;
}

}  // namespace

DesktopSignInClient::DesktopSignInClient(engine::Game& game, DesktopSignInConfig config,
                                         OpenBrowser openBrowser)
    : SignInClientBase(config.clientId),
      game_(game),
      config_(std::move(config)),
      openBrowser_(std::move(openBrowser)) {
    if (!openBrowser_) {
        // Holds the game by reference, so the game must outlive this client. The link service is
        // looked up at each opening, not at construction.
        openBrowser_ = [&game](const std::string& url) {
            return game.Service<urlopener::SystemLinks>().opener().Open(url);
        };
    }
}

bool DesktopSignInClient::IsAcceptableEndpoint(const std::string& url) {
    // The bare scheme is 8 characters long, so an address with nothing after it is refused.
    if (url.rfind("https://", 0) == 0) return url.size() > 8;
    // Each prefix runs on to the ":" or "/" after the host, so a longer host name that merely
    // begins with localhost does not match.
    for (const char* loopback : {"http://127.0.0.1:", "http://127.0.0.1/",
                                 "http://[::1]:", "http://localhost:", "http://localhost/"}) {
        if (url.rfind(loopback, 0) == 0) return true;
    }
    return false;
}

std::optional<DesktopSignInConfig> DesktopSignInClient::ConfigFrom(const engine::Settings& settings,
                                                                   const std::string& kind) {
    DesktopSignInConfig c;
    c.clientId = settings.GetOr(Key(kind, "client_id"), "");
    c.clientSecret = settings.GetOr(Key(kind, "client_secret"), "");
    c.authorizationEndpoint = settings.GetOr(Key(kind, "authorization_endpoint"), "");
    c.tokenEndpoint = settings.GetOr(Key(kind, "token_endpoint"), "");
    c.jwksUri = settings.GetOr(Key(kind, "jwks_uri"), "");
    c.issuers = engine::text::SplitList(settings.GetOr(Key(kind, "issuer"), ""));
    c.revocationEndpoint = settings.GetOr(Key(kind, "revocation_endpoint"), "");
    c.scope = settings.GetOr(Key(kind, "scope"), c.scope);
    if (auto wait = settings.Get(Key(kind, "wait_seconds"))) {
        char* end = nullptr;
        const float v = std::strtof(wait->c_str(), &end);
        // The whole text must be a number above zero, or the default stays: "90" sets 90 seconds,
        // while "90s" stops at the "s" and is ignored.
        if (end && *end == '\0' && v > 0.0f) c.waitSeconds = v;
    }
    if (c.clientId.empty() || c.issuers.empty()) return std::nullopt;
    // An empty address is not acceptable either, which makes these three settings required; the
    // revocation endpoint is checked only when set.
    for (const auto* url : {&c.authorizationEndpoint, &c.tokenEndpoint, &c.jwksUri}) {
        if (!IsAcceptableEndpoint(*url)) return std::nullopt;
    }
    if (!c.revocationEndpoint.empty() && !IsAcceptableEndpoint(c.revocationEndpoint)) {
        return std::nullopt;
    }
    return c;
}

// Clears the step, the listener and the tokens before Finish reports, so no trace of the attempt
// is left when the outcome is told. keysRequest_ is not touched: it may serve queued checks, and
// callers that fail because of it clear it first.
void DesktopSignInClient::Fail(const std::string& why) {
    listener_.Close();
    tokenRequest_ = {};
    step_ = Step::Idle;
    tokens_ = {};
    engine::Debug::LogWarning("sign-in: " + why);
    Finish(false, why);
}

void DesktopSignInClient::StartSignIn() {
    // A failure here is told on the next poll, not inside the press that asked.
    try {
        pkce_ = Pkce::Make();
    } catch (const std::exception& e) {
        startFailure_ = e.what();
        return;
    }
    if (!listener_.Open("/callback")) {
        startFailure_ = "cannot listen for the sign-in answer";
        return;
    }
    // The port is known only once the listener is open. The address is kept because the token
    // request must repeat exactly the one sent here.
    redirectUri_ = "http://127.0.0.1:" + std::to_string(listener_.port()) + "/callback";
    const web::Fields query = {{"response_type", "code"},
                               {"client_id", config_.clientId},
                               {"redirect_uri", redirectUri_},
                               {"scope", config_.scope},
                               {"state", pkce_.state},
                               {"nonce", pkce_.nonce},
                               {"code_challenge", pkce_.challenge},
                               {"code_challenge_method", "S256"}};
    // An endpoint that already has a query of its own is extended with "&"; a second "?" would
    // spoil its parameters.
    const char joint = config_.authorizationEndpoint.find('?') == std::string::npos ? '?' : '&';
    authorizationUrl_ = config_.authorizationEndpoint + joint + web::EncodeForm(query);
    step_ = Step::Browser;
    // Counted in milliseconds so that fractions survive: 1.5 seconds become 1500 ms.
    deadline_ = std::chrono::steady_clock::now() +
                std::chrono::milliseconds(static_cast<long>(config_.waitSeconds * 1000.0f));
    // The step is already Browser, so the failure goes through Advance and Fail, which closes the
    // listener opened above.
    if (!openBrowser_(authorizationUrl_)) startFailure_ = "cannot open the browser";
}

void DesktopSignInClient::SignInAgain() {
    // Once the redirect is accepted the step has moved on, and a pending start failure is about to
    // end the attempt; in both cases the page stays closed.
    if (step_ == Step::Browser && !startFailure_) openBrowser_(authorizationUrl_);
}

void DesktopSignInClient::Advance() {
    // Looked at before the step, because a start that failed early never left Idle. It is reset
    // before Fail so that it is told once.
    if (startFailure_) {
        const std::string why = std::move(*startFailure_);
        startFailure_.reset();
        Fail(why);
        return;
    }
    // The deadline is the browser's at first; OnRedirect replaces it with the one for the servers.
    if (step_ != Step::Idle && std::chrono::steady_clock::now() > deadline_) {
        if (tokenRequest_.valid()) tokenRequest_.Cancel();
        if (keysRequest_.valid()) keysRequest_.Cancel();
        // Queued checks may have been waiting for this request too; RunChecks then judges them by
        // the keys already held.
        keysRequest_ = {};
        Fail("sign-in timed out");
        return;
    }
    switch (step_) {
        case Step::Browser:
            // One poll can bring several requests. An ignored one leaves the step at Browser and
            // the next is tried; the first that is accepted or fails ends the loop.
            for (const auto& query : listener_.Poll()) {
                OnRedirect(query);
                if (step_ != Step::Browser) return;
            }
            break;
        case Step::Exchange:
            if (tokenRequest_.Done()) OnTokens();
            break;
        case Step::Keys:
            // Without a request there is nothing to wait for, and the keys already held decide.
            if (!keysRequest_.valid() || keysRequest_.Done()) VerifyAndFinish();
            break;
        case Step::Idle:
            break;
    }
}

void DesktopSignInClient::OnRedirect(const std::string& query) {
    // A redirect without this request's state is not the provider's answer to it (another
    // program on this machine can reach the port too): it is ignored.
    if (Param(query, "state").value_or("") != pkce_.state) {
        engine::Debug::LogWarning("sign-in: a redirect with a foreign state was ignored");
        return;
    }
    // Closed only after the state has matched, so a foreign redirect cannot end the wait for the
    // real one.
    listener_.Close();
    if (auto error = Param(query, "error")) {
        Fail(*error == "access_denied" ? "sign-in cancelled" : "sign-in refused: " + *error);
        return;
    }
    auto code = Param(query, "code");
    if (!code || code->empty()) {
        Fail("the sign-in answer has no code");
        return;
    }
    // The provider hashes the verifier and compares it with the challenge from the authorization
    // address, so both must come from the same pkce_.
    web::Fields form = {{"grant_type", "authorization_code"},
                        {"code", *code},
                        {"redirect_uri", redirectUri_},
                        {"client_id", config_.clientId},
                        {"code_verifier", pkce_.verifier}};
    if (!config_.clientSecret.empty()) form.push_back({"client_secret", config_.clientSecret});
    // From here on the provider's servers answer, not the player: a stall is bounded apart.
    deadline_ = std::chrono::steady_clock::now() + kServerLimit;
    tokenRequest_ = game_.Service<web::WebService>().Send(web::Request::Post(
        config_.tokenEndpoint, std::move(form), {{"Accept", "application/json"}}));
    step_ = Step::Exchange;
}

void DesktopSignInClient::OnTokens() {
    // Bound to the handle's response, so the handle is released only after the body has been
    // parsed.
    const web::Response& r = tokenRequest_.response();
    if (!r.succeeded()) {
        // The body may echo the code; only the status is told.
        Fail(r.transportFailed()
                 ? "token endpoint unreachable"
                 : "token exchange refused (HTTP " + std::to_string(r.status) + ")");
        return;
    }
    // With exceptions off, a body that is not JSON gives a discarded value instead of a throw.
    auto doc = nlohmann::json::parse(r.body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Fail("token answer unreadable");
        return;
    }
    // A field that is missing or not a string reads as empty, so both cases meet the same check
    // below.
    auto text = [&](const char* key) {
        auto it = doc.find(key);
        return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    tokens_ = {};
    tokens_.idToken = text("id_token");
    tokens_.accessToken = text("access_token");
    tokens_.tokenType = text("token_type");
    if (auto it = doc.find("expires_in"); it != doc.end() && it->is_number_integer()) {
        tokens_.expiresIn = it->get<long>();
    }
    tokenRequest_ = {};
    if (tokens_.idToken.empty()) {
        Fail("token answer without an identity token");
        return;
    }
    step_ = Step::Keys;
    if (KeysNeededFor(tokens_.idToken)) {
        FetchKeys();
    } else {
        VerifyAndFinish();
    }
}

// True when no keys are held, or when the token names an unknown key and the one refetch is
// unspent. With "a" held, a token naming "b" causes one fetch; if "b" is still unknown after it,
// Verify refuses the token. A token without a key id causes no refetch.
bool DesktopSignInClient::KeysNeededFor(const std::string& idToken) const {
    if (!verifier_.hasKeys()) return true;
    // A key the set does not hold may be a new one of the provider: fetch once more.
    auto kid = JwtVerifier::KeyIdOf(idToken);
    return kid && !verifier_.HasKey(*kid) && !keysFetchedForUnknownKid_;
}

void DesktopSignInClient::FetchKeys() {
    if (keysRequest_.valid() && !keysRequest_.Done()) return;
    // The first load does not use up the refetch; only a fetch made with keys already in hand
    // does.
    if (verifier_.hasKeys()) keysFetchedForUnknownKid_ = true;
    keysRequest_ = game_.Service<web::WebService>().Send(web::Request::Get(config_.jwksUri));
}

// The nonce stays unset here: VerifyAndFinish adds it, while queued checks have no request of
// their own to match.
TokenExpectations DesktopSignInClient::Expectations(const std::string& audience) const {
    TokenExpectations e;
    e.issuers = config_.issuers;
    e.audience = audience;
    e.now = Now();
    return e;
}

void DesktopSignInClient::VerifyAndFinish() {
    // A finished request is loaded first, whether the sign-in or a check asked for it. If that
    // fails the sign-in fails, even when older keys are held.
    if (keysRequest_.valid() && keysRequest_.Done()) {
        const auto& r = keysRequest_.response();
        std::string why;
        if (!r.succeeded() || !verifier_.SetKeys(r.body, &why)) {
            keysRequest_ = {};
            Fail("provider keys unavailable" + (why.empty() ? "" : ": " + why));
            return;
        }
        keysRequest_ = {};
    }
    TokenExpectations expect = Expectations(config_.clientId);
    expect.nonce = pkce_.nonce;
    auto verified = verifier_.Verify(tokens_.idToken, expect);
    if (!verified.ok) {
        Fail(verified.error);
        return;
    }
    step_ = Step::Idle;
    Profile p;
    p.id = verified.claims.subject;
    p.email = verified.claims.email;
    p.name = verified.claims.name;
    p.givenName = verified.claims.givenName;
    // Moved out and the member reset, so that the client keeps no tokens once they are handed
    // over.
    TokenResponse tokens = std::move(tokens_);
    tokens_ = {};
    Finish(true, {}, std::move(p), std::move(tokens));
}

void DesktopSignInClient::Revoke(const TokenResponse& tokens) {
    // The answer is not read, so a refused revocation goes unnoticed here.
    if (config_.revocationEndpoint.empty() || tokens.accessToken.empty()) return;
    revokeRequest_ = game_.Service<web::WebService>().Send(
        web::Request::Post(config_.revocationEndpoint,
                           {{"token", tokens.accessToken}, {"client_id", config_.clientId}}));
}

void DesktopSignInClient::ValidateSignature(const std::string& idToken, const std::string& clientId,
                                            ValidateHandler onResult) {
    if (!onResult) return;
    // The handler is called from RunChecks, not inside this call, even when the keys are already
    // there.
    checks_.push_back({idToken, clientId, std::move(onResult)});
    if (KeysNeededFor(idToken)) FetchKeys();
}

void DesktopSignInClient::RunChecks() {
    if (checks_.empty()) return;
    // During a sign-in the key request belongs to it; the checks wait for its outcome.
    if (keysRequest_.valid() && !keysRequest_.Done()) return;
    // The request may have finished since the last Advance; it is left for VerifyAndFinish, which
    // reports its failure to the player.
    if (step_ == Step::Keys) return;
    if (keysRequest_.valid() && keysRequest_.Done()) {
        const auto& r = keysRequest_.response();
        const bool loaded = r.succeeded() && verifier_.SetKeys(r.body);
        keysRequest_ = {};
        // A failed refetch fails the checks only when no keys are held; otherwise they are judged
        // by the older set.
        if (!loaded && !verifier_.hasKeys()) {
            auto failed = std::move(checks_);
            checks_.clear();
            for (auto& c : failed) c.onResult(false, "provider keys unavailable");
            return;
        }
    }
    // Taken out before the handlers run, so a handler may queue another check without disturbing
    // the loop; that one waits for the next call.
    auto due = std::move(checks_);
    checks_.clear();
    for (auto& c : due) {
        auto verified = verifier_.Verify(c.idToken, Expectations(c.clientId));
        c.onResult(verified.ok, verified.error);
    }
}

void DesktopSignInClient::Poll() {
    SignInClientBase::Poll();
    RunChecks();
}

}  // namespace signin
