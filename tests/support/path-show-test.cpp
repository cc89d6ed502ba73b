// Paths for output and for narrow places: nothing a file name holds reaches the
// terminal as a control, and a shortened path keeps its file name whole.
#include <gtest/gtest.h>

#include <string>

#include "kw-text/support/path-show.h"

namespace {

TEST(PathShow, ControlBytesAndInvalidUtf8AreEscaped)
{
    struct Case {
        const char *pszWhat;
        std::string szIn;
        std::string szOut;
    };
    const Case aCases[] = {
        {"plain", "/srv/fido/echo.sqd", "/srv/fido/echo.sqd"},
        {"escape sequence", "/tmp/\x1b]0;owned\x07.sqd", "/tmp/\\x1b]0;owned\\x07.sqd"},
        {"line feed", "a\nb", "a\\nb"},
        {"tab and return", "a\tb\r", "a\\tb\\r"},
        {"delete", "a\x7f", "a\\x7f"},
        {"valid UTF-8 stays", "/home/\xd0\xb4\xd0\xb0/\xe2\x80\xa6", "/home/\xd0\xb4\xd0\xb0/\xe2\x80\xa6"},
        {"a C1 control in UTF-8",
         "a\xc2\x9b"
         "31m",
         "a\\xc2\\x9b31m"},
        {"a lone high byte",
         "a\xff"
         "b",
         "a\\xffb"},
        {"a cut UTF-8 sequence", "a\xd0", "a\\xd0"},
        {"an overlong form", "\xc0\xaf", "\\xc0\\xaf"},
    };
    for (const Case &c : aCases)
        EXPECT_EQ(EscapedForOutput(c.szIn), c.szOut) << c.pszWhat;
}

TEST(PathShow, ShortenedFromTheLeftKeepsTheFileNameWhole)
{
    struct Case {
        const char *pszPath;
        size_t cchMax;
        const char *pszOut;
    };
    const Case aCases[] = {
        {"/srv/fido/echo/area.txt", 40, "/srv/fido/echo/area.txt"},  // fits
        {"/srv/fido/echo/area.txt", 23, "/srv/fido/echo/area.txt"},  // just fits
        {"/srv/fido/echo/area.txt", 22, ".../fido/echo/area.txt"},
        {"/srv/fido/echo/area.txt", 18, ".../echo/area.txt"},
        {"/srv/fido/echo/area.txt", 12, ".../area.txt"},
        {"/srv/fido/echo/area.txt", 5, ".../area.txt"},  // the name stays whole
        {"a-long-name-alone.txt", 5, "a-long-name-alone.txt"},
        // Titles are code-page bytes, a cell each: 0xA4 is a letter, not a UTF-8 tail.
        {"/\xa4\xa4\xa4\xa4/\xa4.txt", 9, ".../\xa4.txt"},
    };
    for (const Case &c : aCases)
        EXPECT_EQ(ShortenedFromLeft(c.pszPath, c.cchMax), c.pszOut) << c.pszPath << " in " << c.cchMax;
    EXPECT_EQ(ShortenedFromLeft("/a/bb/cc/d.txt", 11, "~"), "~/cc/d.txt");
}

}  // namespace
