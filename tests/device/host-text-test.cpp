// Host names through the screen's code page: UTF-8 names shown as the page's glyphs
// (one replacement for what the page lacks), names that are no UTF-8 kept as bytes,
// typed text turned back, and nothing changed outside a UTF-8 locale.
#include <gtest/gtest.h>

#include "kw-text/device/display/host-text.h"
#include "support/scoped-codepage.h"

namespace {

class ScopedHostUtf8 {
public:
    explicit ScopedHostUtf8(bool fUtf8) : fBefore_(HostTextIsUtf8()) { SetHostTextUtf8(fUtf8); }
    ~ScopedHostUtf8() { SetHostTextUtf8(fBefore_); }
    ScopedHostUtf8(const ScopedHostUtf8 &) = delete;
    ScopedHostUtf8 &operator=(const ScopedHostUtf8 &) = delete;

private:
    bool fBefore_;
};

struct HostCase {
    const char *pszWhat;
    CodePage cp;
    std::string szHost;
    std::string szScreen;
    bool fRoundTrips;  // the screen's text typed back gives the host name
};

TEST(HostText, Utf8NamesShowThroughTheCodePage)
{
    const ScopedHostUtf8 utf8(true);
    const HostCase kCases[] = {
        {"ASCII stays", CodePage::Cp437, "readme.txt", "readme.txt", true},
        {"Cyrillic on 866", CodePage::Cp866, "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82.txt",
         "\x8F\xE0\xA8\xA2\xA5\xE2.txt", true},
        {"Cyrillic on 437: one replacement each", CodePage::Cp437, "\xD0\x9F\xD1\x80.txt", "\xFE\xFE.txt", false},
        {"accented on 437", CodePage::Cp437, "caf\xC3\xA9", "caf\x82", true},
        {"no UTF-8: the bytes", CodePage::Cp437, "bad\xFF\xC3", "bad\xFF\xC3", false},
        {"control bytes stay bytes", CodePage::Cp437, "ctl\x01\x1B[2J\xC3\xA9", "ctl\x01\x1B[2J\x82", true},
    };
    for (const HostCase &c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        const ScopedCodePage cp(c.cp);
        EXPECT_EQ(HostToScreen(c.szHost), c.szScreen);
        if (c.fRoundTrips) {
            EXPECT_EQ(ScreenToHost(c.szScreen), c.szHost);
        }
    }
}

TEST(HostText, OutsideAUtf8LocaleNamesAreTheirBytes)
{
    const ScopedHostUtf8 utf8(false);
    const std::string sz = "caf\xC3\xA9";
    EXPECT_EQ(HostToScreen(sz), sz);
    EXPECT_EQ(ScreenToHost("caf\x82"), "caf\x82");
}

}  // namespace
