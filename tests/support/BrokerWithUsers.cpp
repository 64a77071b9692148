/*
 * Runs an access-controlled redis-server and a backend that receives the server's address and
 * admin login through its environment. Player actions go through one HTTP helper to the backend;
 * none of them touches the broker directly. Login hands back a Player whose token Logout and
 * RemoveAccount then send as the bearer token.
 */
#include "support/BrokerWithUsers.h"

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/web/FormEncoding.h"

namespace support {

namespace {

// A body that is not JSON comes back as a discarded value, not as a parse error; calling value()
// on it then throws type_error.
nlohmann::json Call(int port, const std::string& method, const std::string& path,
                    const web::Fields& form, const std::string& token) {
    httplib::Client client("127.0.0.1", port);
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    const std::string url = "/api/v1/" + path;
    // Any method other than DELETE is sent as a POST, and a DELETE leaves the form out.
    httplib::Result res = method == "DELETE"
                              ? client.Delete(url.c_str(), headers)
                              : client.Post(url.c_str(), headers, web::EncodeForm(form),
                                            "application/x-www-form-urlencoded");
    if (!res) throw std::runtime_error("the stand-in backend did not answer " + path);
    return nlohmann::json::parse(res->body, nullptr, false);
}

}  // namespace

BrokerWithUsers::BrokerWithUsers()
    : redis_(std::make_unique<RedisServer>(RedisServer::Options{true})) {
    // The port and the password are known only once redis_ is up, so the backend has to come
    // second.
    std::vector<std::string> environment = {
        "REGATTA_SERVICES_REDIS_HOST=127.0.0.1",
        "REGATTA_SERVICES_REDIS_PORT=" + std::to_string(redis_->port()),
        std::string("REGATTA_SERVICES_REDIS_ADMIN_USER=") + RedisServer::kAdminUser,
        "REGATTA_SERVICES_REDIS_ADMIN_PASSWORD=" + redis_->adminPassword(),
        std::string("REGATTA_CHAT_APP_ID=") + kAppId,
        std::string("REGATTA_REALTIME_APP_ID=") + kAppId,
    };
    backend_ = std::make_unique<StandInBackend>(StandInBackend::Options{}, std::move(environment));
}

BrokerWithUsers::Player BrokerWithUsers::Login(const std::string& nick) {
    const std::string email = nick + "@example.org";
    const std::string password = "pw-" + nick;
    // The answer is ignored, so a nick registered earlier goes straight on to the login, and a
    // registration that failed shows only through the login.
    Call(backend_->port(), "POST", "user/register",
         {{"nickname", nick}, {"email", email}, {"password", password}}, "");
    auto login =
        Call(backend_->port(), "POST", "user/login",
             {{"email", email}, {"password", password}, {"ver", "1.0"}, {"os", "Android"}}, "");
    if (login.value("code", 0) != 200) throw std::runtime_error("login refused: " + login.dump());
    const auto& data = login["data"];
    Player p;
    p.id = data["user"].value("id", 0);
    p.serviceId = "sail" + std::to_string(p.id);
    p.token = data.value("access_token", "");
    p.secret = data.value("broker_secret", "");
    return p;
}

bool BrokerWithUsers::Logout(const Player& player) {
    return Call(backend_->port(), "POST", "user/logout", {}, player.token).value("code", 0) == 200;
}

bool BrokerWithUsers::RemoveAccount(const Player& player) {
    return Call(backend_->port(), "DELETE", "user/unregister", {}, player.token).value("code", 0) ==
           200;
}

}  // namespace support
