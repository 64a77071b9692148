/*
 * Maps each method and path to a service's handler and takes a request through two steps. Admit
 * sees it before its body is read and either refuses it or lets it go on, leaving the user found
 * from the token in the request. Serve then parses the fields, checks them and runs the handler,
 * so it relies on Admit having set that user. The handlers share one database behind one mutex,
 * held here or taken by the handler itself as the route says. Logins, logout and removal are
 * wrapped so that the player's broker user follows the account.
 */
#include "BackendServer.h"

#include <cctype>
#include <cstdio>
#include <exception>
#include <optional>

#include "TextFields.h"

namespace standin {

namespace {

std::string Dump(const Json& body) {
    // Bytes that are not UTF-8 are replaced: no stored value can make an answer fail.
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

HttpAnswer Answer(const ApiReply& reply, bool close = false) {
    return {reply.http, Dump(reply.body), close};
}

ApiReply Failure(int http, const std::string& msg) {
    return {http, Envelope("error", http, msg, nullptr)};
}

// application/x-www-form-urlencoded, parameters and case aside.
bool IsForm(const std::string& contentType) {
    // With no semicolon, find gives npos and substr keeps the whole string.
    // "Application/X-WWW-Form-Urlencoded ; charset=utf-8" loses its parameter, then the trailing
    // space, then its capitals, and matches.
    std::string type = contentType.substr(0, contentType.find(';'));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.pop_back();
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type == "application/x-www-form-urlencoded";
}

constexpr const char* kRecordPath = "/__requests";

}  // namespace

// Members are built in the order the class declares them, so the mutex, the guesses and the
// records must stay declared ahead of the services that receive references to them.
BackendServer::BackendServer(Database& db, Options options)
    : db_(db),
      options_(options),
      guesses_(options.limitGuesses),
      records_(db),
      accounts_(db, records_, mutex_, guesses_),
      challenges_(db, records_, options.fairness),
      tournaments_(db, records_, challenges_, mutex_, guesses_),
      rankings_(db, records_),
      shop_(db, records_),
      trainings_(db, records_, options.fairness.timeLimit) {
    auto& a = accounts_;
    auto& c = challenges_;
    auto& t = tournaments_;
    const std::string api = "/api/v1/";
    // Each handler refers to the service member itself, not to a copy, so the services must
    // outlive the routes and the HTTP workers.
    auto bind = [](auto& service, auto fn) -> Handler {
        return [&service, fn](const ApiRequest& r) { return (service.*fn)(r); };
    };

    // With Lock::Own the wrapper also runs outside the server's lock, so issuing the broker secret
    // does not hold up other requests' database work.
    Add("POST", api + "user/login", false, IssuingBrokerUser(bind(a, &Accounts::Login)), Lock::Own);
    Add("POST", api + "user/register", false, bind(a, &Accounts::Register), Lock::Own);
    Add("POST", api + "user/recoverypassword", false, bind(a, &Accounts::RecoverPassword));
    Add("POST", api + "user/login-google", false,
        IssuingBrokerUser(bind(a, &Accounts::LoginWithGoogle)), Lock::Own);
    Add("POST", api + "user/login-apple", false,
        IssuingBrokerUser(bind(a, &Accounts::LoginWithApple)), Lock::Own);
    Add("POST", api + "user/addpoint", true, bind(a, &Accounts::AddPoints));
    // This route keeps the default Lock::Whole, so the account's removal and the removal of its
    // broker user both happen under the database lock.
    Add("DELETE", api + "user/unregister", true,
        EndingBrokerUser(bind(a, &Accounts::Unregister), true));
    Add("POST", api + "user/logout", true, EndingBrokerUser(bind(a, &Accounts::Logout), false),
        Lock::Own);
    Add("GET", api + "game/getrank", true, bind(rankings_, &Rankings::GetRank));
    Add("POST", api + "challenge/create", true, bind(c, &Challenges::Create));
    Add("GET", api + "challenge/getchallenge", true, bind(c, &Challenges::Get));
    Add("POST", api + "challenge/regatta/create", true, bind(c, &Challenges::CreateRegatta));
    Add("POST", api + "challenge/regatta/start", true, bind(c, &Challenges::StartRegatta));
    Add("POST", api + "challenge/regatta/save", true, bind(c, &Challenges::SaveRegatta));
    Add("GET", api + "challenge/getlist", true, bind(c, &Challenges::List));
    Add("POST", api + "challenge/accept", true, bind(c, &Challenges::Accept));
    Add("POST", api + "challenge/decline", true, bind(c, &Challenges::Decline));
    Add("GET", api + "tournament/getlist", true, bind(t, &Tournaments::List));
    Add("GET", api + "tournament/getlistchallenge", true, bind(t, &Tournaments::ChallengeList));
    Add("POST", api + "tournament/signup", true, bind(t, &Tournaments::Signup), Lock::Own);
    Add("GET", api + "tournament/getrank", true, bind(t, &Tournaments::Rank));
    Add("POST", api + "tournament/openchallenge", true, bind(t, &Tournaments::OpenChallenge));
    Add("POST", api + "shop/purchaseservice", true, bind(shop_, &Shop::Purchase));
    Add("GET", api + "shop/listservice", true, bind(shop_, &Shop::ListService));
    Add("POST", api + "training/create", true, bind(trainings_, &Trainings::Create));
    Add("POST", api + "training/save", true, bind(trainings_, &Trainings::Save));
}

BackendServer::~BackendServer() = default;

// The returned handler holds its own share of the broker. With no broker configured the login is
// returned unwrapped, and its reply never gains the secret.
BackendServer::Handler BackendServer::IssuingBrokerUser(Handler login) {
    auto broker = options_.broker;
    if (!broker) return login;
    return [broker, login](const ApiRequest& r) {
        ApiReply reply = login(r);
        Json& body = reply.body;
        // The envelope's code decides, not the HTTP status: a refused login is also sent as HTTP
        // 200, with null data.
        if (body.value("code", 0) != 200 || !body.contains("data") || !body["data"].is_object())
            return reply;
        Json& data = body["data"];
        const auto userId = data["user"].value("id", std::int64_t{0});
        if (userId <= 0) return reply;
        // Without a secret the login still stands: the game then cannot reach the broker,
        // and says so, but keeps every other service.
        if (auto secret = broker->Issue(userId)) data["broker_secret"] = *secret;
        return reply;
    };
}

// The broker is touched only after the handler has succeeded, so a refused logout or removal
// leaves the broker user as it was. The user id comes from the request, so it is still at hand
// once the account is gone.
BackendServer::Handler BackendServer::EndingBrokerUser(Handler handler, bool remove) {
    auto broker = options_.broker;
    if (!broker) return handler;
    return [broker, handler, remove](const ApiRequest& r) {
        ApiReply reply = handler(r);
        if (reply.body.value("code", 0) == 200) {
            if (remove) {
                broker->Remove(r.userId);
            } else {
                broker->Disable(r.userId);
            }
        }
        return reply;
    };
}

void BackendServer::Add(const char* method, const std::string& path, bool needsLogin,
                        Handler handler, Lock lock) {
    routes_[{method, path}] = Route{needsLogin, std::move(handler), lock};
}

// Both parts must match exactly, so a known path with another method, such as HEAD on a GET path,
// finds nothing. The pointer stays valid because routes are added only in the constructor.
const BackendServer::Route* BackendServer::Find(const HttpRequest& request) const {
    auto it = routes_.find({request.method, request.path});
    return it == routes_.end() ? nullptr : &it->second;
}

// Of the authorization header only its presence is noted, so the log never holds a token.
void BackendServer::Record(const HttpRequest& request, const FormFields& fields) {
    if (!options_.record) return;
    log_.Add({request.method, request.path, request.query, fields, !request.authorization.empty()});
}

std::optional<HttpAnswer> BackendServer::Admit(HttpRequest& request) {
    const bool bodyless = request.method == "GET" || request.method == "HEAD";
    if (bodyless && request.hasBody()) {
        // The connection is to be closed because the unread body would otherwise be taken for the
        // start of the next request.
        return Answer(Failure(400, "A GET carries no body"), true);
    }
    const Route* route = Find(request);
    if (!route) return std::nullopt;  // recorded and answered 404 once its body is in
    if (route->needsLogin) {
        // The digest is computed before the lock is taken; only the lookup needs the database.
        const std::string digest =
            Accounts::TokenDigest(Accounts::BearerToken(request.authorization));
        std::lock_guard guard(mutex_);
        request.user = accounts_.Authenticate(digest);
    }
    std::optional<ApiReply> refused;
    // The login comes first: a request with neither a valid token nor a form type gets 401, not
    // 415. A POST with no body and no content type passes, as a logout without fields may.
    if (route->needsLogin && request.user == 0) {
        refused = Failure(401, "Unauthenticated.");
    } else if (request.method == "POST" && (request.hasBody() || !request.contentType.empty()) &&
               !IsForm(request.contentType)) {
        refused = Failure(415, "Forms must be application/x-www-form-urlencoded");
    }
    if (!refused) return std::nullopt;
    // Recorded without its fields: the body stays unread.
    Record(request, {});
    Verbose(request, refused->http);
    return Answer(*refused, request.hasBody());
}

HttpAnswer BackendServer::Serve(HttpRequest& request) {
    // This path is not in the route table, so Admit lets it through without a token. With
    // recording off, or with another method, it ends in the 404 below.
    if (options_.record && request.path == kRecordPath) {
        if (request.method == "GET") return {200, Dump(log_.ToJson())};
        if (request.method == "DELETE") {
            log_.Clear();
            return {200, "[]"};
        }
    }
    const Route* route = Find(request);
    if (!route) {
        auto fields = FormData::Parse(request.body);
        Record(request, fields ? fields->fields() : FormFields{});
        Verbose(request, 404);
        return Answer(Failure(404, "Not found"));
    }
    ApiReply reply;
    // The exception's text goes to stderr only, and the client gets a fixed message. A lock held
    // in Call is released as the exception leaves it.
    try {
        reply = Call(*route, request);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "regatta-backend: %s %s failed: %s\n", request.method.c_str(),
                     request.path.c_str(), e.what());
        reply = Failure(500, "Internal error");
    }
    Verbose(request, reply.http);
    return Answer(reply);
}

ApiReply BackendServer::Call(const Route& route, HttpRequest& request) {
    const bool get = request.method == "GET";
    ApiRequest r;
    r.userId = request.user;
    // The handlers of paths without login get an empty token even if the client sent one.
    r.token = route.needsLogin ? Accounts::BearerToken(request.authorization) : std::string();
    r.address = request.address;
    auto fields = FormData::Parse(get ? request.query : request.body);
    if (!fields) {
        Record(request, {});
        return Refuse(422, "Too many fields");
    }
    (get ? r.query : r.form) = std::move(*fields);
    // Recorded ahead of the text check, so requests refused by it are in the log too. For a GET
    // the form is empty here, and its fields appear in the recorded query string.
    Record(request, r.form.fields());
    if (auto bad = TextFields::Check(get ? r.query : r.form)) return Refuse(422, *bad);
    // These handlers lock the same mutex themselves; it is not recursive, so holding it around
    // them would deadlock.
    if (route.lock == Lock::Own) return route.handler(r);
    std::lock_guard guard(mutex_);
    return route.handler(r);
}

void BackendServer::Verbose(const HttpRequest& request, int status) const {
    if (!options_.verbose) return;
    std::fprintf(stderr, "regatta-backend: %s %s %d\n", request.method.c_str(),
                 request.path.c_str(), status);
}

}  // namespace standin
