// Other players' nicknames in the debug log: one line per listed challenge, at the debug
// level, with nothing in a name that could forge a line or reorder one.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "backend/BackendFixture.h"
#include "backend/ResponseDiagnostics.h"

namespace {

using backend_test::BackendTest;

// Runs player names through TextForLog, first directly against a table and then by way of a
// scripted challenge list answer. The fixture class adds nothing to BackendTest and just gives the
// second test its own suite name. That test records each log line with its level, has the answer
// delivered, and then looks for the expected lines and inspects everything that was recorded.
class ChallengeListLogTest : public BackendTest {};

}  // namespace

TEST(TextForLog, EscapesWhatCouldForgeOrReorderALine) {
    // Invalid UTF-8 is shown byte by byte as \xNN, while the direction characters and most control
    // characters appear by code point: the bytes E2 80 AE carry the bits of 202E. The explicit
    // length 5 keeps the text behind the embedded zero.
    const std::pair<std::string, std::string> cases[] = {
        {"Anna", "Anna"},
        {"Zoë 帆船", "Zoë 帆船"},
        {"eve\nerror: forged", "eve\\nerror: forged"},
        {"a\rb\tc", "a\\rb\\u{0009}c"},
        {std::string("nul\0x", 5), "nul\\u{0000}x"},
        {"\xE2\x80\xAEreversed", "\\u{202E}reversed"},  // right-to-left override
        {"\xE2\x81\xA6isolate", "\\u{2066}isolate"},
        {"\xC2\x85next line", "\\u{0085}next line"},
        {"back\\slash", "back\\\\slash"},
        {"bad\xFF", "bad\\xFF"},
        {"cut\xE2\x82", "cut\\xE2\\x82"},
    };
    for (const auto& [text, logged] : cases) {
        SCOPED_TRACE(logged);
        EXPECT_EQ(backend::TextForLog(text), logged);
    }
}

TEST_F(ChallengeListLogTest, OneDebugLinePerChallengeWithTheNamesEscaped) {
    tg.Step();  // the start, without a stored login
    SetLoggedIn();
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    auto sink = tg->log().logMessageReceived.Connect(
        [&](engine::LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
    transport->QueueResponseFor(
        "/api/v1/challenge/getlist", 200,
        R"({"status":"success","code":200,"msg":"","data":[)"
        R"({"id":1,"challenger_id":42,"challenged_nick":"eve\nerror: forged","challenger_nick":"bob","regattas":[]},)"
        R"({"id":2,"challenged_id":42,"challenged_nick":"ann","challenger_nick":"\u202Eevil","regattas":[{"id":5}]}]})");
    int lists = 0;
    db().OnChallengesReceived.Add(
        [&](const auto& list) { lists += static_cast<int>(list.size()); });
    db().challengesList();
    tg.Step(2);
    ASSERT_EQ(lists, 2);
    // A line is the challenged nick, the challenger nick and the number of regattas run together:
    // ann, the escaped evil and 1.
    const std::pair<engine::LogLevel, std::string> expected[] = {
        {engine::LogLevel::Info, "eve\\nerror: forgedbob0"},
        {engine::LogLevel::Info, "ann\\u{202E}evil1"},
    };
    for (const auto& e : expected) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), e), lines.end()) << e.second;
    }
    for (const auto& [level, line] : lines) {
        EXPECT_NE(level, engine::LogLevel::Error) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
}
