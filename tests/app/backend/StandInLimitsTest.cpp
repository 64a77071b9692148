// The stand-in against bad input and load: body bounds, content types, the token before the
// body, text fields, stored bytes that are not UTF-8, and slow clients.

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "app/backend/RawConnection.h"
#include "app/backend/StandInApi.h"
#include "support/StandInBackend.h"

namespace {

using standin_test::Api;
using Raw = standin_test::RawConnection;
using standin_test::Json;
using standin_test::Reply;

constexpr std::size_t kBound = std::size_t{4} << 20;  // the stand-in's body bound

class StandInLimitsTest : public ::testing::Test {
  protected:
    support::StandInBackend backend;
    Api api{backend};
};

}  // namespace

// Headers that announce a body are answered before a byte of the body is sent: by its size
// first, then by the token, then by its type.
TEST_F(StandInLimitsTest, BodiesAreRefusedOnTheirHeadersAlone) {
    struct Case {
        const char* name;
        const char* path;
        std::string headers;
        const char* status;
    };
    const std::string form = "Content-Type: application/x-www-form-urlencoded\r\n";
    const std::string big = "Content-Length: " + std::to_string(kBound + 1) + "\r\n";
    const std::string some = "Content-Length: 1000\r\n";
    const Case cases[] = {
        {"over the bound, no token needed", "/api/v1/user/login", form + big, "413"},
        {"over the bound, token needed", "/api/v1/challenge/regatta/save", form + big, "413"},
        {"over the bound, unknown path", "/api/v1/nowhere", form + big, "413"},
        {"over the bound, waiting for leave to send", "/api/v1/user/login",
         form + big + "Expect: 100-continue\r\n", "413"},
        {"no token", "/api/v1/challenge/regatta/save", form + some, "401"},
        {"forged token", "/api/v1/training/save", form + some + "Authorization: Bearer forged\r\n",
         "401"},
        {"JSON on a form path", "/api/v1/user/login", "Content-Type: application/json\r\n" + some,
         "415"},
        {"multipart on a form path", "/api/v1/user/register",
         "Content-Type: multipart/form-data; boundary=x\r\n" + some, "415"},
        {"no content type", "/api/v1/user/register", some, "415"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Raw raw(backend.port());
        ASSERT_TRUE(raw.connected());
        raw.Send(std::string("POST ") + c.path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + c.headers +
                 "\r\n");
        EXPECT_EQ(raw.StatusLine(),
                  std::string("HTTP/1.1 ") + c.status + " " +
                      (c.status == std::string("413")   ? "Payload Too Large"
                       : c.status == std::string("401") ? "Unauthorized"
                                                        : "Unsupported Media Type"));
    }
}

// A form as large as the bound is read and parsed (one byte more is refused on its headers,
// above).
TEST_F(StandInLimitsTest, AFormAsLargeAsTheBoundIsTaken) {
    httplib::Client client("127.0.0.1", backend.port());
    const std::string head = "email=ann%40example.org&path=";
    auto taken =
        client.Post("/api/v1/user/recoverypassword", head + std::string(kBound - head.size(), 'A'),
                    "application/x-www-form-urlencoded");
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->status, 200);
    EXPECT_EQ(Json::parse(taken->body)["code"], 200);
}

TEST_F(StandInLimitsTest, TextFieldsMustBeUtf8WithinTheirBounds) {
    struct Case {
        const char* name;
        std::string nickname, email, password;
        int code;
    };
    const std::string e32 = [] {
        std::string s;
        for (int i = 0; i < 32; ++i) s += "\xC3\xA9";  // é, two bytes
        return s;
    }();
    const std::string local254(254 - std::string("@example.org").size(), 'a');
    const Case cases[] = {
        {"nickname of 32 characters", e32, "a@example.org", "pw", 200},
        {"nickname of 33 characters", e32 + "x", "b@example.org", "pw", 422},
        {"nickname not UTF-8", "bad\xFF", "c@example.org", "pw", 422},
        {"overlong encoding", "bad\xC0\xAF", "d@example.org", "pw", 422},
        {"a lone surrogate", "bad\xED\xA0\x80", "e@example.org", "pw", 422},
        {"truncated sequence", "bad\xE2\x82", "f@example.org", "pw", 422},
        {"e-mail of 254 bytes", "g", local254 + "@example.org", "pw", 200},
        {"e-mail of 255 bytes", "h", "x" + local254 + "@example.org", "pw", 422},
        {"password of 1 KiB", "i", "i@example.org", std::string(1024, 'p'), 200},
        {"password beyond 1 KiB", "j", "j@example.org", std::string(1025, 'p'), 422},
        {"password not UTF-8", "k", "k@example.org", "\xFF\xFE", 422},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reply r =
            api.Post("user/register",
                     {{"nickname", c.nickname}, {"email", c.email}, {"password", c.password}});
        EXPECT_EQ(r.http, 200);
        EXPECT_EQ(r.code(), c.code) << r.body.dump();
    }
    // The other fields are bounded too.
    auto ann = api.Join("ann");
    EXPECT_EQ(api.Post("tournament/signup",
                       {{"idTournaments", "1"}, {"codeAccess", std::string(1025, 'c')}}, ann.token)
                  .code(),
              422);
    // A long sign-in name makes a nickname within the bound.
    Reply google =
        api.Post("user/login-google",
                 {{"email", "long@example.org"}, {"name", std::string(40, 'n')}, {"sub", "g-1"}});
    ASSERT_EQ(google.code(), 200) << google.body.dump();
    EXPECT_EQ(google.data()["user"]["name"], std::string(32, 'n'));
}

// A stored value that is not UTF-8 (left by an older build) cannot break a list.
TEST_F(StandInLimitsTest, StoredBytesThatAreNotUtf8CannotBreakTheRanking) {
    auto ann = api.Join("ann");
    api.Join("bob");
    backend.Execute("UPDATE users SET name = CAST(X'626F62FF' AS TEXT) WHERE name = 'bob'");
    for (int i = 0; i < 2; ++i) {
        Reply rank = api.Get("game/getrank?frompos=0&topos=0", ann.token);
        ASSERT_EQ(rank.http, 200) << rank.body.dump();
        ASSERT_EQ(rank.data().size(), 2u);
        std::vector<std::string> names;
        for (const auto& row : rank.data()) names.push_back(row["name"]);
        EXPECT_NE(std::find(names.begin(), names.end(), "bob\xEF\xBF\xBD"), names.end());
    }
}

// Clients that send their headers slowly hold no worker.
TEST_F(StandInLimitsTest, SlowClientsDoNotBlockOthers) {
    std::vector<std::unique_ptr<Raw>> slow;
    for (int i = 0; i < 20; ++i) {
        slow.push_back(std::make_unique<Raw>(backend.port()));
        ASSERT_TRUE(slow.back()->connected());
        slow.back()->Send("POST /api/v1/user/login HTTP/1.1\r\nHo");
    }
    httplib::Client client("127.0.0.1", backend.port());
    // A guard shorter than the server's deadline of a head, which would end the slow ones.
    client.set_read_timeout(3, 0);
    auto res = client.Post("/api/v1/user/recoverypassword", "email=ann%40example.org",
                           "application/x-www-form-urlencoded");
    ASSERT_TRUE(res) << "no answer while slow clients hold connections";
    EXPECT_EQ(res->status, 200);
}
