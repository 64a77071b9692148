#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "Accounts.h"
#include "Api.h"
#include "BrokerUsers.h"
#include "Challenges.h"
#include "Database.h"
#include "Rankings.h"
#include "Records.h"
#include "RequestLog.h"
#include "Shop.h"
#include "Tournaments.h"
#include "Trainings.h"

namespace httplib {
class Server;
}

namespace standin {

// The HTTP face of the stand-in: the game's paths under /api/v1/, the bearer-token check,
// and (with recording on) the test-only path /__requests. Connections are served by a pool
// of workers with read and write time-outs; the database work is serialised by one lock,
// and the password hashing runs outside it. A body is looked at only after its size, and on
// the paths that need one the token, have passed; form paths take only urlencoded forms, and
// every text field must be UTF-8 within its length bound.
class BackendServer {
  public:
    struct Options {
        bool record = false;            // keep received requests and serve them on /__requests
        bool verbose = false;           // one stderr line per request: method, path, status
        Challenges::Fairness fairness;  // what a saved race time must respect
        // The players' broker users (none: the broker is not the stand-in's to manage).
        std::shared_ptr<BrokerUsers> broker;
    };

    // The largest request body: the longest race's recorded track with room to spare.
    static constexpr std::size_t kMaxBodyBytes = std::size_t{4} << 20;
    static constexpr int kWorkers = 64;
    static constexpr int kIoTimeoutSeconds = 5;
    BackendServer(Database& db, Options options);
    ~BackendServer();

    // Binds 127.0.0.1:port (0: a free port); returns the port, or -1.
    int Bind(int port);
    // Serves until Stop.
    bool Listen();
    void Stop();

  private:
    using Handler = std::function<ApiReply(const ApiRequest&)>;
    // Whether the server holds the database lock around the handler, or the handler takes it
    // for its database work only (the password hashing ones).
    enum class Lock { Whole, Own };
    void Route(const char* method, const std::string& path, bool needsLogin, Handler handler,
               Lock lock = Lock::Whole);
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
    std::unique_ptr<httplib::Server> server_;
    std::atomic<bool> listenEnded_{false};
};

}  // namespace standin
