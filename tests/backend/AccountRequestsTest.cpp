// Account requests where a fault or a sign-in profile must be forced: the scripted transport.

#include <gtest/gtest.h>

#include <optional>

#include "backend/BackendFixture.h"

using backend_test::BackendTest;
using backend_test::FieldNames;
using backend_test::FieldValue;
using backend_test::LoginAnswer;

namespace {

using Names = std::vector<std::string>;

}  // namespace

TEST(DecodePayload, Table) {
    support::TestGame tg;
    std::vector<std::string> lines;
    auto sink = tg->log().logMessageReceived.Connect(
        [&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    struct Case {
        const char* jwt;
        std::optional<std::string> payload;
    };
    const Case cases[] = {
        {"h.eyJzdWIiOiJhYmNkZWYifQ.s", R"({"sub":"abcdef"})"},            // 22 characters: "=="
        {"h.eyJzIjoiPz8-In0.s", R"({"s":"??>"})"},                        // 15: "=", and "-"
        {"h.eyJzdWIiOiLDqT_DvyJ9.s", "{\"sub\":\"\xC3\xA9?\xC3\xBF\"}"},  // "_", UTF-8
        {"h..s", ""},
        {"a.b", std::nullopt},
        {"a.b.c.d", std::nullopt},
        {"", std::nullopt},
        {"h.abcde.s", std::nullopt},  // 5 characters cannot be Base64
        {"h.ab!d.s", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jwt);
        lines.clear();
        EXPECT_EQ(backend::DBConnect::DecodePayload(c.jwt), c.payload);
        EXPECT_EQ(lines, c.payload ? Names{} : Names{"Token JWT non valido"});
    }
}

TEST_F(BackendTest, AppleLoginForms) {
    const std::string header = "eyJhbGciOiJSUzI1NiJ9";
    const std::string payload = "eyJzdWIiOiIwMDEuYWIiLCJlbWFpbCI6ImFAYi5pdCJ9";  // 001.ab, a@b.it
    backend::AppleProfile full{"apple-id", "p@example.com", "Pat Doe", "Pat"};
    backend::AppleProfile noName{"apple-id", "p@example.com", std::nullopt, std::nullopt};
    backend::AppleProfile noEmail{"apple-id", std::nullopt, "Pat Doe", "Pat"};
    backend::AppleProfile noId{std::nullopt, "p@example.com", "Pat Doe", "Pat"};
    struct Case {
        const char* name;
        backend::AppleProfile profile;
        std::optional<std::string> idToken;  // the token form when set
        bool reachesBackend;
        Names fields;
        std::string email, nameField, idField;
        const char* authorization;  // nullptr: none
        std::string storedCredential;
    };
    const Case cases[] = {
        {"profile form",
         full,
         std::nullopt,
         true,
         {"email", "name", "id", "ver", "os"},
         "p@example.com",
         "Pat Doe",
         "apple-id",
         nullptr,
         "apple-id"},
        {"profile without name",
         noName,
         std::nullopt,
         true,
         {"email", "name", "id", "ver", "os"},
         "p@example.com",
         "",
         "apple-id",
         nullptr,
         "apple-id"},
        {"profile without e-mail", noEmail, std::nullopt, false, {}, "", "", "", nullptr, ""},
        {"profile without id", noId, std::nullopt, false, {}, "", "", "", nullptr, ""},
        {"token form",
         full,
         header + "." + payload + ".sig",
         true,
         {"email", "name", "sub", "ver", "os"},
         "a@b.it",
         "Pat",
         "001.ab",
         "Bearer tkn",
         "001.ab"},
        {"token without e-mail keeps the profile's",
         full,
         header + ".eyJzdWIiOiJhYmNkZWYifQ.sig",  // {"sub":"abcdef"}
         true,
         {"email", "name", "sub", "ver", "os"},
         "p@example.com",
         "Pat",
         "abcdef",
         "Bearer tkn",
         "abcdef"},
        {"malformed token",
         full,
         std::string("not-a-token"),
         true,
         {"email", "name", "sub", "ver", "os"},
         "p@example.com",
         "Pat",
         "apple-id",
         "Bearer tkn",
         "apple-id"},
    };
    tg.Step();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().DeleteAll();
        shared::MessageManager::Instance()->showMessage("-");
        const std::size_t before = sent().size();
        transport->QueueResponseFor("/api/v1/user/login-apple", 200,
                                    LoginAnswer("t", 5, "p@example.com"));
        if (c.idToken) {
            db().loginWithApple(c.profile, *c.idToken, "tkn");
        } else {
            db().loginWithApple(c.profile);
        }
        tg.Step();
        if (!c.reachesBackend) {
            EXPECT_EQ(sent().size(), before);
            EXPECT_EQ(toast(), "network error");
            EXPECT_FALSE(waitShown());
            EXPECT_FALSE(prefs().HasKey("userdata"));
            EXPECT_TRUE(Logged("Apple login: the profile has no"));
            continue;
        }
        ASSERT_GE(sent().size(), before + 1);
        const auto& r = sent()[before];
        EXPECT_EQ(r.url, std::string(kSite) + "/api/v1/user/login-apple");
        EXPECT_EQ(FieldNames(r), c.fields);
        EXPECT_EQ(FieldValue(r, "email"), c.email);
        EXPECT_EQ(FieldValue(r, "name"), c.nameField);
        EXPECT_EQ(FieldValue(r, c.fields[2]), c.idField);
        const std::string* auth = r.header("Authorization");
        if (c.authorization) {
            ASSERT_NE(auth, nullptr);
            EXPECT_EQ(*auth, c.authorization);
        } else {
            EXPECT_EQ(auth, nullptr);
        }
        EXPECT_EQ(prefs().GetString("password"), c.storedCredential);
        EXPECT_TRUE(globals().logged);
        globals().logged = false;
    }
}

TEST_F(BackendTest, GoogleLoginStoresTheAccountIdForTheNextStart) {
    tg.Step();
    transport->QueueResponseFor("/api/v1/user/login-google", 200,
                                LoginAnswer("gtok", 8, "g@example.com"));
    transport->QueueResponseFor("/api/v1/challenge/getlist", 200, R"({"code":200,"data":[]})");
    db().loginWithGoogle({"google-sub-77", "Gina", "g@example.com"});
    tg.Step(2);
    ASSERT_GE(sent().size(), 1u);
    EXPECT_EQ(FieldNames(sent()[0]), (Names{"email", "name", "sub", "ver", "os"}));
    EXPECT_EQ(FieldValue(sent()[0], "sub"), "google-sub-77");
    EXPECT_EQ(prefs().GetString("password"), "google-sub-77");

    Restart();
    tg.Step();
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].url, std::string(kSite) + "/api/v1/user/login");
    EXPECT_EQ(FieldValue(sent()[0], "email"), "g@example.com");
    EXPECT_EQ(FieldValue(sent()[0], "password"), "google-sub-77");
}

TEST_F(BackendTest, AccountRemovalOutcomes) {
    struct Case {
        const char* name;
        bool fail;
        int status;
        const char* body;
        bool removed;
        const char* toast;
    };
    const Case cases[] = {
        {"200 empty", false, 200, "", true, "-"},
        {"204", false, 204, "", true, "-"},
        {"200 text", false, 200, "deleted", true, "-"},
        {"200 envelope 200", false, 200, R"({"code":200,"msg":"bye","data":null})", true, "-"},
        {"200 envelope refusal", false, 200, R"({"code":403,"msg":"not allowed","data":null})",
         false, "not allowed"},
        {"500", false, 500, "", false, "network error"},
        {"no connection", true, 0, "", false, "network error"},
    };
    tg.Step();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetLoggedIn("tok-rm");
        prefs().SetString("userdata", "{}");
        shared::MessageManager::Instance()->showMessage("-");
        homeLoads = 0;
        int removed = 0;
        auto id = db().OnAccountRemoved.Add([&] {
            ++removed;
            EXPECT_TRUE(globals().logged);  // raised just before the logout
        });
        if (c.fail) {
            transport->QueueFailure();
        } else {
            transport->QueueResponse(c.status, c.body);
        }
        db().RemoveAccount();
        const auto& r = *transport->lastRequest();
        EXPECT_EQ(r.method, web::Method::Delete);
        EXPECT_EQ(r.url, std::string(kSite) + "/api/v1/user/unregister");
        EXPECT_TRUE(r.form.empty());
        ASSERT_NE(r.header("Authorization"), nullptr);
        EXPECT_EQ(*r.header("Authorization"), "Bearer tok-rm");
        tg.Step();

        EXPECT_FALSE(waitShown());
        EXPECT_EQ(removed, c.removed ? 1 : 0);
        EXPECT_EQ(globals().logged, !c.removed);
        EXPECT_EQ(prefs().HasKey("userdata"), !c.removed);
        EXPECT_EQ(homeLoads, c.removed ? 1 : 0);
        EXPECT_EQ(toast(), c.toast);
        db().OnAccountRemoved.Remove(id);
    }
}

TEST_F(BackendTest, RegistrationAndPasswordRecoveryAnswers) {
    tg.Step();
    prefs().SetString("lang", "eng");
    int signups = 0, recoveries = 0;
    db().OnSignup.Add([&] { ++signups; });
    db().OnPasswordRecoveryMailSent.Add([&] { ++recoveries; });

    transport->QueueResponseFor("/api/v1/user/register", 200,
                                R"({"code":422,"msg":"email taken","data":null})");
    db().signup("nick", "n@example.com", "pw");
    tg.Step();
    EXPECT_EQ(toast(), "email taken");
    EXPECT_EQ(signups, 0);
    EXPECT_TRUE(prefs().HasKey("lang"));  // a failed registration never logs out
    EXPECT_EQ(homeLoads, 1);              // only the start's logout

    transport->QueueResponseFor("/api/v1/user/register", 200, LoginAnswer("t", 3, "n@x.it"));
    db().signup("nick", "n@example.com", "pw");
    tg.Step();
    EXPECT_EQ(signups, 1);
    EXPECT_FALSE(globals().logged);
    EXPECT_FALSE(prefs().HasKey("userdata"));
    EXPECT_TRUE(Logged("POST successful!"));

    transport->QueueResponseFor("/api/v1/user/recoverypassword", 200,
                                R"({"code":200,"msg":"","data":{"msg":"mail sent"}})");
    db().passwordRecovery("n@example.com");
    tg.Step();
    EXPECT_EQ(toast(), "mail sent");
    EXPECT_EQ(recoveries, 1);
    EXPECT_EQ(FieldNames(*transport->lastRequest()), Names{"email"});
    EXPECT_EQ(transport->lastRequest()->header("Authorization"), nullptr);
}

// A login, a logout and an account removal are on disk the moment they are made (what the
// next start reads, had the game been killed there), not at the end of the frame.
TEST_F(BackendTest, LoginLogoutAndRemovalReachTheDiskAtOnce) {
    auto storedOnDisk = [&] {
        engine::Prefs disk(prefs().plainFile().parent_path());
        disk.MarkProtected("userdata");
        return disk.HasKey("userdata");
    };
    tg.Step();
    std::vector<bool> atLogin, atLogout;
    db().OnLogin.Add([&] { atLogin.push_back(storedOnDisk()); });
    db().OnLogout.Add([&] { atLogout.push_back(storedOnDisk()); });

    transport->QueueResponseFor("/api/v1/user/login", 200,
                                LoginAnswer("tok-1", 42, "ann@example.com"));
    db().login("ann@example.com", "pw");
    tg.Step(2);
    ASSERT_EQ(atLogin, std::vector<bool>{true});

    db().logout();
    EXPECT_FALSE(storedOnDisk());

    transport->QueueResponseFor("/api/v1/user/login", 200,
                                LoginAnswer("tok-2", 42, "ann@example.com"));
    db().login("ann@example.com", "pw");
    tg.Step(2);
    ASSERT_TRUE(storedOnDisk());
    transport->QueueResponseFor("/api/v1/user/unregister", 200, "");
    db().RemoveAccount();
    tg.Step(2);
    EXPECT_EQ(atLogout, (std::vector<bool>{false, false}));
}
