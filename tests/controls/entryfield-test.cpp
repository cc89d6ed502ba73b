// The entry field: editing sequences (word moves, extending the selection, the limit,
// overtype at the end, no room without scrolling), the clipboard with long, multi-line
// and control-character texts, hidden text, the bad arguments of its messages, the
// cursor shape of the insert mode and a drag whose timer outlives nothing.
#include <cstring>
#include <functional>

#include "kw-text/controls/entryfield.h"
#include "tests/controls/control-fixture.h"

namespace {

class Entry : public ControlTest {
public:
    static void CtrlKey(HWND hwnd, char ch, uint8_t bScan)
    {
        WinSendMsg(hwnd, WM_CHAR, CharMsgMp1(KC_CHAR | KC_CTRL | KC_SCANCODE, 1, bScan),
                   CharMsgMp2(static_cast<uint8_t>(ch), 0));
    }
    static void SetClipboard(const char *psz)
    {
        ASSERT_TRUE(WinOpenClipbrd());
        WinEmptyClipbrd();
        WinSetClipbrdData(WinAllocClipbrdText(psz, std::strlen(psz)), CF_TEXT, CFI_CLIPBRDFREE);
        WinCloseClipbrd();
    }

protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        WinSetSysValue(SV_INSERTMODE, 1);
    }
    void TearDown() override
    {
        // Done before the base class takes the toolkit down.
        WinSetSysValue(SV_INSERTMODE, 1);
        ControlTest::TearDown();
    }

    HWND Field(const char *pszText, uint32_t flStyle = ES_AUTOSCROLL, int16_t cx = 12, uint16_t usLimit = 80)
    {
        ENTRYFDATA cdata;
        cdata.cchEditLimit = usLimit;
        return Make("#EFLD", pszText, flStyle, 0, 0, cx, 1, &cdata);
    }
    static std::string Text(HWND hwnd) { return WinQueryWindowTextPtr(hwnd); }
    static std::pair<int, int> Sel(HWND hwnd)
    {
        const MRESULT mr = WinSendMsg(hwnd, EM_QUERYSEL, 0, 0);
        return {SHORT1FROMMP(mr), SHORT2FROMMP(mr)};
    }
    static std::string Clipboard()
    {
        WinOpenClipbrd();
        const auto *psz = static_cast<const char *>(WinQueryClipbrdData(CF_TEXT));
        std::string s = psz ? psz : "<none>";
        WinCloseClipbrd();
        return s;
    }
};

// The starting text, style and limit, the keys to send, and the state expected afterwards.
struct EditCase {
    const char *pszName;
    const char *pszStart;
    uint32_t flStyle;
    uint16_t usLimit;
    std::function<void(HWND)> keys;
    const char *pszResult;
    std::pair<int, int> sel;
    std::vector<uint16_t> codes;  // notices after the start, EN_CHANGE left out
};

const EditCase kEdits[] = {
    {"typing inserts at the cursor",
     "",
     ES_AUTOSCROLL,
     80,
     [](HWND h) { ControlTest::Type(h, "abc"); },
     "abc",
     {0, 0},
     {}},
    {"Ctrl+Left goes over delimiters then the word",
     "one two",
     ES_AUTOSCROLL,
     80,
     [](HWND h) {
         // The cursor goes from 7 to 4, the start of "two", and then under Shift to 0, selecting 0
         // to 4.
         ControlTest::Key(h, VK_END);
         ControlTest::Key(h, VK_LEFT, KC_CTRL);
         ControlTest::Key(h, VK_LEFT, KC_CTRL | KC_SHIFT);
     },
     "one two",
     {0, 4},
     {}},
    {"Shift+Right then Shift+Home selects back to the start",
     "hello",
     ES_AUTOSCROLL,
     80,
     [](HWND h) {
         ControlTest::Key(h, VK_RIGHT);
         ControlTest::Key(h, VK_RIGHT);
         // Selects 2 to 3. Shift+Home then extends this range to 0 and keeps its end at 3; it does
         // not fall back to 2, where the selection began.
         ControlTest::Key(h, VK_RIGHT, KC_SHIFT);
         ControlTest::Key(h, VK_HOME, KC_SHIFT);
     },
     "hello",
     {0, 3},
     {}},
    {"typing replaces the selection",
     "hello",
     ES_AUTOSCROLL,
     80,
     [](HWND h) {
         ControlTest::Key(h, VK_END, KC_SHIFT);
         ControlTest::Type(h, "X");
     },
     "X",
     {0, 0},
     {}},
    {"Ctrl+Backspace deletes the word before the cursor",
     "one two",
     ES_AUTOSCROLL,
     80,
     [](HWND h) {
         ControlTest::Key(h, VK_END);
         // Only "two" goes; the blank before it stays.
         ControlTest::Key(h, VK_BACKSPACE, KC_CTRL);
     },
     "one ",
     {0, 0},
     {}},
    {"Ctrl+Delete deletes the rest of the word and its delimiters",
     "one, two",
     ES_AUTOSCROLL,
     80,
     [](HWND h) {
         // From position 1, "ne" and the comma and blank after it are deleted, which joins "o" and
         // "two".
         ControlTest::Key(h, VK_RIGHT);
         ControlTest::Key(h, VK_DELETE, KC_CTRL);
     },
     "otwo",
     {0, 0},
     {}},
    {"the limit stops typing with an overflow notice",
     "",
     ES_AUTOSCROLL,
     3,
     [](HWND h) { ControlTest::Type(h, "abcd"); },
     "abc",
     {0, 0},
     {EN_OVERFLOW}},
    {"overtype replaces inside and appends at the end",
     "abc",
     ES_AUTOSCROLL,
     80,
     [](HWND h) {
         WinSendMsg(h, EM_SETINSERTMODE, FALSE, 0);
         ControlTest::Key(h, VK_RIGHT);
         // x and y replace b and c; z and w find nothing to replace and are appended.
         ControlTest::Type(h, "xyzw");
     },
     "axyzw",
     {0, 0},
     {EN_INSERTMODETOGGLE}},
    {"without scrolling, typing stops when the end reaches the last column",
     "",
     0,
     80,
     [](HWND h) { ControlTest::Type(h, "abcdefghijklm"); },
     "abcdefghi",
     {0, 0},
     {EN_NOROOM, EN_NOROOM, EN_NOROOM, EN_NOROOM}},
    {"read-only keeps the text but moves and selects",
     "abc",
     ES_AUTOSCROLL | ES_READONLY,
     80,
     [](HWND h) {
         // Selects the first character, but the keys that follow leave no selection, though the
         // text is unchanged.
         ControlTest::Key(h, VK_RIGHT, KC_SHIFT);
         ControlTest::Type(h, "z");
         ControlTest::Key(h, VK_DELETE);
     },
     "abc",
     {0, 0},
     {}},
    {"Backspace at the start answers nothing",
     "ab",
     ES_AUTOSCROLL,
     80,
     [](HWND h) { ControlTest::Key(h, VK_BACKSPACE); },
     "ab",
     {0, 0},
     {}},
    {"a keypad key under Shift moves",
     "ab",
     ES_AUTOSCROLL,
     80,
     [](HWND h) {
         // The message carries both a character and a key. The 6 must not be typed, and Shift must
         // not select: a selected "a" would be replaced by the hyphen.
         WinSendMsg(h, WM_CHAR, CharMsgMp1(KC_CHAR | KC_VIRTUALKEY | KC_SHIFT, 1, 0), CharMsgMp2('6', VK_RIGHT));
         ControlTest::Type(h, "-");
     },
     "a-b",
     {0, 0},
     {}},
    // Keys held while the field was busy come once with their repeat counts.
    {"a held letter types as often as it repeated, up to the limit",
     "",
     ES_AUTOSCROLL,
     5,
     [](HWND h) { WinSendMsg(h, WM_CHAR, CharMsgMp1(KC_CHAR, 7, 0), CharMsgMp2('x', 0)); },
     "xxxxx",
     {0, 0},
     {EN_OVERFLOW, EN_OVERFLOW}},
    {"held Left and Backspace move and delete as often; Home goes once",
     "abcdef",
     ES_AUTOSCROLL,
     80,
     [](HWND h) {
         ControlTest::Key(h, VK_END);
         // Two steps left go from 6 to 4, and three deletions then remove d, c and b, leaving
         // "aef".
         WinSendMsg(h, WM_CHAR, CharMsgMp1(KC_VIRTUALKEY, 2, 0), CharMsgMp2(0, VK_LEFT));
         WinSendMsg(h, WM_CHAR, CharMsgMp1(KC_VIRTUALKEY, 3, 0), CharMsgMp2(0, VK_BACKSPACE));
         WinSendMsg(h, WM_CHAR, CharMsgMp1(KC_VIRTUALKEY, 3, 0), CharMsgMp2(0, VK_HOME));
         ControlTest::Type(h, "-");
     },
     "-aef",
     {0, 0},
     {}},
    // The shortcuts modern fields have, by the key's place (the scan code), so they work
    // whatever the layout.
    {"Ctrl+A selects everything, cursor at the end",
     "one two",
     ES_AUTOSCROLL,
     80,
     [](HWND h) { Entry::CtrlKey(h, 'a', 0x1E); },
     "one two",
     {0, 7},
     {}},
    {"Ctrl+U deletes back to the start",
     "one two",
     ES_AUTOSCROLL,
     80,
     [](HWND h) {
         ControlTest::Key(h, VK_END);
         ControlTest::Key(h, VK_LEFT);
         Entry::CtrlKey(h, 'u', 0x16);
         ControlTest::Type(h, "<");
     },
     "<o",
     {0, 0},
     {}},
    {"Ctrl+W deletes the word before the cursor",
     "one two",
     ES_AUTOSCROLL,
     80,
     [](HWND h) {
         ControlTest::Key(h, VK_END);
         Entry::CtrlKey(h, 'w', 0x11);
     },
     "one ",
     {0, 0},
     {}},
    {"Ctrl+V pastes the clipboard's first line",
     "[]",
     ES_AUTOSCROLL,
     80,
     [](HWND h) {
         ControlTest::Key(h, VK_RIGHT);
         Entry::SetClipboard("mid\nnext");
         Entry::CtrlKey(h, 'v', 0x2F);
     },
     "[mid]",
     {0, 0},
     {}},
};

TEST_F(Entry, EditingSequences)
{
    for (const EditCase &c : kEdits) {
        HWND hwnd = Field(c.pszStart, c.flStyle, 12, c.usLimit);
        ASSERT_TRUE(hwnd) << c.pszName;
        WinSetFocus(hwnd);
        // Cleared after the focus is set, so that only the keys' own notices count.
        notices.clear();
        c.keys(hwnd);
        EXPECT_EQ(Text(hwnd), c.pszResult) << c.pszName;
        EXPECT_EQ(Sel(hwnd), c.sel) << c.pszName;
        std::vector<uint16_t> codes;
        for (uint16_t us : Codes())
            if (us != EN_CHANGE && us != EN_SETFOCUS && us != EN_KILLFOCUS && us != EN_SCROLL)
                codes.push_back(us);
        EXPECT_EQ(codes, c.codes) << c.pszName;
        WinDestroyWindow(hwnd);
        // A row may have switched to overtype, which would change how the next one types.
        WinSetSysValue(SV_INSERTMODE, 1);
    }
}

TEST_F(Entry, ScrollsSidewaysKeepingTheCursorColumn)
{
    HWND hwnd = Field("", ES_AUTOSCROLL, 6);  // brackets: four columns of text
    WinSetFocus(hwnd);
    Type(hwnd, "abcdef");
    // The cursor at 6 needs a column of its own, so the four columns hold d, e, f and the cursor,
    // and the first character shown is 3.
    EXPECT_EQ(WinSendMsg(hwnd, EM_QUERYFIRSTCHAR, 0, 0), 3);
    EXPECT_EQ(Rows(hwnd), std::vector<std::string>{"[def\xFA]"});
    Key(hwnd, VK_HOME);
    EXPECT_EQ(WinSendMsg(hwnd, EM_QUERYFIRSTCHAR, 0, 0), 0);
    EXPECT_EQ(Rows(hwnd), std::vector<std::string>{"[abcd]"});
    for (int i = 0; i < 4; ++i)
        Key(hwnd, VK_RIGHT);
    // The fourth step puts the cursor at 4, one past the visible columns 0 to 3, so the text moves
    // by one. The cursor is then at 4 - 1 plus one for the bracket.
    EXPECT_EQ(WinSendMsg(hwnd, EM_QUERYFIRSTCHAR, 0, 0), 1);
    CURSORINFO ci;
    ASSERT_EQ(WinQueryCursorInfo(&ci), hwnd);
    EXPECT_EQ(ci.x, 4);
}

TEST_F(Entry, PasteTakesOneSafeLineWithinTheLimit)
{
    HWND hwnd = Field("ab", ES_AUTOSCROLL, 20, 10);
    WinSetFocus(hwnd);
    Key(hwnd, VK_END);
    SetClipboard("x\ty\x1B"
                 "z\r\nsecond line");
    Key(hwnd, VK_INSERT, KC_SHIFT);
    // The tab and the escape character each become a blank, and the paste ends at the line break.
    EXPECT_EQ(Text(hwnd), "abx y z");

    notices.clear();
    // Seven of ten characters are used. A text that does not fit is refused whole, with one
    // notice, instead of being cut to three.
    SetClipboard("0123456789");  // longer than the room left
    WinSendMsg(hwnd, EM_PASTE, 0, 0);
    EXPECT_EQ(Text(hwnd), "abx y z");
    EXPECT_EQ(Codes(), std::vector<uint16_t>{EN_OVERFLOW});

    WinSendMsg(hwnd, EM_SETSEL, MPFROM2SHORT(0, 2), 0);
    WinSendMsg(hwnd, EM_CUT, 0, 0);
    EXPECT_EQ(Clipboard(), "ab");
    EXPECT_EQ(Text(hwnd), "x y z");
}

// Pasted keys type their first line; the line end, a tab and everything after the line
// end are dropped, and nothing goes on to the owner. A key typed afterwards is the
// user's again.
TEST_F(Entry, APasteTypesItsFirstLineAndNothingActs)
{
    HWND hwnd = Field("");
    WinSetFocus(hwnd);
    const auto Pasted = [hwnd](uint16_t fs, uint16_t usChar, uint16_t vk) {
        return WinSendMsg(hwnd, WM_CHAR, CharMsgMp1(fs, 1, 0) | kInpKeyPasted, CharMsgMp2(usChar, vk));
    };
    for (const char ch : std::string("ab"))
        Pasted(KC_CHAR, static_cast<uint8_t>(ch), 0);
    EXPECT_EQ(Pasted(KC_CHAR | KC_VIRTUALKEY, 0x09, VK_TAB), TRUE);
    Pasted(KC_CHAR, 'c', 0);
    EXPECT_EQ(Pasted(KC_CHAR | KC_VIRTUALKEY, 0x0D, VK_NEWLINE), TRUE);
    EXPECT_EQ(Pasted(KC_CHAR, 'z', 0), TRUE);
    EXPECT_EQ(Text(hwnd), "abc");
    ControlTest::Type(hwnd, "d");
    Pasted(KC_CHAR, 'e', 0);
    EXPECT_EQ(Text(hwnd), "abcde") << "a typed key ends the cut paste";

    // A second paste right after one that was cut types its own first line.
    EXPECT_EQ(Pasted(KC_CHAR | KC_VIRTUALKEY, 0x0D, VK_NEWLINE), TRUE);
    WinSendMsg(hwnd, WM_CHAR, CharMsgMp1(KC_CHAR, 1, 0) | kInpKeyPasted | kInpKeyPasteStart, CharMsgMp2('f', 0));
    Pasted(KC_CHAR, 'g', 0);
    EXPECT_EQ(Text(hwnd), "abcdefg") << "the next paste is not cut";
}

TEST_F(Entry, HiddenTextShowsMarksAndStaysOffTheClipboard)
{
    HWND hwnd = Field("pw", ES_UNREADABLE | ES_AUTOSCROLL, 6);
    EXPECT_EQ(Rows(hwnd), std::vector<std::string>{"[\x04\x04\xFA\xFA]"});
    // A known text on the clipboard makes it visible if a copy gets through.
    SetClipboard("before");
    WinSendMsg(hwnd, EM_SETSEL, MPFROM2SHORT(0, 2), 0);
    WinSendMsg(hwnd, EM_COPY, 0, 0);
    EXPECT_EQ(Clipboard(), "before");
    // The selection is still there after the copy. Cutting deletes it but leaves the clipboard
    // alone.
    WinSendMsg(hwnd, EM_CUT, 0, 0);
    EXPECT_EQ(Clipboard(), "before");
    EXPECT_EQ(Text(hwnd), "");
}

TEST_F(Entry, BadArgumentsGetTheirAnswers)
{
    HWND hwnd = Field("abcdef");
    // A start above the end is refused, while an end past the text is cut to its length, so 900
    // becomes 6.
    EXPECT_FALSE(WinSendMsg(hwnd, EM_SETSEL, MPFROM2SHORT(4, 2), 0));
    EXPECT_TRUE(WinSendMsg(hwnd, EM_SETSEL, MPFROM2SHORT(3, 900), 0));
    EXPECT_EQ(Sel(hwnd), (std::pair<int, int>{3, 6}));
    // The text has characters 0 to 5, so 6 is not a valid first character.
    EXPECT_FALSE(WinSendMsg(hwnd, EM_SETFIRSTCHAR, 6, 0));

    // Lowering the limit cuts the text already there, here to nothing.
    EXPECT_TRUE(WinSendMsg(hwnd, EM_SETTEXTLIMIT, 0, 0));
    EXPECT_EQ(Text(hwnd), "");
    notices.clear();
    WinSetFocus(hwnd);
    Type(hwnd, "a");
    EXPECT_EQ(Text(hwnd), "");
    EXPECT_EQ(Codes(), (std::vector<uint16_t>{EN_SETFOCUS, EN_OVERFLOW}));

    EXPECT_TRUE(WinSendMsg(hwnd, EM_SETTEXTLIMIT, 0xFFFF, 0));
    const std::string sLong(70000, 'q');
    WinSetWindowText(hwnd, sLong.c_str());
    // Of 70000 characters, 65535 are kept, the highest limit a 16-bit value can express.
    EXPECT_EQ(WinQueryWindowTextLength(hwnd), 0xFFFF);
    // Text set by the program is not reported as a change.
    EXPECT_FALSE(WinSendMsg(hwnd, EM_QUERYCHANGED, 0, 0));
}

TEST_F(Entry, InsertKeyChangesTheCursorShape)
{
    HWND hwnd = Field("abc");
    WinSetFocus(hwnd);
    CURSORINFO ci;
    WinQueryCursorInfo(&ci);
    // Saved now because the same structure is filled again after the key.
    const int16_t cyInsert = ci.cy;
    const int16_t cxInsert = ci.cx;
    Key(hwnd, VK_INSERT);
    EXPECT_EQ(WinQuerySysValue(SV_INSERTMODE), 0);
    ASSERT_EQ(WinQueryCursorInfo(&ci), hwnd);
    // The width is in the high byte and the height in the low one.
    const auto usHalf = static_cast<uint16_t>(WinQuerySysValue(SV_CURSORHALF));
    EXPECT_EQ(ci.cx, usHalf >> 8);
    EXPECT_EQ(ci.cy, usHalf & 0xFF);
    // Without this the test would also pass if both modes had the same shape.
    EXPECT_NE(std::make_pair(ci.cx, ci.cy), std::make_pair(cxInsert, cyInsert));
    EXPECT_GE(WinQuerySysValue(SV_CURSORLEVEL), 0);
}

TEST_F(Entry, MouseDragSelectsAndItsTimerEndsWithTheField)
{
    HWND hwnd = Field("abcdefghijkl", ES_AUTOSCROLL, 6);
    // Column 0 is the bracket, so columns 2 and 4 stand for positions 1 and 3.
    Play({Button(WM_BUTTON1DOWN, 2, 0), MoveTo(4, 0)});
    EXPECT_EQ(Sel(hwnd), (std::pair<int, int>{1, 3}));
    EXPECT_EQ(WinQueryFocus(), hwnd);
    // Column 10 is outside the field. With the pointer at rest there, only the timer can scroll
    // and extend the selection; how far depends on its ticks, so just the direction is checked.
    Play({MoveTo(10, 0), Wait(700)});
    EXPECT_GT(WinSendMsg(hwnd, EM_QUERYFIRSTCHAR, 0, 0), 0);
    EXPECT_EQ(Sel(hwnd).first, 1);
    EXPECT_GT(Sel(hwnd).second, 3);
    // Destroyed in the middle of the drag: later ticks find no window to go to.
    WinDestroyWindow(hwnd);
    Play({Wait(700), Button(WM_BUTTON1UP, 10, 0)});
    EXPECT_FALSE(WinIsWindow(hwnd));
}

}  // namespace
