// The stand-in's request reader on its own: the bounds hold however the bytes are cut into
// pieces, and a body is read only once it is asked for.

#include <gtest/gtest.h>

#include <string>

#include "RequestReader.h"

namespace {

using standin::RequestReader;
using State = RequestReader::State;

// Feeds the bytes in pieces of `piece`, as a connection would, asking for the body once the
// head is in; the reader's last state.
RequestReader& Read(RequestReader& reader, const std::string& bytes, std::size_t piece) {
    std::string pending;
    for (std::size_t at = 0;
         at < bytes.size() && reader.state() != State::Refused && reader.state() != State::Done;) {
        pending += bytes.substr(at, piece);
        at += piece;
        pending.erase(0, reader.Feed(pending));
        if (reader.state() == State::HeadRead) {
            reader.ReadBody();
            pending.erase(0, reader.Feed(pending));
        }
    }
    return reader;
}

std::string Get(std::size_t lineBytes, std::size_t fieldBytes) {
    const std::string start = "GET /";
    const std::string end = " HTTP/1.1\r\n";
    std::string line = start + std::string(lineBytes - start.size() - end.size() + 2, 'p') + end;
    const std::string pad = "X-Pad: ";
    const std::string fields =
        pad + std::string(fieldBytes - pad.size() - 4, 'f') + "\r\n\r\n";  // the blank line too
    return line + fields;
}

// A head whose fields (the blank line included) take `fieldBytes`, in lines of about 100.
std::string Many(std::size_t fieldBytes) {
    std::string fields;
    for (int i = 0; fields.size() + 100 + 2 < fieldBytes; ++i) {
        fields += "X-" + std::to_string(i) + ": " +
                  std::string(94 - std::to_string(i).size(), 'f') + "\r\n";
    }
    const std::size_t room = fieldBytes - fields.size() - 2 - std::string("X-last: \r\n").size();
    fields += "X-last: " + std::string(room, 'f') + "\r\n\r\n";
    return "GET / HTTP/1.1\r\n" + fields;
}

}  // namespace

TEST(RequestReader, BoundsHoldInEveryCutOfTheBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        State state;
        int refusal;
    };
    const std::string form = "Content-Type: application/x-www-form-urlencoded\r\n";
    const Case cases[] = {
        {"a request line of 8 KiB", Get(8192, 100), State::Done, 0},
        {"a request line of 8 KiB and a byte", Get(8193, 100), State::Refused, 414},
        {"header fields of 16 KiB", Get(100, 16384), State::Done, 0},
        {"header fields of 16 KiB and a byte", Get(100, 16385), State::Refused, 431},
        // Each field is taken once whole: the bound is of them all together.
        {"many small fields of 16 KiB", Many(16384), State::Done, 0},
        {"many small fields of 16 KiB and a byte", Many(16385), State::Refused, 431},
        {"a body of the bound",
         "POST /x HTTP/1.1\r\n" + form + "Content-Length: 4194304\r\n\r\n" +
             std::string(4194304, 'b'),
         State::Done, 0},
        {"a declared body over the bound",
         "POST /x HTTP/1.1\r\nContent-Length: 4194305\r\n\r\n" + std::string(100, 'b'),
         State::Refused, 413},
        {"a chunked body over the bound",
         "POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n400001\r\n" +
             std::string(0x400001, 'b') + "\r\n0\r\n\r\n",
         State::Refused, 413},
        {"a declared length that is not a number",
         "POST /x HTTP/1.1\r\nContent-Length: 12a\r\n\r\n", State::Refused, 400},
    };
    for (const auto& c : cases) {
        for (std::size_t piece :
             {std::size_t{1} << 20, std::size_t{16384}, std::size_t{1000}, std::size_t{7}}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            if (piece < 1000 && c.bytes.size() > 100000)
                continue;  // the large ones in large pieces
            RequestReader reader;
            Read(reader, c.bytes, piece);
            EXPECT_EQ(reader.state(), c.state);
            EXPECT_EQ(reader.refusal(), c.refusal);
        }
    }
}

TEST(RequestReader, TheBodyWaitsUntilItIsAskedFor) {
    RequestReader reader;
    const std::string head =
        "POST /api/v1/user/login HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer t0k\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 9\r\n"
        "Expect: 100-continue\r\n\r\n";
    const std::string bytes = head + "email=a%40";
    const std::size_t taken = reader.Feed(bytes);
    EXPECT_EQ(taken, head.size());
    ASSERT_EQ(reader.state(), State::HeadRead);
    EXPECT_EQ(reader.request().method, "POST");
    EXPECT_EQ(reader.request().path, "/api/v1/user/login");
    EXPECT_EQ(reader.request().authorization, "Bearer t0k");
    EXPECT_EQ(reader.request().contentLength, 9u);
    EXPECT_TRUE(reader.request().expectContinue);
    EXPECT_EQ(reader.Feed(bytes.substr(taken)), 0u);  // not asked for yet
    reader.ReadBody();
    EXPECT_EQ(reader.Feed(bytes.substr(taken)), 9u);  // the next request's byte stays
    ASSERT_EQ(reader.state(), State::Done);
    EXPECT_EQ(reader.request().body, "email=a%4");
}
