// Broken scripts: each mistake is reported once, with the file and line where it
// stands, and nothing is written.
#include "kw-text/device/input/keys.h"
#include "res/rc/rc-keys.h"
#include "tests/res/rc-fixture.h"
#include "tests/support/scoped-codepage.h"

namespace {

// Each script is compiled from memory under the name test.rcs and the resulting message is
// compared whole, which pins the wording, the file name and the line together. CompileError gives
// "" for a script that compiles, so accepted scripts can stand beside rejected ones. Mistakes that
// fit on a few lines sit in a table; scripts that break a size or nesting limit are built in
// loops. The last test skips the compiler and asks ParseKeyName directly for flags and key codes.
struct BrokenCase {
    // Read as a C string, so it cannot hold a raw zero byte; the zero-byte case spells out the
    // script's own \x00 escape instead.
    const char *pszScript;
    // The complete expected text, or "" where the script has to compile.
    const char *pszMessage;
};

const BrokenCase kBroken[] = {
    // lexical
    {"string 1 \"open", "test.rcs:1: unterminated string"},
    {"string 1 \"a\nb\"", "test.rcs:1: unterminated string"},
    {"\n\nstring 1 \"\\q\"", "test.rcs:3: unknown escape \\q"},
    {"string 1 \"\\x4\"", "test.rcs:1: \\x needs two hexadecimal digits"},
    {"string 1 \"snow \xE2\x98\x83\"", "test.rcs:1: character U+2603 has no code page 437 byte"},
    {"string 1 \"bad \xC3\"", "test.rcs:1: malformed UTF-8 in a string"},
    {"string 1 \"tab\\there\"", ""},  // an escaped tab is fine, a raw one is not
    {"string 1 \"raw\ttab\"", "test.rcs:1: control character U+0009 in a string (write it as an escape)"},
    {"string 0x1G \"x\"", "test.rcs:1: bad number '0x1G'"},
    {"string 99999999999 \"x\"", "test.rcs:1: number out of range (at most 0xFFFFFFFF)"},
    {"string 1 \"x\" ;", "test.rcs:1: unexpected character ';'"},
    // statements and names
    {"strin 1 \"x\"", "test.rcs:1: unknown statement 'strin'"},
    {"\"x\"", "test.rcs:1: expected a statement (define, string, strings, menu, accelerators, helptable, "
              "dialog), found a string"},
    {"string IDM_NONE \"x\"", "test.rcs:1: unknown name 'IDM_NONE'"},
    {"define A 1\n\ndefine A 2", "test.rcs:3: 'A' is already defined at test.rcs:1"},
    {"define WS_VISIBLE 1", "test.rcs:1: 'WS_VISIBLE' is predefined and cannot be defined again"},
    {"define menu 1", "test.rcs:1: 'menu' is a keyword and cannot be defined"},
    {"string (1 \"x\"", "test.rcs:1: expected ')' to close the parenthesis, found a string"},
    // strings
    {"string 5 \"a\"\nstrings {\n  5 \"b\" }", "test.rcs:3: string 5 is already defined at test.rcs:1"},
    {"string 70000 \"x\"", "test.rcs:1: string id 70000 is out of range (-32768 to 65535)"},
    {"string 1 \"a\\x00b\"", "test.rcs:1: a text cannot hold a zero byte (\\x00)"},
    {"strings { 1 \"a\"", "test.rcs:1: expected '}' to close strings, found the end of the file"},
    {"string 1", "test.rcs:1: expected the string's text in double quotes, found the end of the file"},
    // menus
    {"menu 1 {\n  item 5 \"x\"\n  entry 6 \"y\" }", "test.rcs:3: expected item, submenu, separator or '}' in a "
                                                    "menu, found 'entry'"},
    {"menu 1 { item 5 }", "test.rcs:1: expected the item's text in double quotes, found '}'"},
    {"menu 1 { submenu 5 \"x\" item 6 \"y\" }", "test.rcs:1: expected '{' to open the menu's items, found 'item'"},
    {"menu 1 { }\nmenu 1 { }", "test.rcs:2: menu 1 is already defined at test.rcs:1"},
    // accelerators
    {"accelerators 1 {\n \"Hyper+X\" 5 }", "test.rcs:2: unknown key \"Hyper+X\""},
    {"accelerators 1 { \"Alt+X\" }", "test.rcs:1: expected a number or a name, found '}'"},
    {"accelerators 1 { Alt+X 5 }", "test.rcs:1: expected a key name such as \"Alt+X\" or '}' in double quotes, "
                                   "found 'Alt'"},
    // help tables
    {"helptable 2 { 5 }", "test.rcs:1: expected the context string in double quotes, found '}'"},
    // dialogs
    {"dialog 5 text \"t\"", "test.rcs:1: dialog 5 has no class"},
    {"dialog 5 class \"#FWIN\" {\n  control 6 at 1 2 }", "test.rcs:2: control 6 has no class"},
    {"dialog 5 class \"a\" class \"b\"", "test.rcs:1: 'class' is given twice"},
    {"dialog 5 class \"a\" frame 1 data [ u8 1 ]", "test.rcs:1: control data is given twice"},
    {"dialog 5 class \"a\" at 40000 1", "test.rcs:1: x 40000 is out of range (-32768 to 32767)"},
    {"dialog 5 class \"a\" data [ u8 300 ]", "test.rcs:1: byte 300 is out of range (-128 to 255)"},
    {"dialog 5 class \"a\" data [ 5 ]", "test.rcs:1: expected u8, u16, u32, a string or ']' in control data, "
                                        "found '5'"},
    {"dialog 5 class \"a\" { item 1 }", "test.rcs:1: expected control or '}', found 'item'"},
    {"dialog 5 class \"a\"\ndialog 5 class \"b\"", "test.rcs:2: dialog 5 is already defined at test.rcs:1"},
};

TEST(RcErrors, BrokenSnippets)
{
    // EXPECT lets the loop go on, so one changed message does not hide the others; the script is
    // printed to tell the cases apart.
    for (const BrokenCase &c : kBroken)
        EXPECT_EQ(CompileError(c.pszScript), c.pszMessage) << c.pszScript;
}

TEST(RcErrors, RecordsLargerThanARecordCanBe)
{
    // 11000 entries of 6 bytes make 66000, and 10 more bytes give the 66010 in the message.
    // Repeating F1 draws no complaint of its own. The line reported is the one where the table
    // starts, not that of its closing brace.
    std::string szScript = "accelerators 4 {\n";
    for (int i = 0; i < 11000; ++i)
        szScript += "\"F1\" 1\n";
    szScript += "}\n";
    EXPECT_EQ(CompileError(szScript),
              "test.rcs:1: accelerator table 4 takes 66010 bytes; a record holds at most 65535");

    // Each item takes 257 bytes, its 250 characters and 7 more, so 300 of them make 77100, again
    // with 10 bytes on top.
    const std::string szLong(250, 'm');
    std::string szMenu = "\n\nmenu 2 {\n";
    for (int i = 0; i < 300; ++i)
        szMenu += "item 1 \"" + szLong + "\"\n";
    szMenu += "}\n";
    EXPECT_EQ(CompileError(szMenu), "test.rcs:3: menu 2 takes 77110 bytes; a record holds at most 65535");

    EXPECT_EQ(CompileError("string 1 \"" + std::string(255, 's') + "\""),
              "test.rcs:1: string 1 has 255 characters; at most 254 fit");
    // The other side of the limit: 254 characters are the longest text accepted.
    EXPECT_EQ(CompileError("string 1 \"" + std::string(254, 's') + "\""), "");
}

TEST(RcErrors, NestingLimits)
{
    std::string szMenu = "menu 1 {";
    // One submenu more than the limit, because of the <=. The braces are never closed, so the
    // depth has to be reported before the end of the file is reached. The expected text spells out
    // 32 and must be changed along with kMenuMaxDepth.
    for (int i = 0; i <= kMenuMaxDepth; ++i)
        szMenu += " submenu 1 \"s\" {";
    EXPECT_EQ(CompileError(szMenu), "test.rcs:1: submenus nest deeper than 32 levels");
}

// ---------------------------------------------------------------------------------

TEST(RcKeys, Names)
{
    // fs joins the kind of key (character, virtual key or scan code) with its modifiers, and the
    // kind decides how key is to be read.
    struct Case {
        const char *pszName;
        uint16_t fs;
        uint16_t key;
    };
    // Modifiers may come in any order and case. A last "+" is the key itself, so "Ctrl++" is Ctrl
    // with '+'. "Alt" alone is a key, not a modifier without one. Scan codes may be decimal or
    // hexadecimal: Scan(16) gives 0x10.
    const Case aCases[] = {
        {"Alt+X", AF_CHAR | AF_ALT, 'X'},
        {"alt+x", AF_CHAR | AF_ALT, 'X'},
        {"Shift+Ctrl+Alt+1", AF_CHAR | AF_SHIFT | AF_CONTROL | AF_ALT, '1'},
        {"Ctrl++", AF_CHAR | AF_CONTROL, '+'},
        {"+", AF_CHAR, '+'},
        {"Shift+F4", AF_VIRTUALKEY | AF_SHIFT, VK_F4},
        {"Ctrl+Ins", AF_VIRTUALKEY | AF_CONTROL, VK_INSERT},
        {"Shift+Delete", AF_VIRTUALKEY | AF_SHIFT, VK_DELETE},
        {"Alt", AF_VIRTUALKEY, VK_ALT},
        {"Enter", AF_VIRTUALKEY, VK_NEWLINE},
        {"PadEnter", AF_VIRTUALKEY, VK_ENTER},
        {"Pad+", AF_VIRTUALKEY, VK_PADPLUS},
        {"Alt+Pad-", AF_VIRTUALKEY | AF_ALT, VK_PADMINUS},
        {"esc", AF_VIRTUALKEY, VK_ESC},
        {"F12", AF_VIRTUALKEY, VK_F12},
        {"Alt+Scan(0x2D)", AF_SCANCODE | AF_ALT, 0x2D},
        {"Scan(16)", AF_SCANCODE, 0x10},
        {"Alt+\xA0", AF_CHAR | AF_ALT, 0x80},  // Cyrillic a, upper-cased through the toolkit's table
    };
    // Has to be in force before the loop: the byte 0xA0 is a letter with 0x80 as its capital in
    // this code page, and the last case depends on that.
    const ScopedCodePage cp(CodePage::Cp866);
    for (const Case &c : aCases) {
        ACCEL acc;
        std::string szError;
        // Fatal, so that acc is not compared when the name was refused.
        ASSERT_TRUE(ParseKeyName(c.pszName, acc, szError)) << c.pszName << ": " << szError;
        EXPECT_EQ(acc.fs, c.fs) << c.pszName;
        EXPECT_EQ(acc.key, c.key) << c.pszName;
    }

    // Near misses of names that work: a modifier with no key, one given twice, a function key past
    // F12, scan codes at 0 and 0x80 just outside the range, and two letters where one is allowed.
    const char *apszBroken[] = {"",        "Alt+",   "Hyper+X", "Alt+Alt+X", "F13",   "Scan(0x80)",
                                "Scan(0)", "Scan()", "Scan(x)", "Ctrl+ ",    "Alt+XY"};
    for (const char *psz : apszBroken) {
        ACCEL acc;
        std::string szError;
        EXPECT_FALSE(ParseKeyName(psz, acc, szError)) << psz;
        // A refusal has to come with a reason, since false alone does not say what is wrong with
        // the name.
        EXPECT_FALSE(szError.empty()) << psz;
    }
}

}  // namespace
