// The static control: what each frame kind paints with its text, word breaks, the
// mnemonic and its colour, passing the focus on to the next control, the stored
// handle and the colour set.
#include "kw-text/controls/static.h"
#include "tests/core/ps-rows.h"
#include "tests/core/wm-fixture.h"

namespace {

class Static : public WmTest {
protected:
    void SetUp() override
    {
        WinProvideStaticClass();
        WmTest::SetUp();
    }

    // A null parent stands for the desktop. The window goes on top of its siblings, so a label has
    // to be made before the controls that should come after it.
    HWND Stat(HWND hwndParent, const char *pszText, uint32_t flStyle, int16_t cx, int16_t cy, void *pCtlData = nullptr,
              uint16_t id = 1)
    {
        return WinCreateWindow(hwndParent ? hwndParent : hwndDesktop, "#STAT", pszText, WS_VISIBLE | flStyle, 0, 0, cx,
                               cy, nullptr, HWND_TOP, id, pCtlData);
    }

    static std::vector<std::string> Rows(HWND hwnd) { return PsRows(hwnd); }
};

// Each string in rows is one painted row, exactly cx characters long with its trailing blanks,
// because the test compares whole rows.
struct PaintCase {
    const char *pszName;
    const char *pszText;
    uint32_t flStyle;
    int16_t cx, cy;
    std::vector<std::string> rows;
};

// Some literals are split because a hex escape takes in every hex digit after it: \xB3ab would be
// read as one escape, not as an edge and the text ab. In the word break cases "one two" needs
// seven columns and has six, so each word takes a row of its own.
const PaintCase kPaints[] = {
    {"plain text", "Hello", SS_TEXT, 8, 1, {"Hello   "}},
    {"kinds 2 to 4 draw as text", "Hi", 3, 4, 1, {"Hi  "}},
    {"group box title on its top border",
     "Grp",
     SS_GROUPBOX,
     8,
     3,
     {"\xDA"
      "Grp\xC4\xC4\xC4\xBF",
      "\xB3      \xB3", "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xD9"}},
    {"group box without a title", nullptr, SS_GROUPBOX, 4, 2, {"\xDA\xC4\xC4\xBF", "\xC0\xC4\xC4\xD9"}},
    {"text inside a frame",
     "ab",
     SS_FRAME,
     6,
     3,
     {"\xDA\xC4\xC4\xC4\xC4\xBF",
      "\xB3"
      "ab  \xB3",
      "\xC0\xC4\xC4\xC4\xC4\xD9"}},
    {"text inside a double frame", "", SS_DOUBLEFRAME, 4, 3, {"\xC9\xCD\xCD\xBB", "\xBA  \xBA", "\xC8\xCD\xCD\xBC"}},
    {"a line with its text from the second column", "x", SS_HORZLINE, 6, 1, {"\xC4x\xC4\xC4\xC4\xC4"}},
    {"word breaks continue on the next rows", "one two three", DT_WORDBREAK, 6, 3, {"one   ", "two   ", "three "}},
    {"what does not fit is not drawn", "one two three", DT_WORDBREAK, 6, 2, {"one   ", "two   "}},
    {"the mnemonic's tilde takes no column", "~Name", DT_MNEMONIC, 6, 1, {"Name  "}},
    {"centred", "ab", DT_CENTER, 6, 1, {"  ab  "}},
};

TEST_F(Static, EachKindPaintsItsFrameAndText)
{
    for (const PaintCase &c : kPaints) {
        HWND hwnd = Stat(nullptr, c.pszText, c.flStyle, c.cx, c.cy);
        ASSERT_TRUE(hwnd) << c.pszName;
        EXPECT_EQ(Rows(hwnd), c.rows) << c.pszName;
        // Every case uses the same place and id, so its window goes before the next one is made.
        WinDestroyWindow(hwnd);
    }
}

TEST_F(Static, MnemonicMatchesOnlyWithTheStyleAndGetsItsColour)
{
    // The tilde marks the letter after it and is not painted, so the mnemonic is l, at column 2.
    // The second label has the same text without DT_MNEMONIC and must not answer to l.
    HWND hwndMn = Stat(nullptr, "Fi~le", DT_MNEMONIC, 6, 1);
    HWND hwndPlain = Stat(nullptr, "Fi~le", 0, 6, 1);
    ASSERT_TRUE(hwndMn && hwndPlain);
    EXPECT_TRUE(WinSendMsg(hwndMn, WM_MATCHMNEMONIC, MPFROMSHORT('L'), 0));
    EXPECT_TRUE(WinSendMsg(hwndMn, WM_MATCHMNEMONIC, MPFROMSHORT('l'), 0));
    EXPECT_FALSE(WinSendMsg(hwndMn, WM_MATCHMNEMONIC, MPFROMSHORT('F'), 0));
    EXPECT_FALSE(WinSendMsg(hwndPlain, WM_MATCHMNEMONIC, MPFROMSHORT('l'), 0));

    // The attribute sits in the high byte and the character byte is zero, so an expected cell is
    // the entry OR the letter. Entry 0 colours plain text, entry 2 the disabled label and entry 3
    // the mnemonic.
    const uint16_t acells[4] = {0x1F00, 0x1700, 0x1800, 0x1E00};
    WinSendMsg(hwndMn, WM_SETCOLORS, MPFROM2SHORT(TRUE, CSC_STATIC), MPFROMP(acells));
    // The pointer is fetched once and read again after WinEnableWindow, so the last cell check
    // needs the window to keep this PS and to have repainted by then.
    const PS *pps = WinQueryWindowPS(hwndMn);
    EXPECT_EQ(pps->At(0, 0), 0x1F00 | 'F');
    EXPECT_EQ(pps->At(2, 0), 0x1E00 | 'l');  // the mnemonic letter in colour 3
    EXPECT_EQ(pps->At(3, 0), 0x1F00 | 'e');
    // Disabled: colour 2, characters only, so no mnemonic colour.
    WinEnableWindow(hwndMn, FALSE);
    EXPECT_EQ(pps->At(2, 0), 0x1800 | 'l');
    // A colour set of another kind is refused.
    EXPECT_FALSE(WinSendMsg(hwndMn, WM_SETCOLORS, MPFROM2SHORT(FALSE, CSC_BUTTON1), MPFROMP(acells)));
}

TEST_F(Static, FocusPassesToTheNextShownEnabledControl)
{
    // The controls in after are named c0, c1 and so on as they are made. An expected "dialog"
    // means the focus ended on the parent, even where a later visible control could have taken it.
    struct Case {
        const char *pszName;
        std::vector<std::pair<const char *, uint32_t>> after;  // controls after the label: class, style
        const char *pszExpected;                               // the one that gets the focus
    };
    const Case kCases[] = {
        {"next control", {{kPlainClass, WS_VISIBLE}}, "c0"},
        {"hidden ones are passed over", {{kPlainClass, 0}, {kPlainClass, WS_VISIBLE}}, "c1"},
        {"a disabled one stops the walk",
         {{kPlainClass, WS_VISIBLE | WS_DISABLED}, {kPlainClass, WS_VISIBLE}},
         "dialog"},
        {"another static stops the walk", {{"#STAT", WS_VISIBLE}, {kPlainClass, WS_VISIBLE}}, "dialog"},
        {"nothing after it", {}, "dialog"},
    };
    for (const Case &c : kCases) {
        HWND hwndDlg = Child("dialog", 0, 0, 30, 10);
        // Controls are made in template order, each on top of the ones before.
        HWND hwndLabel = Stat(hwndDlg, "~Label", DT_MNEMONIC, 6, 1);
        int i = 0;
        for (const auto &[pszClass, flStyle] : c.after) {
            // The increment comes before the id is worked out, so c0 gets id 11 and c1 id 12,
            // clear of the label's id 1.
            const std::string name = "c" + std::to_string(i++);
            ASSERT_TRUE(WinCreateWindow(hwndDlg, pszClass, name.c_str(), flStyle, 0, 2, 5, 1, nullptr, HWND_TOP,
                                        static_cast<uint16_t>(10 + i), nullptr));
        }
        WinSetFocus(hwndLabel);
        EXPECT_EQ(NameOf(WinQueryFocus()), c.pszExpected) << c.pszName;
        WinDestroyWindow(hwndDlg);
    }
}

TEST_F(Static, ClickGivesTheFocusAwayAndHandlesAreStored)
{
    HWND hwndDlg = Child("dialog", 0, 0, 30, 10);
    STATICCDATA cdata{6, 0x1234};
    HWND hwndLabel = Stat(hwndDlg, "Label", 0, 6, 1, &cdata);
    HWND hwndNext =
        WinCreateWindow(hwndDlg, kPlainClass, "next", WS_VISIBLE, 0, 2, 5, 1, nullptr, HWND_TOP, 7, nullptr);
    ASSERT_TRUE(hwndLabel && hwndNext);
    EXPECT_EQ(WinSendMsg(hwndLabel, SM_QUERYHANDLE, 0, 0), 0x1234);
    // Setting answers with the new handle, not with the one it replaces.
    EXPECT_EQ(WinSendMsg(hwndLabel, SM_SETHANDLE, 0x99, 0), 0x99);
    EXPECT_EQ(WinSendMsg(hwndLabel, SM_QUERYHANDLE, 0, 0), 0x99);

    EXPECT_TRUE(WinSendMsg(hwndLabel, WM_BUTTON1DOWN, MPFROM2SHORT(2, 0), 0));
    EXPECT_EQ(WinQueryFocus(), hwndNext);
    // Column 9 lies outside the six-column label, so this press is refused; column 2 above lies
    // inside.
    EXPECT_FALSE(WinSendMsg(hwndLabel, WM_BUTTON1DOWN, MPFROM2SHORT(9, 0), 0));
    EXPECT_EQ(WinSendMsg(hwndLabel, WM_HITTEST, 0, 0), HT_NORMAL);
    WinEnableWindow(hwndLabel, FALSE);
    EXPECT_EQ(WinSendMsg(hwndLabel, WM_HITTEST, 0, 0), HT_TRANSPARENT);
    EXPECT_STREQ(WinQueryWindowTextPtr(hwndLabel), "Label");
    EXPECT_EQ(WinQueryWindowTextLength(hwndLabel), 5);
    // Null text reads back as a null pointer, not as an empty string.
    WinSetWindowText(hwndLabel, nullptr);
    EXPECT_EQ(WinQueryWindowTextPtr(hwndLabel), nullptr);
    EXPECT_EQ(WinQueryWindowTextLength(hwndLabel), 0);
}

}  // namespace
