// Input scripts replayed through the journal: the messages a window receives, their
// timing and key state, the screen afterwards, and the script's text form.
#include "route-fixture.h"

namespace {

using Lines = std::vector<std::string>;

// A window that writes down what it is told and shows the characters typed into it on
// its first row and the last click on its second.
class ScriptTest : public RouteTest {
protected:
    // One line for each key press and mouse message Echo sees; the tests compare the whole list,
    // so order and spelling both count.
    Lines trace;
    std::string szTyped;
    std::string szClick;
    HWND hwndEcho = nullptr;

    void SetUp() override
    {
        RouteTest::SetUp();
        // The origin at column 2, row 1 links script and trace: scripts name screen cells, the
        // window hears its own, so a click at 5,2 arrives as 3,1.
        hwndEcho = Window("echo", hwndDesktop, 2, 1, 30, 3);
        ASSERT_TRUE(hwndEcho);
        // Without the focus the script's keys would not reach this window.
        WinSetFocus(hwndEcho);
        handlers[hwndEcho] = [this](HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2) {
            return Echo(hwnd, msg, mp1, mp2);
        };
        // The handler was installed after the window was created, so a repaint is needed to show
        // Echo's own picture.
        WinInvalidateWindow(hwndEcho, FALSE);
    }

    // Traces and answers keys and button 1 messages, and paints the result. An empty return means
    // it has no answer for the message. Typed text and clicks only change the strings and
    // invalidate; the drawing happens in WM_PAINT.
    std::optional<MRESULT> Echo(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
    {
        char sz[80];
        switch (msg) {
        case WM_CHAR: {
            const uint16_t fs = KeyFlagsFromMp(mp1);
            // Releases are answered but not traced, so a key gives one line rather than two.
            if (fs & KC_KEYUP)
                return TRUE;
            // The # flag prints zero as a bare 0, which is why the expected lines read "vk 0" but
            // "vk 0x15".
            std::snprintf(sz, sizeof sz, "char %#x vk %#x%s%s%s t%u", CharFromMp(mp2), VirtualKeyFromMp(mp2),
                          fs & KC_SHIFT ? " shift" : "", fs & KC_CTRL ? " ctrl" : "", fs & KC_ALT ? " alt" : "",
                          WinQueryMsgTime());
            trace.push_back(sz);
            // Alt+x carries the character 0x78 and is traced, but must not count as typed text;
            // the 0x20 limit keeps out control characters such as Esc (0x1b) and Enter (0xd).
            if ((fs & KC_CHAR) && !(fs & (KC_CTRL | KC_ALT)) && CharFromMp(mp2) >= 0x20) {
                szTyped += static_cast<char>(CharFromMp(mp2));
                WinInvalidateWindow(hwnd, FALSE);
            } else if (VirtualKeyFromMp(mp2) == VK_BACKSPACE && !szTyped.empty()) {
                // The emptiness test above matters: pop_back on an empty string is undefined.
                szTyped.pop_back();
                WinInvalidateWindow(hwnd, FALSE);
            }
            return TRUE;
        }
        case WM_BUTTON1DOWN:
        case WM_BUTTON1UP:
        case WM_BUTTON1DBLCLK:
        case WM_MOUSEMOVE: {
            const char *pszWhat = msg == WM_BUTTON1DOWN ? "down"
                                  : msg == WM_BUTTON1UP ? "up"
                                  : msg == WM_MOUSEMOVE ? "move"
                                                        : "dblclk";
            // The casts restore the sign, since a position left of or above the window would
            // otherwise print as a number near 65535. The high bit of the key state tells whether
            // the button is down.
            std::snprintf(sz, sizeof sz, "%s %d,%d%s", pszWhat, static_cast<int16_t>(SHORT1FROMMP(mp1)),
                          static_cast<int16_t>(SHORT2FROMMP(mp1)),
                          WinGetKeyState(nullptr, VK_BUTTON1) & 0x8000 ? " held" : "");
            // Repeats of the last line are dropped, so the expected lists do not depend on how
            // often the same position is reported.
            if (trace.empty() || trace.back() != sz)
                trace.push_back(sz);
            // The second press of a double click arrives as WM_BUTTON1DBLCLK and leaves szClick as
            // the first press set it.
            if (msg == WM_BUTTON1DOWN) {
                std::snprintf(sz, sizeof sz, "click at %d,%d", static_cast<int16_t>(SHORT1FROMMP(mp1)),
                              static_cast<int16_t>(SHORT2FROMMP(mp1)));
                szClick = sz;
                WinInvalidateWindow(hwnd, FALSE);
            }
            return TRUE;
        }
        case WM_PAINT: {
            PS *pps = PVOIDFROMMP<PS>(mp1);
            const int16_t cx = static_cast<int16_t>(SHORT1FROMMP(mp2));
            // Blanks first, text after: when Backspace shortens the text, its old last cell would
            // otherwise stay on the screen. In 0x1F20 the high byte is the attribute and the low
            // byte the space.
            for (int16_t y = 0; y < static_cast<int16_t>(SHORT2FROMMP(mp2)); ++y)
                PsFillCells(pps, 0, y, cx, 0x1F20, 0);
            PsWriteText(pps, 0, 0, szTyped.c_str(), -1, 0x1F00, 0);
            PsWriteText(pps, 0, 1, szClick.c_str(), -1, 0x1F00, 0);
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return TRUE;
        }
        }
        return std::nullopt;
    }

    Lines Screen(int cRows) const
    {
        Lines rows;
        // The window covers columns 2 to 31, so 34 columns show it with two cells of desktop on
        // either side.
        for (int y = 0; y < cRows; ++y)
            rows.push_back(display.RowText(y).substr(0, 34));
        return rows;
    }
};

TEST_F(ScriptTest, KeysTextAndClicksArriveAsTheTerminalWouldSendThem)
{
    InputScript script;
    // Without a Wait all of this happens at time 1000, including both presses of the double click.
    script.Text("Hi").Keys({"Esc", "Alt+x", "Ctrl+Left", "Shift+Tab", "Enter"}).DoubleClick(5, 2);
    ASSERT_TRUE(script.Ok()) << script.Error();
    ASSERT_TRUE(InpRunScript(dev, script));
    EXPECT_EQ(trace, (Lines{
                         "char 0x48 vk 0 shift t1000",
                         "char 0x69 vk 0 t1000",
                         "char 0x1b vk 0xf t1000",  // the lone ESC, settled before the next key
                         "char 0x78 vk 0 alt t1000",
                         "char 0 vk 0x15 ctrl t1000",  // Ctrl+Left
                         "char 0 vk 0x7 shift t1000",  // Shift+Tab is the back tab
                         "char 0xd vk 0x8 t1000",
                         "down 3,1 held",
                         "move 3,1 held",
                         "up 3,1",
                         "dblclk 3,1 held",
                         "up 3,1",
                     }));
}

// A pasted key replayed by the journal reaches the window with its paste mark, so the
// window can tell pasted text from typed keys.
TEST_F(ScriptTest, PastedKeysArriveWithThePasteMark)
{
    // This handler takes the place of Echo, so nothing is traced and the raw first parameter is
    // kept for the paste check.
    std::vector<MPARAM> amp1;
    handlers[hwndEcho] = [&](HWND, uint16_t msg, MPARAM mp1, MPARAM) -> std::optional<MRESULT> {
        if (msg == WM_CHAR)
            amp1.push_back(mp1);
        return std::nullopt;
    };
    InputScript script;
    // The two escape sequences are the bracketed paste marks a terminal puts around pasted text;
    // only "ab" between them becomes keys.
    script.Bytes("\x1b[200~ab\x1b[201~");
    ASSERT_TRUE(InpRunScript(dev, script));
    // Two messages for each of the two characters, as releases are not filtered here. Asserting
    // the count also keeps the loop below from passing on an empty list.
    ASSERT_EQ(amp1.size(), 4u);
    for (const MPARAM mp1 : amp1)
        EXPECT_TRUE(KeyIsPasted(mp1));
}

TEST_F(ScriptTest, WaitsDelayWhatFollowsAndTheKeyStateFollowsTheScript)
{
    InputScript script;
    // The clock starts at 1000: "a" comes at once, "b" at 1500, the drag at 1600. The drag from
    // 3,2 to 5,3 runs from 1,1 to 3,2 in the window, with one step between at 2,2.
    script.Key("a").Wait(500).Key("b").Wait(100).Drag(3, 2, 5, 3);
    ASSERT_TRUE(InpRunScript(dev, script));
    EXPECT_EQ(trace, (Lines{
                         "char 0x61 vk 0 t1000",
                         "char 0x62 vk 0 t1500",
                         "down 1,1 held",
                         "move 1,1 held",
                         "move 2,2 held",
                         "move 3,2 held",
                         "up 3,2",
                     }));
    EXPECT_EQ(dev.QueryTime(), 1600u);
    EXPECT_FALSE(InpScriptPlaying()) << "the hook let go after the last record";
}

TEST_F(ScriptTest, TheScreenShowsWhatTheScriptDid)
{
    InputScript script;
    // Backspace takes the "o" of "hello", leaving "hell world"; the click at 10,2 is 8,1 in the
    // window.
    script.Text("hello").Key("Backspace").Text(" world").Click(10, 2);
    ASSERT_TRUE(InpRunScript(dev, script));
    EXPECT_EQ(Screen(4), (Lines{
                             "                                  ",
                             "  hell world                      ",
                             "  click at 8,1                    ",
                             "                                  ",
                         }));
    // Each column takes two hex digits, so offset 4 skips the two desktop columns and reads the
    // window's first two cells.
    EXPECT_EQ(display.RowAttributes(1).substr(4, 4), "1F1F");
}

TEST_F(ScriptTest, QuitEndsTheReplay)
{
    // The first key posts the quit while "r" is still waiting, so the replay has to report failure
    // and also stop playing.
    handlers[hwndEcho] = [](HWND, uint16_t msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        if (msg == WM_CHAR)
            WinPostMsg(nullptr, WM_QUIT, 0, 0);
        return std::nullopt;
    };
    EXPECT_FALSE(InpRunScript(dev, InputScript().Key("q").Key("r")));
    EXPECT_FALSE(InpScriptPlaying());
    EXPECT_FALSE(InpRunScript(dev, InputScript().Key("NoSuchKey"))) << "a script with an error is not played";
}

TEST(InputScriptText, ParsesIntoTheSameStepsAsTheBuilder)
{
    std::string szError;
    // The doubled backslash puts a backslash and an n into the script, which the parser turns into
    // the newline the builder gets directly. The comment and the blank line yield no steps.
    const std::optional<InputScript> script = InputScript::Parse("# a comment\n"
                                                                 "key Alt+F Down Enter\n"
                                                                 "text \"two words\\n\"\n"
                                                                 "\n"
                                                                 "click 3 4\n"
                                                                 "dblclick 5 6 2\n"
                                                                 "drag 1 1 3 1\n"
                                                                 "move 7 8\n"
                                                                 "press 1 2 3\n"
                                                                 "release 1 2 3\n"
                                                                 "wait 250\n",
                                                                 &szError);
    ASSERT_TRUE(script) << szError;
    InputScript built;
    built.Keys({"Alt+F", "Down", "Enter"}).Text("two words\n").Click(3, 4).DoubleClick(5, 6, 2).Drag(1, 1, 3, 1);
    built.MoveTo(7, 8).Press(1, 2, 3).Release(1, 2, 3).Wait(250);
    // Asserted, not just expected, because the loop indexes both lists by the builder's size.
    ASSERT_EQ(script->Steps().size(), built.Steps().size());
    for (size_t i = 0; i < built.Steps().size(); ++i) {
        EXPECT_EQ(script->Steps()[i].szBytes, built.Steps()[i].szBytes) << i;
        EXPECT_EQ(script->Steps()[i].ms, built.Steps()[i].ms) << i;
    }

    const struct {
        const char *pszScript;
        const char *pszError;
    } kErrors[] = {
        {"key Foo", "line 1: unknown key name \"Foo\""},
        {"\nclick 1", "line 2: \"click 1\" is not a step"},
        {"click a b", "line 1: \"click\" takes numbers"},
        {"text \"open", "line 1: a quoted text is not closed"},
        {"click 1 2 4", "line 1: there is no mouse button 4"},
        {"jump 1", "line 1: \"jump 1\" is not a step"},
        {"jump", "line 1: \"jump\" is not a step"},
    };
    for (const auto &e : kErrors) {
        EXPECT_FALSE(InputScript::Parse(e.pszScript, &szError)) << e.pszScript;
        // The same string serves every round, so this holds only if Parse replaces the previous
        // message.
        EXPECT_EQ(szError, e.pszError);
    }
}

}  // namespace
