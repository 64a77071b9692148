// The private message record, its stored lists, and the public channel line format.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "online/ChatAgent.h"
#include "online/MessageData.h"

namespace {

using online::ChatAgent;
using online::MessageData;
using online::MessagesData;
using online::msgType;

// The receiver's nick is left unset, so the expected text below also shows that an empty field is
// still written.
MessageData Sample() {
    MessageData m;
    m.text = "new challenge from ann";
    m.time = "01/01/2027 10:11:27";
    m.senderId = 42;
    m.senderNick = "ann";
    m.receiverId = 7;
    m.type = msgType::challengeRequest;
    return m;
}

TEST(MessageData, WrittenCompactWithTheSevenKeysInFieldOrder) {
    EXPECT_EQ(Sample().ToJson(),
              R"({"text":"new challenge from ann","time":"01/01/2027 10:11:27","senderId":42,)"
              R"("senderNick":"ann","receiverId":7,"receiverNick":"","type":1})");
    MessagesData list;
    list.messages = {Sample(), Sample()};
    // Made different from the first entry, so the check after reading shows that each message
    // keeps its own kind and place.
    list.messages[1].type = msgType::challengeDeclined;
    const std::string json = list.ToJson();
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(json.rfind(R"({"messages":[{"text":)", 0), 0u) << json;
    auto back = MessagesData::Read(json);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->messages.size(), 2u);
    EXPECT_EQ(back->messages[1].type, msgType::challengeDeclined);
    // Comparing the written form covers all seven fields at once.
    EXPECT_EQ(back->messages[0].ToJson(), Sample().ToJson());
}

TEST(MessageData, ReadAcceptsOnlyAWellFormedObject) {
    // Each is one byte over its limit, the smallest length that must be refused.
    const std::string longText(MessageData::kMaxTextBytes + 1, 'x');
    const std::string longNick(MessageData::kMaxNameBytes + 1, 'n');
    struct Case {
        std::string json;
        bool readable;
    };
    // A missing key keeps its default and an unknown one is skipped, but a known key of the wrong
    // kind makes the whole message unreadable. 4294967296 is 2^32, one more than 32 bits can hold,
    // and must be refused rather than wrapped to 0.
    const Case cases[] = {
        {Sample().ToJson(), true},
        {R"({"senderId":7,"type":2,"extra":[1,2]})", true},  // missing keys, unknown key
        {R"({"type":25,"senderId":7})", true},               // a type outside the table
        {"", false},
        {"test", false},  // a raw line, not a message
        {R"([{"senderId":7}])", false},
        {R"({"senderId":"7"})", false},
        {R"({"senderId":7.5})", false},
        {R"({"senderId":4294967296})", false},
        {R"({"type":"text"})", false},
        {R"({"text":null})", false},
        {R"({"text":")" + longText + R"("})", false},
        {R"({"senderNick":")" + longNick + R"("})", false},
        {"{\"text\":\"\xC3\x28\"}", false},  // not UTF-8
        {R"({"text":"hi")", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageData::Read(c.json).has_value(), c.readable) << c.json.substr(0, 60);
    }
    auto partial = MessageData::Read(R"({"senderId":7,"type":2})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->senderId, 7);
    EXPECT_EQ(partial->type, msgType::challengeAccept);
    EXPECT_EQ(partial->text, "");
}

// A bad entry costs itself and not the list: the second has a text as its sender id and is
// dropped, so "b" moves up to index 1. Text that isn't JSON gives no list at all, whereas a
// "messages" value that isn't an array gives an empty one.
TEST(MessageData, StoredListKeepsItsReadableMessagesOnly) {
    auto read = MessagesData::Read(
        R"({"messages":[{"text":"a","senderId":1},{"senderId":"x"},{"text":"b"}]})");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->messages.size(), 2u);
    EXPECT_EQ(read->messages[1].text, "b");
    EXPECT_FALSE(MessagesData::Read("not json"));
    EXPECT_TRUE(MessagesData::Read(R"({"messages":5})")->messages.empty());
}

TEST(ChannelLine, TimeMarkAndBody) {
    struct Case {
        const char* line;
        float mark;
        const char* body;
    };
    // The line is split at "#t#". The part before it must be a number as a whole, or the mark is
    // -1 while the body is still read. Without the separator the body stays empty, even for
    // "hello".
    const Case cases[] = {
        {"2.9345679E+11#t#hello", 2.9345679e11f, "hello"},
        {"1500#t#a#t#b", 1500.0f, "a"},  // only the second part is the body
        {"#t#x", -1.0f, "x"},            // no number before the mark
        {"12,5#t#x", -1.0f, "x"},
        {"hello", -1.0f, ""},  // no mark at all
        {"", -1.0f, ""},
    };
    for (const auto& c : cases) {
        const auto read = ChatAgent::ReadChannelLine(c.line);
        EXPECT_EQ(read.mark, c.mark) << c.line;
        EXPECT_EQ(read.body, c.body) << c.line;
    }
}

TEST(ChannelLine, TimeMarkTextReadsBackToTheSameFloat) {
    // Compared for equality, so the text needs enough digits to tell neighbouring floats apart. A
    // decimal comma would break the reading, as "12,5" does above.
    for (float mark : {ChatAgent::getTime(), 0.0f, 1500.0f, 2.9345679e11f, 123456.0f}) {
        const std::string text = ChatAgent::TimeMarkText(mark);
        EXPECT_EQ(text.find(','), std::string::npos) << text;
        EXPECT_EQ(ChatAgent::ReadChannelLine(text + "#t#x").mark, mark) << text;
    }
    EXPECT_EQ(ChatAgent::TimeMarkText(2.934568e11f), "2.934568E+11");
    // A whole number of milliseconds since the epoch of the marks, some years on.
    const float now = ChatAgent::getTime();
    EXPECT_GT(now, 2.0e11f);
    EXPECT_EQ(now, std::nearbyint(now));
}

TEST(ChannelLine, StatusMarkers) {
    // A marker counts anywhere in the line but has to be complete: without its two exclamation
    // marks the online marker is ordinary text.
    for (const char* line :
         {"###online!!###", "x ###in cave### y", "###out from caves###", "###left the clan###"}) {
        EXPECT_TRUE(ChatAgent::IsStatusLine(line)) << line;
    }
    EXPECT_FALSE(ChatAgent::IsStatusLine("###online###"));
}

// The twenty kinds travel as these numbers, both ways, and the log names them.
TEST(MessageData, TheTwentyKindsTravelAsTheirNumbers) {
    // The numbers are written out instead of being cast from the enum, so that inserting or moving
    // a kind fails here. Otherwise two games could read the same number as different kinds.
    const struct {
        int wire;
        msgType type;
        const char* name;
    } kinds[] = {
        {0, msgType::text, "text"},
        {1, msgType::challengeRequest, "challengeRequest"},
        {2, msgType::challengeAccept, "challengeAccept"},
        {3, msgType::challengeYourTurn, "challengeYourTurn"},
        {4, msgType::startCountDown, "startCountDown"},
        {5, msgType::regattaWon, "regattaWon"},
        {6, msgType::regattaLost, "regattaLost"},
        {7, msgType::challengeWon, "challengeWon"},
        {8, msgType::challengeLost, "challengeLost"},
        {9, msgType::peerRoomToJoin, "peerRoomToJoin"},
        {10, msgType::acceptImmediate, "acceptImmediate"},
        {11, msgType::refuseImmediate, "refuseImmediate"},
        {12, msgType::cancelImmediate, "cancelImmediate"},
        {13, msgType::wentOffline, "wentOffline"},
        {14, msgType::isOnline, "isOnline"},
        {15, msgType::otherConcluded, "otherConcluded"},
        {16, msgType::enablePlayButton, "enablePlayButton"},
        {17, msgType::tournamentChallengeRequest, "tournamentChallengeRequest"},
        {18, msgType::joinedTournament, "joinedTournament"},
        {19, msgType::challengeDeclined, "challengeDeclined"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        MessageData m;
        m.type = k.type;
        // The type is the last key, and the closing brace keeps 1 from matching the start of 10 or
        // 19.
        EXPECT_NE(m.ToJson().find("\"type\":" + std::to_string(k.wire) + "}"), std::string::npos);
        auto read = MessageData::Read("{\"type\":" + std::to_string(k.wire) + "}");
        ASSERT_TRUE(read);
        EXPECT_EQ(read->type, k.type);
        EXPECT_EQ(online::MsgTypeName(k.type), k.name);
    }
    // A number outside the table is logged as that number.
    EXPECT_EQ(online::MsgTypeName(static_cast<msgType>(40)), "40");
}

}  // namespace
