// The broker secret of a login answer: held in memory for the chat and real-time connections,
// never stored, never logged, gone at logout.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "backend/BackendFixture.h"

using backend_test::BackendTest;

namespace {

// Feeds the client scripted login answers whose broker secret is spliced in as raw JSON text, so a
// case can also hold a number, a malformed text or no field at all. After each login the test
// compares what brokerSecret() returns with the value the case expects. It then logs in once more
// with the good secret, searches the flushed preference files and the captured log lines for it,
// and ends with the logout.
std::string AnswerWithSecret(const std::string& secretJson) {
    return R"({"status":"success","code":200,"msg":"","data":{"access_token":"tok","token_type":)"
           R"("Bearer","expires_at":"2030-01-01","user":{"id":5,"name":"nick","email":)"
           R"("p@example.com"})" +
           (secretJson.empty() ? std::string() : ",\"broker_secret\":" + secretJson) + "}}";
}

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST_F(BackendTest, BrokerSecretOfTheLoginIsHeldInMemoryOnly) {
    tg.Step();
    const std::string secret(64, 'f');
    const struct {
        std::string json;
        std::string held;
    } cases[] = {
        {"\"" + secret + "\"", secret},
        {"", ""},                                   // a backend that issues none
        {"42", ""},                                 // not a text
        {"\"two words\"", ""},                      // a blank
        {"\"" + std::string(300, 'a') + "\"", ""},  // over the bound
        {"\"a\\u0001b\"", ""},                      // a control character
    };
    std::vector<std::string> logged;
    auto sink = tg->log().logMessageReceived.Connect(
        [&](engine::LogLevel, const std::string& line) { logged.push_back(line); });
    // The order of the cases matters: the first leaves a secret held, so the next one, without the
    // field, also shows that a new login replaces the old value with nothing.
    for (const auto& c : cases) {
        transport->QueueResponseFor("/api/v1/user/login", 200, AnswerWithSecret(c.json));
        transport->QueueResponseFor("/api/v1/challenge/getlist", 200, R"({"code":200,"data":[]})");
        db().login("p@example.com", "pw");
        tg.Step(2);
        EXPECT_TRUE(globals().logged) << c.json;
        EXPECT_EQ(db().brokerSecret(), c.held) << c.json;
        // Lowered by hand, or the next round's check would pass on this round's login.
        globals().logged = false;
    }
    ASSERT_EQ(db().brokerSecret(), "");
    transport->QueueResponseFor("/api/v1/user/login", 200, AnswerWithSecret("\"" + secret + "\""));
    db().login("p@example.com", "pw");
    tg.Step(2);
    ASSERT_EQ(db().brokerSecret(), secret);
    // Pending values must reach the disk before the two files are searched.
    prefs().Flush();
    for (const auto& file : {prefs().plainFile(), prefs().protectedFile()}) {
        EXPECT_EQ(FileText(file).find(secret), std::string::npos) << file;
    }
    for (const auto& line : logged) EXPECT_EQ(line.find(secret), std::string::npos) << line;

    db().logout();
    EXPECT_EQ(db().brokerSecret(), "");
}
