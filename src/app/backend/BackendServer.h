#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "Accounts.h"
#include "Api.h"
#include "BrokerUsers.h"
#include "Challenges.h"
#include "Database.h"
#include "HttpServer.h"
#include "Rankings.h"
#include "Records.h"
#include "RequestLog.h"
#include "Shop.h"
#include "Tournaments.h"
#include "Trainings.h"

namespace standin {

// The HTTP face of the stand-in: the game's paths under /api/v1/, the bearer-token check,
// and (with recording on) the test-only path /__requests, on the event-driven HttpServer. The
// database work is serialised by one lock, and the password hashing runs outside it. A body
// is looked at only after its size, and on the paths that need one the token, have passed;
// form paths take only urlencoded forms of at most FormData::kMaxFields fields, and every
// text field must be UTF-8 within its length bound.
class BackendServer : public HttpHandler {
  public:
    struct Options {
        bool record = false;            // keep received requests and serve them on /__requests
        bool verbose = false;           // one stderr line per request: method, path, status
        Challenges::Fairness fairness;  // what a saved race time must respect
        bool limitGuesses = true;       // Guesses: off only for benchmarks that guess
        // The players' broker users (none: the broker is not the stand-in's to manage).
        std::shared_ptr<BrokerUsers> broker;
    };

    BackendServer(Database& db, Options options);
    ~BackendServer() override;

    // Binds 127.0.0.1:port (0: a free port); returns the port, or -1.
    int Bind(int port) { return http_.Bind(port); }
    // Serves until Stop.
    void Listen() { http_.Listen(); }
    // From any thread.
    void Stop() { http_.Stop(); }

    std::optional<HttpAnswer> Admit(HttpRequest& request) override;
    HttpAnswer Serve(HttpRequest& request) override;

  private:
    using Handler = std::function<ApiReply(const ApiRequest&)>;
    // Whether the server holds the database lock around the handler, or the handler takes it
    // for its database work only (the password hashing ones).
    enum class Lock { Whole, Own };
    struct Route {
        bool needsLogin = false;
        Handler handler;
        Lock lock = Lock::Whole;
    };
    void Add(const char* method, const std::string& path, bool needsLogin, Handler handler,
             Lock lock = Lock::Whole);
    const Route* Find(const HttpRequest& request) const;
    ApiReply Call(const Route& route, HttpRequest& request);
    void Record(const HttpRequest& request, const FormFields& fields);
    // One stderr line per request with --verbose: method, path, status.
    void Verbose(const HttpRequest& request, int status) const;
    // A login that also issues the player's broker secret, as the key "broker_secret" of its
    // data; a removal or logout that also ends the player's broker user.
    Handler IssuingBrokerUser(Handler login);
    Handler EndingBrokerUser(Handler handler, bool remove);

    std::mutex mutex_;  // the database lock
    Database& db_;
    Options options_;
    Guesses guesses_;
    Records records_;
    Accounts accounts_;
    Challenges challenges_;
    Tournaments tournaments_;
    Rankings rankings_;
    Shop shop_;
    Trainings trainings_;
    RequestLog log_;
    std::map<std::pair<std::string, std::string>, Route> routes_;  // by method and path
    // Last: it stops its workers before the services they call go.
    HttpServer http_{*this};
};

}  // namespace standin
