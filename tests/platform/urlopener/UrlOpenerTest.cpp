#include <gtest/gtest.h>

#include "platform/urlopener/DesktopUrlOpener.h"
#include "platform/urlopener/ShareSheet.h"
#include "platform/urlopener/UrlOpener.h"

namespace {

TEST(UrlOpener, OnlyWebAndMailAddressesAreHandedToTheSystem) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.com/a?b=c", true}, {"HTTP://example.com", true},
        {"mailto:?subject=x", true},         {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},      {"https://", false},
        {"https://example.com/a b", false},  {"https://example.com/\n--x", false},
        {"-https://example.com", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(urlopener::IsOpenableUrl(c.url), c.openable) << c.url;
    }
}

TEST(UrlOpener, TheDesktopOpenerStartsItsProgramOnlyForAnOpenableAddress) {
    struct Case {
        const char* program;
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"true", "https://example.com", true},
        {"true", "file:///etc/passwd", false},
        {"regatta-no-such-program", "https://example.com", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(urlopener::DesktopUrlOpener(c.program).Open(c.url), c.opened)
            << c.program << " " << c.url;
    }
}

TEST(UrlOpener, TheMailDraftCarriesSubjectAndTextEncoded) {
    urlopener::ShareText share{"a&b=c", "line 1\nline 2 ?", "Share Via"};
    EXPECT_EQ(urlopener::MailDraftShareSheet::DraftAddress(share),
              "mailto:?subject=a%26b%3Dc&body=line%201%0Aline%202%20%3F");
}

}  // namespace
