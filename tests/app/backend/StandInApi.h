/*
 * Sends blocking HTTP requests to a running backend on the loopback address and turns each answer
 * into a Reply. Post, Get and Delete add the /api/v1/ prefix and pass the token through Headers,
 * and Read converts the result. Join builds on Post to make a logged-in player whose token goes
 * into later calls.
 */
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/web/FormEncoding.h"
#include "support/StandInBackend.h"

namespace standin_test {

using Json = nlohmann::ordered_json;
using Form = std::vector<std::pair<std::string, std::string>>;

struct Reply {
    int http = 0;
    Json body;
    // Throws unless body is a JSON object, so after a failed connection check http first.
    int code() const { return body.value("code", 0); }
    // Refers into this Reply, which must outlive the reference; the key data must be present.
    const Json& data() const { return body["data"]; }
};

// A blocking client for the stand-in, enough for end-to-end flows.
class Api {
  public:
    explicit Api(const support::StandInBackend& backend) : client_("127.0.0.1", backend.port()) {}

    Reply Post(const std::string& path, const Form& form, const std::string& token = "") {
        web::Fields fields;
        for (const auto& [n, v] : form) fields.push_back({n, v});
        return Read(client_.Post(("/api/v1/" + path).c_str(), Headers(token),
                                 web::EncodeForm(fields), "application/x-www-form-urlencoded"));
    }
    Reply Get(const std::string& pathAndQuery, const std::string& token = "") {
        return Read(client_.Get(("/api/v1/" + pathAndQuery).c_str(), Headers(token)));
    }
    Reply Delete(const std::string& path, const std::string& token = "") {
        return Read(client_.Delete(("/api/v1/" + path).c_str(), Headers(token)));
    }

    struct Player {
        std::string token;
        int id = 0;
    };
    // Registers and logs in.
    Player Join(const std::string& nick) {
        // Email and password derive from nick, so a nick joins a backend once.
        const std::string email = nick + "@example.org";
        Reply reg = Post("user/register",
                         {{"nickname", nick}, {"email", email}, {"password", "pw-" + nick}});
        EXPECT_EQ(reg.code(), 200) << reg.body.dump();
        Reply login =
            Post("user/login",
                 {{"email", email}, {"password", "pw-" + nick}, {"ver", "1.0"}, {"os", "Android"}});
        EXPECT_EQ(login.code(), 200) << login.body.dump();
        return {login.data().value("access_token", ""), login.data()["user"].value("id", 0)};
    }

  private:
    static httplib::Headers Headers(const std::string& token) {
        httplib::Headers h;
        if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
        return h;
    }
    static Reply Read(const httplib::Result& res) {
        Reply r;
        // No answer at all leaves http at 0 and body null.
        if (!res) return r;
        r.http = res->status;
        // With exceptions off, bad JSON gives a discarded value instead of a throw.
        r.body = Json::parse(res->body, nullptr, false);
        return r;
    }
    httplib::Client client_;
};

}  // namespace standin_test
