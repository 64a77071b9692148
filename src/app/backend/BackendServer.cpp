#include "BackendServer.h"

#include <httplib.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <thread>

#include "TextFields.h"

namespace standin {

namespace {

constexpr const char* kJson = "application/json";

void Send(httplib::Response& res, const ApiReply& reply) {
    res.status = reply.http;
    // Bytes that are not UTF-8 are replaced: no stored value can make an answer fail.
    res.set_content(reply.body.dump(-1, ' ', false, Json::error_handler_t::replace), kJson);
}

ApiReply Failure(int http, const std::string& msg) {
    return {http, Envelope("error", http, msg, nullptr)};
}

bool HasBody(const httplib::Request& req) {
    return req.has_header("Transfer-Encoding") ||
           (req.has_header("Content-Length") && req.get_header_value("Content-Length") != "0");
}

// The declared body length, or nothing when there is none or it is not a number.
std::optional<std::size_t> DeclaredLength(const httplib::Request& req) {
    if (!req.has_header("Content-Length")) return std::nullopt;
    const std::string text = req.get_header_value("Content-Length");
    if (text.empty() || text.size() > 19) return std::nullopt;
    std::size_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    return n;
}

// application/x-www-form-urlencoded, parameters and case aside.
bool IsForm(const std::string& contentType) {
    std::string type = contentType.substr(0, contentType.find(';'));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.pop_back();
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type == "application/x-www-form-urlencoded";
}

// Reads the body through the content reader, at most BackendServer::kMaxBodyBytes of it.
std::optional<ApiReply> ReadBody(const httplib::Request& req, const httplib::ContentReader& reader,
                                 std::string& body) {
    if (!HasBody(req)) return std::nullopt;
    bool tooLarge = false;
    const bool ok = reader([&](const char* data, std::size_t n) {
        if (n > BackendServer::kMaxBodyBytes - body.size()) {
            tooLarge = true;
            return false;
        }
        body.append(data, n);
        return true;
    });
    if (tooLarge) return Failure(413, "Request body too large");
    if (!ok) return Failure(400, "Request body unreadable");
    return std::nullopt;
}

std::string QueryOf(const httplib::Request& req) {
    auto q = req.target.find('?');
    return q == std::string::npos ? std::string() : req.target.substr(q + 1);
}

}  // namespace

BackendServer::BackendServer(Database& db, Options options)
    : db_(db),
      options_(options),
      records_(db),
      accounts_(db, records_, mutex_, guesses_),
      challenges_(db, records_, options.fairness),
      tournaments_(db, records_, challenges_, mutex_, guesses_),
      rankings_(db, records_),
      shop_(db, records_),
      trainings_(db, records_, options.fairness.timeLimit),
      server_(std::make_unique<httplib::Server>()) {
    server_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    server_->set_read_timeout(kIoTimeoutSeconds);
    server_->set_write_timeout(kIoTimeoutSeconds);
    server_->set_keep_alive_timeout(kIoTimeoutSeconds);
    server_->set_tcp_nodelay(true);
    server_->set_payload_max_length(kMaxBodyBytes);
    // Headers only so far: a body over the bound is refused before a byte of it is read, and
    // the connection closes, since the unread body cannot be skipped.
    server_->set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        const auto length = DeclaredLength(req);
        const bool tooLarge = length && *length > kMaxBodyBytes;
        const bool bodyOnRead = (req.method == "GET" || req.method == "HEAD") && HasBody(req);
        if (!tooLarge && !bodyOnRead) return httplib::Server::HandlerResponse::Unhandled;
        Send(res, tooLarge ? Failure(413, "Request body too large")
                           : Failure(400, "A GET carries no body"));
        res.set_header("Connection", "close");
        return httplib::Server::HandlerResponse::Handled;
    });
    // A client that waits for leave to send a body over the bound gets the refusal instead.
    server_->set_expect_100_continue_handler(
        [](const httplib::Request& req, httplib::Response& res) {
            const auto length = DeclaredLength(req);
            if (!length || *length <= kMaxBodyBytes) return 100;
            Send(res, Failure(413, "Request body too large"));
            res.set_header("Connection", "close");
            return 413;
        });
    auto& a = accounts_;
    auto& c = challenges_;
    auto& t = tournaments_;
    const std::string api = "/api/v1/";
    auto bind = [](auto& service, auto fn) -> Handler {
        return [&service, fn](const ApiRequest& r) { return (service.*fn)(r); };
    };

    Route("POST", api + "user/login", false, IssuingBrokerUser(bind(a, &Accounts::Login)),
          Lock::Own);
    Route("POST", api + "user/register", false, bind(a, &Accounts::Register), Lock::Own);
    Route("POST", api + "user/recoverypassword", false, bind(a, &Accounts::RecoverPassword));
    Route("POST", api + "user/login-google", false,
          IssuingBrokerUser(bind(a, &Accounts::LoginWithGoogle)), Lock::Own);
    Route("POST", api + "user/login-apple", false,
          IssuingBrokerUser(bind(a, &Accounts::LoginWithApple)), Lock::Own);
    Route("POST", api + "user/addpoint", true, bind(a, &Accounts::AddPoints));
    Route("DELETE", api + "user/unregister", true,
          EndingBrokerUser(bind(a, &Accounts::Unregister), true));
    Route("POST", api + "user/logout", true, EndingBrokerUser(bind(a, &Accounts::Logout), false),
          Lock::Own);
    Route("GET", api + "game/getrank", true, bind(rankings_, &Rankings::GetRank));
    Route("POST", api + "challenge/create", true, bind(c, &Challenges::Create));
    Route("GET", api + "challenge/getchallenge", true, bind(c, &Challenges::Get));
    Route("POST", api + "challenge/regatta/create", true, bind(c, &Challenges::CreateRegatta));
    Route("POST", api + "challenge/regatta/start", true, bind(c, &Challenges::StartRegatta));
    Route("POST", api + "challenge/regatta/save", true, bind(c, &Challenges::SaveRegatta));
    Route("GET", api + "challenge/getlist", true, bind(c, &Challenges::List));
    Route("POST", api + "challenge/accept", true, bind(c, &Challenges::Accept));
    Route("POST", api + "challenge/decline", true, bind(c, &Challenges::Decline));
    Route("GET", api + "tournament/getlist", true, bind(t, &Tournaments::List));
    Route("GET", api + "tournament/getlistchallenge", true, bind(t, &Tournaments::ChallengeList));
    Route("POST", api + "tournament/signup", true, bind(t, &Tournaments::Signup), Lock::Own);
    Route("GET", api + "tournament/getrank", true, bind(t, &Tournaments::Rank));
    Route("POST", api + "tournament/openchallenge", true, bind(t, &Tournaments::OpenChallenge));
    Route("POST", api + "shop/purchaseservice", true, bind(shop_, &Shop::Purchase));
    Route("GET", api + "shop/listservice", true, bind(shop_, &Shop::ListService));
    Route("POST", api + "training/create", true, bind(trainings_, &Trainings::Create));
    Route("POST", api + "training/save", true, bind(trainings_, &Trainings::Save));

    if (options_.record) {
        server_->Get("/__requests", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(log_.ToJson().dump(-1, ' ', false, Json::error_handler_t::replace),
                            kJson);
        });
        // Takes the content reader like the catch-all below, which would win otherwise.
        server_->Delete("/__requests", [this](const httplib::Request&, httplib::Response& res,
                                              const httplib::ContentReader&) {
            log_.Clear();
            res.set_content("[]", kJson);
        });
    }

    // Anything else: recorded too, answered 404.
    auto notFound = [this](const httplib::Request& req, httplib::Response& res,
                           const httplib::ContentReader* reader) {
        std::string body;
        std::optional<ApiReply> refused;
        if (reader) refused = ReadBody(req, *reader, body);
        if (options_.record) {
            auto fields = FormData::Parse(body);
            log_.Add({req.method, req.path, QueryOf(req), fields ? fields->fields() : FormFields{},
                      req.has_header("Authorization")});
        }
        Send(res, refused ? *refused : Failure(404, "Not found"));
        if (refused) res.set_header("Connection", "close");
    };
    server_->Get(".*", [notFound](const httplib::Request& req, httplib::Response& res) {
        notFound(req, res, nullptr);
    });
    auto withBody = [notFound](const httplib::Request& req, httplib::Response& res,
                               const httplib::ContentReader& reader) {
        notFound(req, res, &reader);
    };
    server_->Post(".*", withBody);
    server_->Delete(".*", withBody);
    server_->Put(".*", withBody);
}

BackendServer::~BackendServer() = default;

BackendServer::Handler BackendServer::IssuingBrokerUser(Handler login) {
    auto broker = options_.broker;
    if (!broker) return login;
    return [broker, login](const ApiRequest& r) {
        ApiReply reply = login(r);
        Json& body = reply.body;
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

void BackendServer::Route(const char* method, const std::string& path, bool needsLogin,
                          Handler handler, Lock lock) {
    const std::string m = method;
    auto serve = [this, m, path, needsLogin, handler, lock](const httplib::Request& req,
                                                            httplib::Response& res,
                                                            const httplib::ContentReader* reader) {
        const std::string query = QueryOf(req);
        ApiRequest request;
        request.address = req.remote_addr;
        ApiReply reply;
        bool readAll = true;  // false: a body was left unread, so the connection closes
        try {
            if (needsLogin) {
                std::lock_guard guard(mutex_);
                request.token = Accounts::BearerToken(req.get_header_value("Authorization"));
                request.userId = accounts_.Authenticate(request.token);
            }
            std::optional<ApiReply> refused;
            std::string body;
            if (needsLogin && request.userId == 0) {
                refused = Failure(401, "Unauthenticated.");
            } else if (m == "POST" && (HasBody(req) || req.has_header("Content-Type")) &&
                       !IsForm(req.get_header_value("Content-Type"))) {
                refused = Failure(415, "Forms must be application/x-www-form-urlencoded");
            } else if (reader) {
                refused = ReadBody(req, *reader, body);
            }
            if (refused) readAll = !HasBody(req);
            auto fields = FormData::Parse(m == "GET" ? query : body);
            if (!fields) {
                if (!refused) refused = Refuse(422, "Too many fields");
            } else if (m == "GET") {
                request.query = std::move(*fields);
            } else if (m == "POST") {
                request.form = std::move(*fields);
            }
            if (options_.record) {
                log_.Add({m, path, query, request.form.fields(), req.has_header("Authorization")});
            }
            if (!refused) {
                if (auto bad = TextFields::Check(m == "GET" ? request.query : request.form)) {
                    refused = Refuse(422, *bad);
                }
            }
            if (refused) {
                reply = *refused;
            } else if (lock == Lock::Own) {
                reply = handler(request);
            } else {
                std::lock_guard guard(mutex_);
                reply = handler(request);
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "regatta-backend: %s %s failed: %s\n", m.c_str(), path.c_str(),
                         e.what());
            reply = Failure(500, "Internal error");
        }
        if (options_.verbose) {
            std::fprintf(stderr, "regatta-backend: %s %s %d\n", m.c_str(), path.c_str(),
                         reply.http);
        }
        Send(res, reply);
        if (!readAll) res.set_header("Connection", "close");
    };
    if (m == "GET") {
        server_->Get(path, [serve](const httplib::Request& req, httplib::Response& res) {
            serve(req, res, nullptr);
        });
        return;
    }
    auto withBody = [serve](const httplib::Request& req, httplib::Response& res,
                            const httplib::ContentReader& reader) { serve(req, res, &reader); };
    if (m == "POST") {
        server_->Post(path, withBody);
    } else {
        server_->Delete(path, withBody);
    }
}

int BackendServer::Bind(int port) {
    if (port == 0) return server_->bind_to_any_port("127.0.0.1");
    return server_->bind_to_port("127.0.0.1", port) ? port : -1;
}

bool BackendServer::Listen() {
    bool ok = server_->listen_after_bind();
    listenEnded_ = true;
    return ok;
}

void BackendServer::Stop() {
    // The server ignores stop() until its loop runs: a stop right after start-up waits for it.
    while (!server_->is_running() && !listenEnded_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    server_->stop();
}

}  // namespace standin
