// The multi-line entry field through its messages and on the screen: creation and
// painting, import and export in the three formats, editing, word wrap, search and
// replace, controls in the text, read-only mode and the clipboard.
#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include "controls/mle-fixture.h"
#include "kw-text/device/terminal/clipboard-host.h"

namespace {

// The 12 by 5 window loses one cell on each side to the border, so the text gets 10 columns and 3
// rows. The title sits in the top border from its second cell, without its tilde, and line
// characters fill the 5 cells left before the corner. Tab stops are 8 columns apart: "two" ends at
// column 3 and its tab carries the "x" to column 8.
TEST_F(MleTest, ShowsImportedLinesWithTitleAndBorder)
{
    HWND hwnd = MakeMle(MLS_BORDER, 12, 5, 4096, "~Notes");
    ASSERT_TRUE(hwnd);
    // The result counts input bytes, line feeds and the tab included: 4 for "one" and its end, 6
    // for "two", tab, "x" and its end, and 5 for "three".
    EXPECT_EQ(Import(hwnd, "one\ntwo\tx\nthree"), 15u);
    const std::vector<std::string> rows = Rows(hwnd);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], "\xDANotes\xC4\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(rows[1], "\xB3one       \xB3");
    EXPECT_EQ(rows[2], "\xB3two     x \xB3");
    EXPECT_EQ(rows[3], "\xB3three     \xB3");
    EXPECT_EQ(WinSendMsg(hwnd, MLM_QUERYLINECOUNT, 0, 0), 3);
}

}  // namespace

namespace {

MPARAM L(IPT ipt) { return MPFROMLONG(ipt); }

// A CR in the store is a soft break and an LF a hard line end. The translating formats decide
// which CRs may get in, while NOTRANS stores what it is given.
TEST_F(MleTest, ImportTurnsEachFormatsLineEndsIntoTheStore)
{
    struct Case {
        const char *pszName;
        uint16_t fsFormat;
        std::string sIn;
        std::string sStored;
        uint32_t cbConsumed;
    };
    // The consumed count is in input bytes, not stored characters: the first WINFMT case reads 10
    // bytes and stores 5. A count below the input's size tells the caller which bytes to offer
    // again, as "ab" and CR yields 2, because the CR's meaning depends on what follows.
    const Case kCases[] = {
        {"CF_TEXT: CR LF becomes LF", MLFIE_CFTEXT, "a\r\nb", "a\nb", 4},
        {"CF_TEXT: every CR goes", MLFIE_CFTEXT, "a\rb\r", "ab", 4},
        {"WINFMT: soft break dropped, CR LF kept as LF, lone CR dropped", MLFIE_WINFMT, "a\r\r\nb\r\nc\rd", "ab\ncd",
         10},
        {"WINFMT: a final CR waits for the next buffer", MLFIE_WINFMT, "ab\r", "ab", 2},
        {"WINFMT: so does a final CR CR", MLFIE_WINFMT, "ab\r\r", "ab", 2},
        {"NOTRANS: bytes as they are, NUL included", MLFIE_NOTRANS, std::string("a\r\nb\0c", 6),
         std::string("a\r\nb\0c", 6), 6},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.pszName);
        // A new window for each case means the import starts from an empty text, since Import
        // appends at the current end. Blocks of 4 make the 6-byte NOTRANS text span more than one
        // block.
        HWND hwnd = MakeMle(0, 20, 5, 4);
        EXPECT_EQ(Import(hwnd, c.sIn, c.fsFormat), c.cbConsumed);
        EXPECT_EQ(Export(hwnd), c.sStored);
        WinDestroyWindow(hwnd);
    }
}

TEST_F(MleTest, ExportWritesEachFormatAndRoundTrips)
{
    HWND hwnd = MakeMle(0, 20, 5, 4);
    // Imported untranslated, the CR stays in the store as a soft break. CF_TEXT then leaves it
    // out, WINFMT writes it as CR CR LF, and both write the LF as CR LF.
    Import(hwnd, "a\rb\nc\n");
    EXPECT_EQ(Export(hwnd, MLFIE_CFTEXT), "ab\r\nc\r\n");
    EXPECT_EQ(Export(hwnd, MLFIE_WINFMT), "a\r\r\nb\r\nc\r\n");
    EXPECT_EQ(Export(hwnd, MLFIE_NOTRANS), "a\rb\nc\n");
    // The length queries answer in the window's current format, and the Export just above left
    // that at NOTRANS. The six stored characters then measure 1 + 3 + 1 + 2 + 1 + 2 = 10 bytes.
    WinSendMsg(hwnd, MLM_FORMAT, MLFIE_WINFMT, 0);
    EXPECT_EQ(WinSendMsg(hwnd, MLM_QUERYFORMATTEXTLENGTH, 0, L(6)), 10);
    EXPECT_EQ(WinSendMsg(hwnd, MLM_QUERYFORMATLINELENGTH, 0, 0), 7);  // "a" CR CR LF "b" CR LF

    // Each format's export read back in the same format gives the same text again.
    HWND hwndSource = MakeMle(0, 20, 5, 4);
    Import(hwndSource, "x\ny\n\nz\tq");
    for (uint16_t fs : {MLFIE_CFTEXT, MLFIE_WINFMT, MLFIE_NOTRANS}) {
        SCOPED_TRACE(fs);
        HWND hwnd2 = MakeMle(0, 20, 5, 4);
        // The two exports are compared, not the stores, so the check holds for a format that
        // leaves soft breaks out too.
        const std::string sSaved = Export(hwndSource, fs);
        Import(hwnd2, sSaved, fs);
        EXPECT_EQ(Export(hwnd2, fs), sSaved);
        WinDestroyWindow(hwnd2);
    }
}

TEST_F(MleTest, ExportStopsAtTheLimitButCompletesAStartedLine)
{
    HWND hwnd = MakeMle(0, 20, 5);
    Import(hwnd, "ab\ncdef\ngh");
    std::string buf(64, '\0');
    WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, MPFROMP(buf.data()), L(64));
    WinSendMsg(hwnd, MLM_FORMAT, MLFIE_CFTEXT, 0);
    IPT ipt = 0;
    uint32_t cb = 5;
    // Five bytes reach just past "ab", CR LF and the "c" of the next line. As a line end has
    // already been written, the started line is finished: 4 + 6 = 10 bytes. The offset moves in
    // stored characters, where each line end counts once, so it lands on 8, the "g".
    EXPECT_EQ(WinSendMsg(hwnd, MLM_EXPORT, MPFROMP(&ipt), MPFROMP(&cb)), 10);
    EXPECT_EQ(buf.substr(0, 10), "ab\r\ncdef\r\n");
    EXPECT_EQ(ipt, 8u);
    EXPECT_EQ(cb, 5u);

    // Before any line end the limit is where it stops.
    ipt = 3;
    // From offset 3 the two bytes are "cd", with no line end among them, so the export may stop
    // inside the line, at 5.
    cb = 2;
    EXPECT_EQ(WinSendMsg(hwnd, MLM_EXPORT, MPFROMP(&ipt), MPFROMP(&cb)), 2);
    EXPECT_EQ(ipt, 5u);

    // A buffer of three bytes takes nothing.
    WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, MPFROMP(buf.data()), L(3));
    ipt = 0;
    cb = 3;
    EXPECT_EQ(WinSendMsg(hwnd, MLM_EXPORT, MPFROMP(&ipt), MPFROMP(&cb)), 0);
    EXPECT_EQ(ipt, 0u);
}

TEST_F(MleTest, LineCountsAndLimits)
{
    HWND hwnd = MakeMle(0, 20, 5);
    EXPECT_EQ(WinSendMsg(hwnd, MLM_QUERYLINECOUNT, 0, 0), 1);
    Import(hwnd, "a\r\nb");
    EXPECT_EQ(WinSendMsg(hwnd, MLM_QUERYLINECOUNT, 0, 0), 3);
    EXPECT_EQ(WinSendMsg(hwnd, MLM_LINEFROMCHAR, L(3), 0), 2);
    EXPECT_EQ(WinSendMsg(hwnd, MLM_CHARFROMLINE, L(2), 0), 3);
    EXPECT_EQ(WinSendMsg(hwnd, MLM_QUERYLINELENGTH, L(0), 0), 2);
    EXPECT_EQ(WinSendMsg(hwnd, MLM_SETTABSTOP, 40, 0), 32);

    EXPECT_EQ(WinSendMsg(hwnd, MLM_SETTEXTLIMIT, L(2), 0), 2);  // below the length: refused
    // Four characters are stored, so a limit of 6 leaves room for two. An import of three is
    // refused as a whole rather than cut to fit: it consumes 0 bytes, reports the overflow and
    // leaves the text alone.
    EXPECT_EQ(WinSendMsg(hwnd, MLM_SETTEXTLIMIT, L(6), 0), 0);
    notices.clear();
    EXPECT_EQ(Import(hwnd, "xyz"), 0u);
    EXPECT_EQ(Codes(), std::vector<uint16_t>{MLN_OVERFLOW});
    EXPECT_EQ(Export(hwnd), "a\r\nb");
}

TEST_F(MleTest, TypingAndDeletingAcrossBlocks)
{
    HWND hwnd = MakeMle(0, 30, 5, 4);
    WinSetFocus(hwnd);
    Type(hwnd, "hello world");
    Key(hwnd, VK_HOME);
    Type(hwnd, "> ");
    EXPECT_EQ(Rows(hwnd)[0].substr(0, 13), "> hello world");  // typed at the top line's start: still shown
    Key(hwnd, VK_END);
    // Enter arrives as CR but is stored as LF, a hard line end; a stored CR would be a soft break.
    Char(hwnd, '\r');  // Enter
    Type(hwnd, "bye");
    EXPECT_EQ(Export(hwnd), "> hello world\nbye");
    EXPECT_EQ(WinSendMsg(hwnd, MLM_QUERYCHANGED, 0, 0), TRUE);

    // A selection over several blocks goes with one Delete.
    WinSendMsg(hwnd, MLM_SETSEL, L(4), L(15));
    notices.clear();
    Key(hwnd, VK_DELETE);
    EXPECT_EQ(Export(hwnd), "> heye");
    EXPECT_EQ(Query(hwnd, MLFQS_CURSORSEL), 4u);
    EXPECT_EQ(Codes(), std::vector<uint16_t>{MLN_CHANGE});

    // Backspace and Ctrl+Backspace.
    Key(hwnd, VK_END);
    Key(hwnd, VK_BACKSPACE);
    EXPECT_EQ(Export(hwnd), "> hey");
    // With Ctrl the whole word before the cursor goes, but not the blank in front of it.
    Key(hwnd, VK_BACKSPACE, KC_CTRL);
    EXPECT_EQ(Export(hwnd), "> ");
}

TEST_F(MleTest, OvertypeKeepsTheLineEnd)
{
    HWND hwnd = MakeMle(0, 20, 5, 4);
    Import(hwnd, "ab\ncd");
    // Insert mode is a system value, not the window's own, so it has to be set back below or later
    // tests would type in overtype mode.
    WinSetSysValue(SV_INSERTMODE, 0);
    // Offset 2 is the LF itself. Overtyping it would join the two lines, so "XY" is inserted in
    // front of it, while the "Z" typed at offset 0 does replace the "a".
    WinSendMsg(hwnd, MLM_SETSEL, L(2), L(2));
    Type(hwnd, "XY");
    WinSendMsg(hwnd, MLM_SETSEL, L(0), L(0));
    Char(hwnd, 'Z');
    WinSetSysValue(SV_INSERTMODE, 1);
    EXPECT_EQ(Export(hwnd), "ZbXY\ncd");
}

TEST_F(MleTest, VirtualSpaceIsFilledBeforeTyping)
{
    HWND hwnd = MakeMle(0, 20, 6);
    Import(hwnd, "ab");
    // The click lands two rows below the only line, at column 4. Typing there first adds two line
    // ends and four blanks, so that the "x" appears where the cursor was. The later click at
    // column 5 of "ab" needs three blanks and no line end.
    WinSendMsg(hwnd, WM_BUTTON1DOWN, Pt(4, 2), 0);
    WinSendMsg(hwnd, WM_BUTTON1UP, Pt(4, 2), 0);
    Char(hwnd, 'x');
    EXPECT_EQ(Export(hwnd), "ab\n\n    x");
    WinSendMsg(hwnd, WM_BUTTON1DOWN, Pt(5, 0), 0);
    WinSendMsg(hwnd, WM_BUTTON1UP, Pt(5, 0), 0);
    Char(hwnd, 'y');
    EXPECT_EQ(Export(hwnd), "ab   y\n\n    x");
}

// A new size keeps a cursor in view, and leaves alone a text scrolled away from its
// cursor (by the wheel or the bars): widening the window does not jump back to it.
TEST_F(MleTest, ANewSizeKeepsTheCursorInViewOrTheScrolledTopLine)
{
    HWND hwnd = MakeMle(0, 8, 4);
    std::string sz;
    for (int i = 0; i < 30; ++i)
        sz += "l" + std::to_string(i) + "\n";
    Import(hwnd, sz);
    // The cursor is put at the start before the view moves to "l10", which leaves it out of sight
    // for the first resize.
    WinSendMsg(hwnd, MLM_SETSEL, L(0), L(0));
    WinSendMsg(hwnd, MLM_SETFIRSTCHAR, L(static_cast<IPT>(sz.find("l10"))), 0);
    ASSERT_EQ(Rows(hwnd)[0].substr(0, 3), "l10");

    WinSetWindowPos(hwnd, nullptr, 0, 0, 10, 6, SWP_SIZE);
    EXPECT_EQ(Rows(hwnd)[0].substr(0, 3), "l10") << "the cursor was out of view: the top line stays";

    // The cursor on the view's last row: a smaller window scrolls to keep it.
    const auto iptL15 = static_cast<IPT>(sz.find("l15"));
    WinSendMsg(hwnd, MLM_SETSEL, L(iptL15), L(iptL15));
    WinSetWindowPos(hwnd, nullptr, 0, 0, 10, 3, SWP_SIZE);
    EXPECT_EQ(Rows(hwnd)[2].substr(0, 3), "l15");
}

TEST_F(MleTest, WordWrapReflowsOnResizeAndOnEdits)
{
    HWND hwnd = MakeMle(MLS_WORDWRAP, 10, 4, 4);
    Import(hwnd, "aaa bbb ccc ddd", MLFIE_CFTEXT);
    // "ccc" would end at column 11 of 10, so the row breaks before it. The blank stays at the end
    // of the first row with the soft break after it, which the untranslated export shows as a CR.
    EXPECT_EQ(Rows(hwnd)[0], "aaa bbb   ");
    EXPECT_EQ(Rows(hwnd)[1], "ccc ddd   ");
    EXPECT_EQ(Export(hwnd), "aaa bbb \rccc ddd");

    WinSetWindowPos(hwnd, nullptr, 0, 0, 6, 4, SWP_SIZE);
    EXPECT_EQ(Export(hwnd), "aaa \rbbb \rccc \rddd");
    // Rows made by soft breaks count as lines.
    EXPECT_EQ(WinSendMsg(hwnd, MLM_QUERYLINECOUNT, 0, 0), 4);

    // Backspace at the start of a wrapped row takes the soft break and the blank before it.
    WinSendMsg(hwnd, MLM_SETSEL, L(5), L(5));
    Key(hwnd, VK_BACKSPACE);
    EXPECT_EQ(Export(hwnd, MLFIE_CFTEXT), "aaabbb ccc ddd");
    EXPECT_EQ(Export(hwnd), "aaabbb \rccc \rddd");

    // Typing re-wraps the line; soft breaks never leave in CF_TEXT.
    WinSendMsg(hwnd, MLM_SETSEL, L(0), L(0));
    // "x-aaabbb" needs 8 columns of 6, and a hyphen is a place to break, so the soft break goes in
    // after it without a blank.
    Type(hwnd, "x-");
    EXPECT_EQ(Export(hwnd), "x-\raaabbb \rccc \rddd");
    EXPECT_EQ(Export(hwnd, MLFIE_CFTEXT), "x-aaabbb ccc ddd");

    // Unwrapping removes every soft break.
    WinSendMsg(hwnd, MLM_SETWRAP, FALSE, 0);
    EXPECT_EQ(Export(hwnd), "x-aaabbb ccc ddd");
}

// A text loaded aside leaves the shown one as it is, edits and undo included, until it
// is taken: then it replaces it whole, wrapped, with the cursor at its start and no
// history. A load that ran into the limit, or one dropped, changes nothing.
TEST_F(MleTest, ATextLoadedAsideReplacesTheShownOneOnlyWhenTaken)
{
    HWND hwnd = MakeMle(MLS_WORDWRAP, 10, 4, 4);
    Import(hwnd, "old text", MLFIE_CFTEXT);
    WinSendMsg(hwnd, MLM_SETSEL, L(4), L(4));
    Type(hwnd, "X");
    // Hands the text over in pieces no larger than the room offered and returns 0 once it has run
    // out. The reader refers to this call's own "off" and "sz", so it must not be called after
    // WinMleLoadAside returns.
    const auto loadAside = [&](std::string sz) {
        size_t off = 0;
        return WinMleLoadAside(
            hwnd,
            [&](std::span<char> room) {
                const size_t n = std::min(room.size(), sz.size() - off);
                std::memcpy(room.data(), sz.data() + off, n);
                off += n;
                return n;
            },
            sz.size());
    };

    EXPECT_TRUE(loadAside("aaa bbb ccc ddd"));
    EXPECT_EQ(Export(hwnd), "old Xtext");
    EXPECT_EQ(Rows(hwnd)[0], "old Xtext ");
    EXPECT_EQ(Query(hwnd, MLFQS_CURSORSEL), 5u);
    // FALSE drops the text set aside. The result says whether the shown text was replaced, so
    // dropping returns FALSE as well.
    EXPECT_FALSE(WinMleTakeAside(hwnd, FALSE));
    EXPECT_FALSE(WinMleTakeAside(hwnd, TRUE)) << "nothing is left aside once dropped";
    EXPECT_EQ(Export(hwnd), "old Xtext");

    // The shown text, 9 characters, fits the limit of 12, but the 21 to be loaded do not.
    WinSendMsg(hwnd, MLM_SETTEXTLIMIT, L(12), 0);
    EXPECT_FALSE(loadAside("a text past the limit")) << "the limit stops it";
    EXPECT_FALSE(WinMleTakeAside(hwnd, FALSE));
    EXPECT_EQ(Export(hwnd), "old Xtext");
    ASSERT_TRUE(WinSendMsg(hwnd, MLM_UNDO, 0, 0)) << "the history is the shown text's still";
    EXPECT_EQ(Export(hwnd), "old text");

    // The 15 characters loaded next would also run into the limit of 12, so it is raised first.
    WinSendMsg(hwnd, MLM_SETTEXTLIMIT, L(100), 0);
    EXPECT_TRUE(loadAside("aaa bbb ccc ddd"));
    EXPECT_TRUE(WinMleTakeAside(hwnd, TRUE));
    EXPECT_EQ(Export(hwnd), "aaa bbb \rccc ddd");
    EXPECT_EQ(Rows(hwnd)[1], "ccc ddd   ");
    EXPECT_EQ(Query(hwnd, MLFQS_CURSORSEL), 0u);
    EXPECT_FALSE(WinSendMsg(hwnd, MLM_UNDO, 0, 0)) << "no step leads back to the old text";
    EXPECT_EQ(Export(hwnd), "aaa bbb \rccc ddd");
}

TEST_F(MleTest, ControlCharactersTakeOneCell)
{
    // The length is given because the NUL would otherwise end the literal after "d".
    const std::string sText("a\tb\nc\rd\0e", 9);
    HWND hwndPlain = MakeMle(0, 12, 3);
    Import(hwndPlain, sText);
    EXPECT_EQ(Rows(hwndPlain)[0], "a       b   ");
    EXPECT_EQ(Rows(hwndPlain)[1], "c           ");
    EXPECT_EQ(Rows(hwndPlain)[2], "d e         ");
    // Rows gives a blank for this cell, so the cell itself is read to show that it holds the NUL.
    EXPECT_EQ(WinQueryWindowPS(hwndPlain)->At(1, 2) & 0xFF, 0);

    HWND hwndShow = MakeMle(MLS_SHOWCONTROLS, 12, 3);
    Import(hwndShow, sText);
    // The literal is split because "b" is a hex digit and would be read as part of the escape
    // before it. The tab shows as an arrow and six dots up to column 8, the LF as one sign after
    // the "b". On the next row the soft break fills the rest with dots.
    EXPECT_EQ(Rows(hwndShow)[0], "a\x1A\xFA\xFA\xFA\xFA\xFA\xFA"
                                 "b\x0D  ");
    EXPECT_EQ(Rows(hwndShow)[1], "c\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA");
    EXPECT_EQ(Rows(hwndShow)[2], "d e         ");
}

TEST_F(MleTest, AMegabyteLineWithoutALineEnd)
{
    HWND hwnd = MakeMle(0, 10, 3);
    std::string s(1 << 20, 'x');
    s.back() = 'y';
    ASSERT_EQ(Import(hwnd, s), s.size());
    EXPECT_EQ(WinSendMsg(hwnd, MLM_QUERYLINECOUNT, 0, 0), 1);
    WinSetFocus(hwnd);
    Key(hwnd, VK_END, KC_CTRL);
    EXPECT_EQ(Query(hwnd, MLFQS_CURSORSEL), s.size());
    // The view scrolls sideways just far enough to leave the cursor a cell of its own after the
    // last character, so nine characters show in ten columns. Each further character typed moves
    // the view by one.
    EXPECT_EQ(Rows(hwnd)[0], "xxxxxxxxy ");
    Char(hwnd, 'z');
    EXPECT_EQ(Rows(hwnd)[0], "xxxxxxxyz ");
    EXPECT_EQ(WinSendMsg(hwnd, MLM_QUERYLINELENGTH, L(0), 0), static_cast<MRESULT>(s.size() + 1));
    Key(hwnd, VK_HOME);
    EXPECT_EQ(Rows(hwnd)[0], "xxxxxxxxxx");
}

TEST_F(MleTest, SearchAndReplace)
{
    struct Case {
        const char *pszName;
        uint16_t fs;
        const char *pszFind;
        const char *pszReplace;  // null: find only
        IPT iptStart, iptStop;
        MRESULT cMatches;
        IPT iptLast;
        std::string sAfter;
    };
    // "at" is at offsets 5, 9 and 20, and "the" at 0 and 15. With blocks of 4, "e c" at 2 to 4
    // crosses from the first block into the second.
    const std::string sText = "the cat sat on the mat";
    const IPT kEndPos = 0xFFFFFFFF;
    // The last match's offset is in the text after replacing: with "ound" for "at", the two
    // earlier matches each add 2 characters, so 20 becomes 24. Without a replacement,
    // MLFSEARCH_CHANGEALL counts the matches and changes nothing.
    const Case kCases[] = {
        {"across a block boundary", 0, "e c", nullptr, 0, kEndPos, 1, 2, sText},
        {"upper case matches without case sensitivity", 0, "AT", nullptr, 0, kEndPos, 1, 5, sText},
        {"not with it", MLFSEARCH_CASESENSITIVE, "AT", nullptr, 0, kEndPos, 0, 0, sText},
        {"the last of all matches", MLFSEARCH_CHANGEALL, "at", nullptr, 0, kEndPos, 3, 20, sText},
        {"replace all, longer", MLFSEARCH_CHANGEALL, "at", "ound", 0, kEndPos, 3, 24, "the cound sound on the mound"},
        {"replace all, shorter", MLFSEARCH_CHANGEALL, "the ", "", 0, kEndPos, 2, 11, "cat sat on mat"},
        {"replace the first only", 0, "at", "og", 6, kEndPos, 1, 9, "the cat sog on the mat"},
        {"start after stop wraps around the end", 0, "cat", nullptr, 10, 8, 1, 4, sText},
        {"start after stop, found before the end", 0, "the", nullptr, 10, 8, 1, 15, sText},
        {"nothing between equal start and stop", 0, "the", nullptr, 4, 4, 0, 0, sText},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.pszName);
        HWND hwnd = MakeMle(0, 30, 3, 4);
        Import(hwnd, sText);
        MLE_SEARCHDATA sd;
        sd.pchFind = c.pszFind;
        sd.pchReplace = c.pszReplace;
        sd.cchFind = static_cast<uint16_t>(std::strlen(c.pszFind));
        sd.cchReplace = c.pszReplace ? static_cast<uint16_t>(std::strlen(c.pszReplace)) : 0;
        sd.iptStart = c.iptStart;
        sd.iptStop = c.iptStop;
        EXPECT_EQ(WinSendMsg(hwnd, MLM_SEARCH, c.fs | MLFSEARCH_SELECTMATCH, MPFROMP(&sd)), c.cMatches);
        EXPECT_EQ(Export(hwnd), c.sAfter);
        if (c.cMatches) {
            // The search data is read and written: the start offset comes back as the match's
            // place. The found length is that of the text searched for even after a replacement,
            // while the selection covers the new text.
            EXPECT_EQ(sd.iptStart, c.iptLast);
            EXPECT_EQ(sd.cchFound, std::strlen(c.pszFind));
            const size_t cchSel = c.pszReplace ? std::strlen(c.pszReplace) : std::strlen(c.pszFind);
            EXPECT_EQ(Query(hwnd, MLFQS_MINSEL), c.iptLast);
            EXPECT_EQ(Query(hwnd, MLFQS_MAXSEL), c.iptLast + cchSel);
        } else {
            EXPECT_EQ(sd.cchFound, 0);
        }
        WinDestroyWindow(hwnd);
    }
}

TEST_F(MleTest, ReadOnlyRefusesChanges)
{
    HWND hwnd = MakeMle(MLS_READONLY, 20, 3);
    // Read-only holds back the user's edits and the clipboard messages, not an import, which still
    // fills the window and leaves the changed flag off.
    Import(hwnd, "keep me");
    WinSendMsg(hwnd, MLM_SETSEL, L(0), L(4));
    Type(hwnd, "x");
    Key(hwnd, VK_DELETE);
    Key(hwnd, VK_BACKSPACE);
    EXPECT_EQ(WinSendMsg(hwnd, MLM_CUT, 0, 0), FALSE);
    EXPECT_EQ(WinSendMsg(hwnd, MLM_PASTE, 0, 0), FALSE);
    EXPECT_EQ(WinSendMsg(hwnd, MLM_CLEAR, 0, 0), FALSE);
    EXPECT_EQ(Export(hwnd), "keep me");
    EXPECT_EQ(WinSendMsg(hwnd, MLM_QUERYCHANGED, 0, 0), FALSE);
}

TEST_F(MleTest, MouseSelectsByCharactersAndByWords)
{
    HWND hwnd = MakeMle(0, 20, 3);
    Import(hwnd, "alpha beta gamma");
    WinSendMsg(hwnd, WM_BUTTON1DOWN, Pt(2, 0), 0);
    WinSendMsg(hwnd, WM_MOUSEMOVE, Pt(8, 0), 0);
    WinSendMsg(hwnd, WM_BUTTON1UP, Pt(8, 0), 0);
    EXPECT_EQ(Query(hwnd, MLFQS_MINSEL), 2u);
    EXPECT_EQ(Query(hwnd, MLFQS_MAXSEL), 8u);
    EXPECT_EQ(WinQueryCapture(), nullptr);

    // The double click selects "beta", 6 to 10, and starts a drag by itself. Moving to column 12
    // then takes in all of "gamma", up to 16.
    WinSendMsg(hwnd, WM_BUTTON1DBLCLK, Pt(7, 0), 0);
    EXPECT_EQ(Query(hwnd, MLFQS_MINSEL), 6u);
    EXPECT_EQ(Query(hwnd, MLFQS_MAXSEL), 10u);
    WinSendMsg(hwnd, WM_MOUSEMOVE, Pt(12, 0), 0);  // into "gamma": whole words
    WinSendMsg(hwnd, WM_BUTTON1UP, Pt(12, 0), 0);
    EXPECT_EQ(Query(hwnd, MLFQS_MINSEL), 6u);
    EXPECT_EQ(Query(hwnd, MLFQS_MAXSEL), 16u);
}

// A host clipboard that keeps what it is given.
class KeepingHost final : public HostClipboard {
public:
    std::vector<std::string> aszSet;
    bool IsAvailable() override { return true; }
    void Empty() override {}
    bool SetText(std::string_view sz) override
    {
        // The view may point to text that does not outlive the call, so a copy is kept.
        aszSet.emplace_back(sz);
        return true;
    }
    // Offers no text, so the paste in the test has to come from the program's own clipboard.
    std::optional<std::string> QueryText() override { return std::nullopt; }
};

TEST_F(MleTest, CopyReachesTheHostClipboardAndPasteInsertsIt)
{
    KeepingHost host;
    ClipSetHost(&host);
    WinSetSystemOptions(WSO_HOSTCLIPBOARD, WSO_HOSTCLIPBOARD);
    HWND hwnd = MakeMle(0, 20, 3, 4);
    Import(hwnd, "one\ntwo three");
    WinSendMsg(hwnd, MLM_SETSEL, L(2), L(7));
    EXPECT_EQ(WinSendMsg(hwnd, MLM_COPY, 0, 0), 5);
    EXPECT_EQ(host.aszSet, std::vector<std::string>{"e\ntwo"});
    // The text has 13 characters, so offset 16 is brought back to its end and the paste goes
    // there, making 18.
    WinSendMsg(hwnd, MLM_SETSEL, L(16), L(16));
    EXPECT_EQ(WinSendMsg(hwnd, MLM_PASTE, 0, 0), 5);
    EXPECT_EQ(Export(hwnd), "one\ntwo threee\ntwo");

    // A selection of 64 KB is refused and a cut then keeps the text.
    Import(hwnd, std::string(0x10000, 'z'));
    WinSendMsg(hwnd, MLM_SETSEL, L(0), L(0x10000));
    notices.clear();
    WinSendMsg(hwnd, MLM_CUT, 0, 0);
    EXPECT_EQ(Codes(), std::vector<uint16_t>{MLN_CLPBDFAIL});
    EXPECT_EQ(WinSendMsg(hwnd, MLM_QUERYTEXTLENGTH, 0, 0), 18 + 0x10000);

    // A NUL byte would end the clipboard's text: the copy is refused, nothing is cut.
    Import(hwnd, std::string("nul\0here", 8));
    // Selects just the eight bytes imported last, behind the 18 characters and the 64 KB. The copy
    // and the cut each report their own failure.
    WinSendMsg(hwnd, MLM_SETSEL, L(18 + 0x10000), L(18 + 0x10000 + 8));
    notices.clear();
    EXPECT_EQ(WinSendMsg(hwnd, MLM_COPY, 0, 0), 0);
    WinSendMsg(hwnd, MLM_CUT, 0, 0);
    EXPECT_EQ(Codes(), (std::vector<uint16_t>{MLN_CLPBDFAIL, MLN_CLPBDFAIL}));
    EXPECT_EQ(WinSendMsg(hwnd, MLM_QUERYTEXTLENGTH, 0, 0), 18 + 0x10000 + 8);

    // The host is a local object, so it must be unset before the test ends. The checks above are
    // EXPECTs, which carry on after a failure, so this point is reached and the clipboard is left
    // empty for later tests.
    WinSetSystemOptions(0, WSO_HOSTCLIPBOARD);
    WinOpenClipbrd();
    WinEmptyClipbrd();
    WinCloseClipbrd();
    ClipSetHost(nullptr);
}

// A long line scrolled far to the right shows the columns at the scroll position,
// whether tabs come before them, after them or not at all.
TEST_F(MleTest, ALongLineScrolledRightShowsItsColumns)
{
    std::string szDigits;
    for (int i = 0; i < 500; ++i)
        szDigits += "0123456789";
    HWND hwnd = MakeMle(0, 10, 3);
    Import(hwnd, szDigits + "\n" + "ab\t" + szDigits + "\n" + szDigits + "\tend");
    // Scrolling sideways applies to all rows alike. In the second line the tab ends at column 8,
    // so column 1003 shows digit number 995, a "5", where the other lines show a "3".
    WinSendMsg(hwnd, MLM_SETFIRSTCHAR, L(1003), 0);  // column 1003 of the first line
    const std::vector<std::string> rows = Rows(hwnd);
    EXPECT_EQ(rows[0], "3456789012");
    EXPECT_EQ(rows[1], "5678901234") << "the tab takes the columns up to 8";
    EXPECT_EQ(rows[2], "3456789012");
    // The first two lines take 5001 and 5004 characters with their ends. From column 4998 of the
    // third, two digits show and then the tab's 8 blanks up to column 5008.
    WinSendMsg(hwnd, MLM_SETFIRSTCHAR, L(5001 + 5004 + 4998), 0);  // the last line at the top
    EXPECT_EQ(Rows(hwnd)[0], "89        ") << "a tab after the long run";
    WinSendMsg(hwnd, MLM_SETFIRSTCHAR, L(5001 + 5004 + 5000), 0);
    EXPECT_EQ(Rows(hwnd)[0], "        en");
    // Typing at the end of the first line keeps the cursor's column.
    WinSendMsg(hwnd, MLM_SETSEL, L(5000), L(5000));
    Type(hwnd, "!");
    EXPECT_EQ(WinSendMsg(hwnd, MLM_QUERYSEL, MLFQS_CURSORSEL, 0), MRESULT(5001));
    EXPECT_NE(Rows(hwnd)[0].find('!'), std::string::npos) << Rows(hwnd)[0];
}

TEST_F(MleTest, PagingKeysMoveViewAndCursor)
{
    std::string s;
    for (int i = 0; i < 20; ++i)
        s += "l" + std::to_string(i) + (i < 19 ? "\n" : "");
    HWND hwnd = MakeMle(0, 10, 5);
    Import(hwnd, s);
    // Turns the offset of the first character shown into its line number, so that the view and the
    // cursor can be compared in lines.
    auto top = [&] {
        return WinSendMsg(hwnd, MLM_LINEFROMCHAR, L(static_cast<IPT>(WinSendMsg(hwnd, MLM_QUERYFIRSTCHAR, TRUE, 0))),
                          0);
    };
    auto line = [&] { return WinSendMsg(hwnd, MLM_LINEFROMCHAR, L(0xFFFFFFFF), 0); };
    notices.clear();
    Key(hwnd, VK_PAGEDOWN);
    EXPECT_EQ(top(), 5);
    EXPECT_EQ(line(), 5);
    EXPECT_EQ(Rows(hwnd)[0], "l5        ");
    EXPECT_EQ(std::count(notices.begin(), notices.end(), Notice{7, MLN_VSCROLL}), 1);
    // With Ctrl the view stays and the cursor goes to its last row, 5 + 4 = 9.
    Key(hwnd, VK_PAGEDOWN, KC_CTRL);
    EXPECT_EQ(line(), 9);
    Key(hwnd, VK_PAGEUP);  // three rows: the visible ones less two
    EXPECT_EQ(top(), 2);
    EXPECT_EQ(line(), 6);
    const auto iptLine2 = static_cast<IPT>(WinSendMsg(hwnd, MLM_CHARFROMLINE, L(2), 0));
    WinSendMsg(hwnd, MLM_SETSEL, L(iptLine2), L(iptLine2));
    Key(hwnd, VK_UP);  // on the top row: the view scrolls with it
    EXPECT_EQ(top(), 1);
    EXPECT_EQ(line(), 1);
    Key(hwnd, VK_END, KC_CTRL);
    // The last line, 19, sits on the bottom one of five rows, so the top is 15. Eight single
    // scrolls from there lead to 7.
    EXPECT_EQ(top(), 15);
    EXPECT_EQ(Rows(hwnd)[4], "l19       ");

    // Ctrl+Up scrolls on past the cursor's row; the cursor stays on its text, and
    // typing brings it back into view.
    for (int i = 0; i < 8; ++i)
        Key(hwnd, VK_UP, KC_CTRL);
    EXPECT_EQ(top(), 7);
    EXPECT_EQ(line(), 19);
    Type(hwnd, "!");
    EXPECT_EQ(top(), 15);
    EXPECT_EQ(Rows(hwnd)[4], "l19!      ");

    // Browsing: the keys move the view, the cursor stays on its text.
    HWND hwndBrowse = MakeMle(MLS_BROWSE | MLS_READONLY, 10, 5);
    Import(hwndBrowse, s);
    Key(hwndBrowse, VK_DOWN);
    Key(hwndBrowse, VK_PAGEDOWN);
    EXPECT_EQ(WinSendMsg(hwndBrowse, MLM_QUERYFIRSTCHAR, TRUE, 0), WinSendMsg(hwndBrowse, MLM_CHARFROMLINE, L(6), 0));
    EXPECT_EQ(Query(hwndBrowse, MLFQS_CURSORSEL), 0u);
}

}  // namespace
