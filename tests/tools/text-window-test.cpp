// The text window on an in-memory screen: a file is saved with the line ends it had,
// changes made behind the window are asked about, a link stays a link, closing a
// changed text asks, the changed mark follows edits and saves in the flag and the close
// box, the edit commands reach the control, and a file with NUL bytes and a 1 MB line
// opens whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>

#include "desk/desk.h"
#include "kw-text/controls/controls.h"
#include "kw-text/core/input/route-playback.h"
#include "kw-text/device/headless/headless-display.h"
#include "kw-text/device/headless/headless-input.h"
#include "kw-text/device/input/input-device.h"
#include "kw-text/kw-text.h"
#include "tests/support/filedlg-fixture.h"
#include "tests/tools/document-fixture.h"
#include "tools/text-file.h"
#include "tools/text-find.h"
#include "tools/text-window.h"

namespace {

std::string ReadAll(const std::string &szPath)
{
    std::ifstream in(szPath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

constexpr IPT kNone = 0xFFFFFFFF;

class TextWindowTest : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        InpSetDevice(&input_);
        DocumentWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(RegisterTextWindow());
        setenv("XDG_STATE_HOME", Path("state").c_str(), 1);
        DeskSetAppOptions(DeskAppOptions() | kAppOptionOpenMaximized);  // room for the whole title
    }
    void TearDown() override
    {
        DocumentWindowTest::TearDown();
        DeskSetAppOptions(DeskAppOptions() & static_cast<uint16_t>(~kAppOptionOpenMaximized));
        InpSetDevice(nullptr);
    }

    // Opens the file; the client of the new window.
    HWND Open(const std::string &szPath)
    {
        if (!TextOpen(szPath.c_str())) {
            ADD_FAILURE() << "TextOpen failed";
            return nullptr;
        }
        return WinQueryFocus();
    }

    // The control's text with its line feeds as they are stored.
    static std::string ControlText(HWND hwnd)
    {
        std::string sz(static_cast<size_t>(WinSendMsg(hwnd, MLM_QUERYTEXTLENGTH, 0, 0)) + 16, '\0');
        WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, MPFROMP(sz.data()), MPFROMLONG(uint32_t(sz.size())));
        WinSendMsg(hwnd, MLM_FORMAT, MPFROMSHORT(MLFIE_NOTRANS), 0);
        IPT ipt = 0;
        uint32_t cb = 0xFFFFFFFF;
        sz.resize(static_cast<size_t>(WinSendMsg(hwnd, MLM_EXPORT, MPFROMP(&ipt), MPFROMP(&cb))));
        WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, 0, 0);
        return sz;
    }

    // Activates the client as its frame does; the client then looks at its file, as the
    // message it posts itself asks.
    static void Activate(HWND hwnd)
    {
        WinSendMsg(hwnd, WM_ACTIVATE, MPFROMSHORT(TRUE), 0);
        QMSG qmsg;
        while (WinPeekMsg(&qmsg, hwnd, WM_TEXTCHECKFILE, WM_TEXTCHECKFILE, PM_REMOVE))
            WinDispatchMsg(&qmsg);
    }

    // Runs fn each time a message box's loop takes a message, to look at the box.
    void SetBoxWatch(std::function<void()> fn)
    {
        static std::function<void()> fnWatch;
        static constexpr PFNMSGFILTERHOOK pfnHook = [](QMSG *, uint16_t usCode) -> BOOL {
            if (usCode == MSGF_MESSAGEBOX && fnWatch)
                fnWatch();
            return FALSE;
        };
        if (fn && !fnWatch)
            WinSetHook(HookProc(pfnHook), HK_MSGFILTER);
        else if (!fn && fnWatch)
            WinReleaseHook(HookProc(pfnHook), HK_MSGFILTER);
        fnWatch = std::move(fn);
    }
    std::string ScreenText()
    {
        WinUpdateScreen(WinQueryDesktopWindow(), TRUE);
        std::string sz;
        for (const std::string &szRow : display_.Text())
            sz += szRow + "\n";
        return sz;
    }

    HeadlessInput input_;
};

// Every kind of file the window edits is saved byte for byte as it was read when
// nothing was edited, and an edit's new line gets the file's own line end. A file that
// could not be saved as it was opens read-only and says why.
TEST_F(TextWindowTest, AnUneditedFileSavesByteForByteWhateverItsLineEnds)
{
    struct Case {
        const char *pszName;
        std::string szFile;
        std::string szShown;
        std::string szEdited;  // after "new" and Enter at the start; "" when read-only
    };
    const Case aCases[] = {
        {"LF", "#!/bin/sh\necho hi\n", "#!/bin/sh\necho hi\n", "new\n#!/bin/sh\necho hi\n"},
        {"CR LF", "one\r\ntwo\r\n", "one\ntwo\n", "new\r\none\r\ntwo\r\n"},
        {"CR", "one\rtwo\r", "one\ntwo\n", "new\rone\rtwo\r"},
        {"LF, no final line end", "one\ntwo", "one\ntwo", "new\none\ntwo"},
        {"CR LF, no final line end", "one\r\ntwo", "one\ntwo", "new\r\none\r\ntwo"},
        {"no line end", "text", "text", "new\ntext"},
        {"empty", "", "", "new\n"},
        {"NUL and control bytes", std::string("a\0b\x1A\n", 5), std::string("a\0b\x1A\n", 5),
         std::string("new\na\0b\x1A\n", 9)},
        {"CR LF, lines longer than a step", "Line 1: the sysop read the echo header\r\nLine 2: and replied\r\n",
         "Line 1: the sysop read the echo header\nLine 2: and replied\n",
         "new\r\nLine 1: the sysop read the echo header\r\nLine 2: and replied\r\n"},
        {"CR LF and LF", "one\r\ntwo\n", "one\ntwo\n", ""},
        {"an LF far into a CR LF file", "Line 1: the sysop read the echo\r\nLine 2: a header here\nend\r\n",
         "Line 1: the sysop read the echo\nLine 2: a header here\nend\n", ""},
        {"a lone CR in an LF file", "one\rtwo\nthree\n", "one\ntwo\nthree\n", ""},
    };
    for (const Case &c : aCases) {
        const std::string szPath = Path("lines.txt");
        std::ofstream(szPath, std::ios::binary) << c.szFile;
        const HWND hwnd = Open(szPath);
        ASSERT_TRUE(hwnd) << c.pszName;
        const HWND hwndFrame = WinQueryWindow(hwnd, QW_PARENT);
        EXPECT_EQ(ControlText(hwnd), c.szShown) << c.pszName;
        EXPECT_EQ(TextQueryState(hwnd) & kTextChanged, 0) << c.pszName;
        const bool fReadOnly = c.szEdited.empty();
        EXPECT_EQ(WinSendMsg(hwnd, MLM_QUERYREADONLY, 0, 0) != 0, fReadOnly) << c.pszName;
        EXPECT_EQ(std::string(WinQueryWindowTextPtr(hwndFrame)),
                  " " + szPath + " " + (fReadOnly ? "[Read-only: mixed line ends] " : ""))
            << c.pszName;
        EXPECT_EQ(WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_SAVE), 0), 1);
        EXPECT_EQ(ReadAll(szPath), c.szFile) << c.pszName;
        if (!fReadOnly) {
            WinSendMsg(hwnd, MLM_SETSEL, 0, 0);
            WinSendMsg(hwnd, MLM_INSERT, MPFROMP("new\n"), 0);
            WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_SAVE), 0);
            EXPECT_EQ(ReadAll(szPath), c.szEdited) << c.pszName;
        }
        WinDestroyWindow(hwndFrame);
    }
}

// Another program replaced the file (a rename, as sed -i does) or rewrote it with the
// old time put back: Save asks, Cancel (the default) keeps the other program's text,
// Ok overwrites it and the answer holds.
TEST_F(TextWindowTest, SaveAsksBeforeOverwritingAFileChangedBehindIt)
{
    const std::string szPath = Path("f.txt");
    std::ofstream(szPath, std::ios::binary) << "a b c\n";
    const HWND hwnd = Open(szPath);
    ASSERT_TRUE(hwnd);
    WinSendMsg(hwnd, MLM_INSERT, MPFROMP("mine "), 0);

    std::ofstream(Path("sed.tmp"), std::ios::binary) << "a B c\n";
    ASSERT_EQ(rename(Path("sed.tmp").c_str(), szPath.c_str()), 0);
    ASSERT_TRUE(InpPlayScript(input_, InputScript().Key("Enter")));
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_SAVE), 0);
    InpStopScript();
    EXPECT_EQ(ReadAll(szPath), "a B c\n") << "Enter is Cancel";
    EXPECT_EQ(TextQueryState(hwnd) & kTextChanged, kTextChanged);

    ASSERT_TRUE(InpPlayScript(input_, InputScript().Keys({"Left", "Enter"})));
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_SAVE), 0);
    InpStopScript();
    EXPECT_EQ(ReadAll(szPath), "mine a b c\n") << "Ok overwrites";
    EXPECT_EQ(TextQueryState(hwnd) & kTextChanged, 0);

    // Rewritten in place, same size, the old time put back: the bytes tell.
    struct stat st {};
    ASSERT_EQ(stat(szPath.c_str(), &st), 0);
    std::ofstream(szPath, std::ios::binary | std::ios::in) << "MINE";
    const timespec ats[2] = {{0, UTIME_OMIT}, st.st_mtim};
    utimensat(AT_FDCWD, szPath.c_str(), ats, 0);
    WinSendMsg(hwnd, MLM_INSERT, MPFROMP("more "), 0);
    ASSERT_TRUE(InpPlayScript(input_, InputScript().Key("Escape")));
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_SAVE), 0);
    InpStopScript();
    EXPECT_EQ(ReadAll(szPath), "MINE a b c\n");
    WinDestroyWindow(WinQueryWindow(hwnd, QW_PARENT));
}

// Opened through a link, the window keeps the link's name and saves through the link as
// it is at the time of the save.
TEST_F(TextWindowTest, SavesGoThroughTheLinkTheFileWasOpenedBy)
{
    std::ofstream(Path("one.txt"), std::ios::binary) << "one\n";
    std::ofstream(Path("two.txt"), std::ios::binary) << "two\n";
    ASSERT_EQ(symlink("one.txt", Path("link.txt").c_str()), 0);
    const HWND hwnd = Open(Path("link.txt"));
    ASSERT_TRUE(hwnd);
    WinSendMsg(hwnd, MLM_INSERT, MPFROMP("1"), 0);
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_SAVE), 0);
    EXPECT_EQ(ReadAll(Path("one.txt")), "1one\n");
    EXPECT_EQ(TextQueryName(hwnd), Path("link.txt"));

    ASSERT_EQ(unlink(Path("link.txt").c_str()), 0);
    ASSERT_EQ(symlink("two.txt", Path("link.txt").c_str()), 0);
    WinSendMsg(hwnd, MLM_INSERT, MPFROMP("2"), 0);
    ASSERT_TRUE(InpPlayScript(input_, InputScript().Keys({"Left", "Enter"})));  // it is another file now
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_SAVE), 0);
    InpStopScript();
    EXPECT_EQ(ReadAll(Path("two.txt")), "12one\n");
    EXPECT_EQ(ReadAll(Path("one.txt")), "1one\n");
    struct stat st {};
    ASSERT_EQ(lstat(Path("link.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    WinDestroyWindow(WinQueryWindow(hwnd, QW_PARENT));
}

// Closing a changed text: Cancel (the default) keeps it, Save saves it, Don't save
// drops it; the buttons' mnemonics are S and N, and Y answers nothing any more.
TEST_F(TextWindowTest, ClosingAChangedTextAsksSaveDontSaveOrCancel)
{
    struct Case {
        const char *pszKey;
        const char *pszThen;
        bool fStays;
        const char *pszOnDisk;
    };
    const Case aCases[] = {{"Enter", nullptr, true, "text\n"},
                           {"s", nullptr, false, "new text\n"},
                           {"n", nullptr, false, "text\n"},
                           {"y", "Escape", true, "text\n"}};
    for (const Case &c : aCases) {
        const std::string szPath = Path("close.txt");
        std::ofstream(szPath, std::ios::binary) << "text\n";
        const HWND hwnd = Open(szPath);
        ASSERT_TRUE(hwnd);
        const HWND hwndFrame = WinQueryWindow(hwnd, QW_PARENT);
        WinSendMsg(hwnd, MLM_INSERT, MPFROMP("new "), 0);
        InputScript script = InputScript().Key(c.pszKey);
        if (c.pszThen)
            script.Key(c.pszThen);
        ASSERT_TRUE(InpPlayScript(input_, script));
        EXPECT_EQ(WinSendMsg(hwnd, WM_CLOSE, 0, 0), MRESULT(c.fStays)) << c.pszKey;
        InpStopScript();
        EXPECT_EQ(WinIsWindow(hwndFrame) != 0, c.fStays) << c.pszKey;
        EXPECT_EQ(ReadAll(szPath), c.pszOnDisk) << c.pszKey;
        if (c.fStays)
            WinDestroyWindow(hwndFrame);
    }
}

TEST_F(TextWindowTest, TheChangedMarkFollowsEditsAndSaves)
{
    const std::string szPath = Path("mark.txt");
    std::ofstream(szPath, std::ios::binary) << "text\r\n";
    const HWND hwnd = Open(szPath);
    ASSERT_TRUE(hwnd);
    const HWND hwndFrame = WinQueryWindow(hwnd, QW_PARENT);
    EXPECT_STREQ(WinQueryWindowTextPtr(hwndFrame), (" " + szPath + " ").c_str());
    EXPECT_EQ(TextStatusText(hwnd), "Editing file " + szPath);

    WinSendMsg(hwnd, MLM_INSERT, MPFROMP("new "), 0);
    EXPECT_EQ(TextQueryState(hwnd) & kTextChanged, kTextChanged);
    EXPECT_TRUE(WinSendMsg(hwnd, MLM_QUERYCHANGED, 0, 0));
    EXPECT_EQ(ReadAll(szPath), "text\r\n") << "nothing is written before a save";

    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_SAVE), 0);
    EXPECT_EQ(ReadAll(szPath), "new text\r\n");
    EXPECT_EQ(TextQueryState(hwnd) & kTextChanged, 0);
    EXPECT_FALSE(WinSendMsg(hwnd, MLM_QUERYCHANGED, 0, 0));

    // Select all and clear through the commands: the text is gone and changed again.
    // The desktop's menus learn what the window offers: everything, and a selection
    // only while one is there.
    constexpr uint16_t kOffered = kDocCanSave | kDocCanEdit | kDocCanCopy;
    EXPECT_EQ(WinSendMsg(hwnd, WM_QUERYDOCCOMMANDS, 0, 0), MRESULT(kOffered));
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_SELECT_ALL), 0);
    EXPECT_EQ(WinSendMsg(hwnd, MLM_QUERYSEL, MPFROMSHORT(MLFQS_MAXSEL), 0), MRESULT(9));
    EXPECT_EQ(WinSendMsg(hwnd, WM_QUERYDOCCOMMANDS, 0, 0), MRESULT(kOffered | kDocHasSelection));
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_CLEAR), 0);
    EXPECT_EQ(ControlText(hwnd), "");
    EXPECT_EQ(TextQueryState(hwnd) & kTextChanged, kTextChanged);
    EXPECT_EQ(WinSendMsg(hwnd, WM_QUERYDOCCOMMANDS, 0, 0), MRESULT(kOffered));
}

// A cut or copy the clipboard cannot take keeps the text and says why in a box.
TEST_F(TextWindowTest, ACutTheClipboardCannotTakeIsToldAndKeepsTheText)
{
    const std::string szPath = Path("clip.txt");
    std::ofstream(szPath, std::ios::binary) << std::string(0x10000, 'z') << std::string("\nnul\0byte\n", 11);
    const HWND hwnd = Open(szPath);
    ASSERT_TRUE(hwnd);
    struct Case {
        IPT iptMin, iptMax;
        const char *pszWhy;  // the start of the reason: the box wraps it
    };
    const Case aCases[] = {{0, 0x10000, "the selection is 64 KB"}, {0x10001, 0x10009, "holds a NUL byte"}};
    for (const Case &c : aCases) {
        WinSendMsg(hwnd, MLM_SETSEL, MPFROMLONG(c.iptMin), MPFROMLONG(c.iptMax));
        // The box shows the reason; Enter closes it.
        ASSERT_TRUE(InpPlayScript(input_, InputScript().Key("Enter")));
        bool fShown = false;
        SetBoxWatch([&] { fShown = fShown || ScreenText().find(c.pszWhy) != std::string::npos; });
        WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_CUT), 0);
        SetBoxWatch(nullptr);
        InpStopScript();
        EXPECT_TRUE(fShown) << c.pszWhy;
        EXPECT_EQ(WinSendMsg(hwnd, MLM_QUERYTEXTLENGTH, 0, 0), MRESULT(0x10000 + 11)) << c.pszWhy;
    }
    EXPECT_EQ(TextQueryState(hwnd) & kTextChanged, 0);
}

// Undo and Redo through the window's commands; undoing back to the saved text clears the
// changed mark, and the file's own line ends go out after an undo too.
TEST_F(TextWindowTest, UndoBackToTheSavedTextClearsTheChangedMark)
{
    const std::string szPath = Path("undo.txt");
    std::ofstream(szPath, std::ios::binary) << "text\r\n";
    const HWND hwnd = Open(szPath);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_UNDO), 0), 0);
    EXPECT_EQ(ControlText(hwnd), "text\n") << "loading the file is no step to undo";
    WinSendMsg(hwnd, MLM_INSERT, MPFROMP("new\n"), 0);
    ASSERT_EQ(TextQueryState(hwnd) & kTextChanged, kTextChanged);
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_UNDO), 0);
    EXPECT_EQ(ControlText(hwnd), "text\n");
    EXPECT_EQ(TextQueryState(hwnd) & kTextChanged, 0);
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_REDO), 0);
    EXPECT_EQ(TextQueryState(hwnd) & kTextChanged, kTextChanged);
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_SAVE), 0);
    EXPECT_EQ(ReadAll(szPath), "new\r\ntext\r\n");
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_UNDO), 0);
    EXPECT_EQ(TextQueryState(hwnd) & kTextChanged, kTextChanged) << "the saved text is the one with the edit";
    WinDestroyWindow(WinQueryWindow(hwnd, QW_PARENT));
}

// Another program changed the file while the window was elsewhere: coming back reads an
// unchanged text again, and asks first for a changed one (Cancel keeps it, once).
TEST_F(TextWindowTest, ComingBackToAWindowReloadsAFileChangedOnDisk)
{
    const std::string szPath = Path("reload.txt");
    std::ofstream(szPath, std::ios::binary) << "first\n";
    const HWND hwnd = Open(szPath);
    ASSERT_TRUE(hwnd);
    std::ofstream(szPath, std::ios::binary) << "second, longer\n";
    Activate(hwnd);
    EXPECT_EQ(ControlText(hwnd), "second, longer\n");
    EXPECT_EQ(TextQueryState(hwnd) & kTextChanged, 0);

    WinSendMsg(hwnd, MLM_INSERT, MPFROMP("mine "), 0);
    std::ofstream(szPath, std::ios::binary) << "third\n";
    int cBoxes = 0;
    SetBoxWatch([&] { cBoxes += ScreenText().find(kTextReloadChanged) != std::string::npos; });
    ASSERT_TRUE(InpPlayScript(input_, InputScript().Key("Enter")));
    Activate(hwnd);
    InpStopScript();
    EXPECT_GT(cBoxes, 0);
    EXPECT_EQ(ControlText(hwnd), "mine second, longer\n") << "Cancel keeps the text";
    cBoxes = 0;
    Activate(hwnd);
    SetBoxWatch(nullptr);
    EXPECT_EQ(cBoxes, 0) << "the same change is not asked about again";
    WinDestroyWindow(WinQueryWindow(hwnd, QW_PARENT));
}

// A watch for one box text: whether a box showing it came up since the last look.
class BoxSeen {
public:
    explicit BoxSeen(std::string szNeedle) : szNeedle_(std::move(szNeedle)) {}
    void Look(const std::string &szScreen) { fSeen_ = fSeen_ || szScreen.find(szNeedle_) != std::string::npos; }
    bool Take() { return std::exchange(fSeen_, false); }

private:
    std::string szNeedle_;
    bool fSeen_ = false;
};

// The system's words for a failed read of the file, "" when this system gives none.
std::string ReadErrorOf(const char *pszPath)
{
    const int fd = open(pszPath, O_RDONLY);
    if (fd < 0)
        return {};
    char ach[64];
    const ssize_t cb = pread(fd, ach, sizeof ach, 0);
    const int iError = errno;
    close(fd);
    return cb < 0 ? std::strerror(iError) : std::string();
}

// The file of an unchanged window can no longer be read when the window is activated
// again: the window keeps its text, unchanged and still its file's, and says why in one
// box that the next activation does not repeat. A save then still asks before it writes
// over the file that changed; a file that is gone is simply written again.
TEST_F(TextWindowTest, AReloadThatFailsKeepsTheTextAndSaysWhyOnce)
{
    // A file of the kernel's whose reading fails, though it is a regular file.
    constexpr const char *kUnreadableAttribute = "/sys/class/net/lo/speed";
    struct Case {
        const char *pszName;
        // Spoils the file; the reason the box must give, "" when it cannot be done here.
        std::function<std::string(const std::string &)> spoil;
        bool fAsNobody = false;  // root reads every file
        bool fSaveAsks = true;
    };
    const Case kCases[] = {
        {"removed", [](const std::string &sz) { return unlink(sz.c_str()) == 0 ? std::strerror(ENOENT) : ""; }, false,
         false},
        {"unreadable", [](const std::string &sz) { return chmod(sz.c_str(), 0) == 0 ? std::strerror(EACCES) : ""; },
         true},
        {"too large for the memory",
         [](const std::string &sz) {
             return truncate(sz.c_str(), off_t(1) << 42) == 0 ? "larger than the memory available" : "";
         }},
        {"no longer text",
         [](const std::string &sz) {
             std::ofstream(sz, std::ios::binary) << std::string("bin\0ary\n", 8);
             return kTextNotText;
         }},
        {"a read error",
         [&](const std::string &sz) {
             const std::string szReason = ReadErrorOf(kUnreadableAttribute);
             return !szReason.empty() && unlink(sz.c_str()) == 0 && symlink(kUnreadableAttribute, sz.c_str()) == 0
                        ? szReason
                        : "";
         }},
    };
    chmod(szDir_.c_str(), 0755);  // nobody may look in
    int iCase = 0;
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.pszName);
        const std::string szPath = Path(("keep" + std::to_string(iCase++) + ".txt").c_str());
        std::ofstream(szPath, std::ios::binary) << "kept text\n";
        ASSERT_EQ(TextOpenIfText(szPath.c_str()), TextOpening::Opened);
        const HWND hwnd = WinQueryFocus();
        const std::string szReason = c.spoil(szPath);
        if (szReason.empty()) {
            std::cout << "skipped: " << c.pszName << " cannot be made here\n";
            WinDestroyWindow(WinQueryWindow(hwnd, QW_PARENT));
            continue;
        }
        const auto check = [&] {
            BoxSeen told(kTextNotReloaded), asked(kMsgChangedOnDisk);
            SetBoxWatch([&] {
                const std::string szScreen = ScreenText();
                if (szScreen.find(szReason) != std::string::npos &&
                    szScreen.find(szPath.substr(szDir_.size() + 1)) != std::string::npos)
                    told.Look(szScreen);
                asked.Look(szScreen);
            });
            const auto activate = [&] {
                EXPECT_TRUE(InpPlayScript(input_, InputScript().Key("Enter")));
                Activate(hwnd);
                InpStopScript();
            };
            activate();
            EXPECT_TRUE(told.Take()) << "the box names the file and the reason";
            EXPECT_EQ(ControlText(hwnd), "kept text\n");
            EXPECT_EQ(TextQueryState(hwnd) & kTextChanged, 0);
            EXPECT_EQ(TextQueryName(hwnd), szPath);
            activate();
            EXPECT_FALSE(told.Take()) << "the same cause is told once";
            EXPECT_EQ(ControlText(hwnd), "kept text\n");

            WinSendMsg(hwnd, MLM_INSERT, MPFROMP("X"), 0);
            EXPECT_TRUE(InpPlayScript(input_, InputScript().Key("Enter")));  // Cancel, the default
            WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_SAVE), 0);
            InpStopScript();
            SetBoxWatch(nullptr);
            EXPECT_EQ(asked.Take(), c.fSaveAsks);
            EXPECT_EQ(TextQueryState(hwnd) & kTextChanged, c.fSaveAsks ? kTextChanged : 0);
            if (!c.fSaveAsks) {
                EXPECT_EQ(ReadAll(szPath), "Xkept text\n");
            }
            return !HasFailure();
        };
        if (c.fAsNobody)
            RunUnprivileged(check);
        else
            check();
        WinDestroyWindow(WinQueryWindow(hwnd, QW_PARENT));
        unlink(szPath.c_str());
    }
}

// A failed reload is tried again at the next activation, which reads the file once it
// can; a window with changes asks about reloading only a file it could read, and says
// why it could not otherwise.
TEST_F(TextWindowTest, AFailedReloadIsTriedAgainAndAChangedTextIsAskedOnlyAboutAReadableFile)
{
    const std::string szPath = Path("again.txt");
    std::ofstream(szPath, std::ios::binary) << "one\n";
    ASSERT_EQ(TextOpenIfText(szPath.c_str()), TextOpening::Opened);
    const HWND hwnd = WinQueryFocus();
    BoxSeen told(kTextNotReloaded), asked(kTextReloadChanged);
    SetBoxWatch([&] {
        told.Look(ScreenText());
        asked.Look(ScreenText());
    });
    const auto activate = [&](const InputScript &script) {
        ASSERT_TRUE(InpPlayScript(input_, script));
        Activate(hwnd);
        InpStopScript();
    };
    if (truncate(szPath.c_str(), off_t(1) << 42) != 0)
        GTEST_SKIP() << "no file too large for the memory can be made here";
    activate(InputScript().Key("Enter"));
    EXPECT_TRUE(told.Take());
    EXPECT_EQ(ControlText(hwnd), "one\n");

    std::ofstream(szPath, std::ios::binary) << "two\n";
    activate(InputScript().Key("Escape"));
    EXPECT_FALSE(told.Take());
    EXPECT_EQ(ControlText(hwnd), "two\n") << "read once it can be";
    EXPECT_EQ(TextQueryState(hwnd) & kTextChanged, 0);

    WinSendMsg(hwnd, MLM_INSERT, MPFROMP("mine "), 0);
    ASSERT_EQ(truncate(szPath.c_str(), off_t(1) << 42), 0);
    activate(InputScript().Key("Enter"));
    EXPECT_TRUE(told.Take()) << "told again: the file was read in between";
    EXPECT_FALSE(asked.Take()) << "nothing to reload: no question";
    EXPECT_EQ(ControlText(hwnd), "mine two\n");
    EXPECT_EQ(TextQueryState(hwnd) & kTextChanged, kTextChanged);

    std::ofstream(szPath, std::ios::binary) << "three\n";
    activate(InputScript().Keys({"Left", "Enter"}));  // Ok
    SetBoxWatch(nullptr);
    EXPECT_TRUE(asked.Take());
    EXPECT_FALSE(told.Take());
    EXPECT_EQ(ControlText(hwnd), "three\n");
    EXPECT_EQ(TextQueryState(hwnd) & kTextChanged, 0);
    WinDestroyWindow(WinQueryWindow(hwnd, QW_PARENT));
}

// Coming back to a window whose file changed asks once the window is active: the
// focus and the activation stay with it when the box is gone.
TEST_F(TextWindowTest, TheBoxAboutAChangedFileComesOnceTheWindowIsActive)
{
    std::ofstream(Path("a.txt"), std::ios::binary) << "a\n";
    std::ofstream(Path("b.txt"), std::ios::binary) << "b\n";
    const HWND hwndA = Open(Path("a.txt"));
    ASSERT_TRUE(hwndA);
    ASSERT_TRUE(Open(Path("b.txt")));
    WinSendMsg(hwndA, MLM_INSERT, MPFROMP("mine "), 0);
    std::ofstream(Path("a.txt"), std::ios::binary) << "a, changed\n";
    BoxSeen asked(kTextReloadChanged);
    SetBoxWatch([&] { asked.Look(ScreenText()); });
    ASSERT_TRUE(InpPlayScript(input_, InputScript().Key("Escape")));
    WinSetActiveWindow(WinQueryWindow(hwndA, QW_PARENT));
    QMSG qmsg;
    while (WinPeekMsg(&qmsg, hwndA, WM_TEXTCHECKFILE, WM_TEXTCHECKFILE, PM_REMOVE))
        WinDispatchMsg(&qmsg);
    InpStopScript();
    SetBoxWatch(nullptr);
    EXPECT_TRUE(asked.Take());
    EXPECT_EQ(ControlText(hwndA), "mine a\n");
    EXPECT_EQ(WinQueryFocus(), hwndA);
    EXPECT_EQ(WinQueryActiveWindow(), WinQueryWindow(hwndA, QW_PARENT));
    EXPECT_EQ(DeskActiveDoc(), hwndA);
}

// A path too long for the title bar keeps its file name whole and loses its middle.
TEST_F(TextWindowTest, ALongPathIsShortenedFromTheLeftInTheTitleAndStatus)
{
    std::string szDir = szDir_;
    for (int i = 0; i < 3; ++i) {
        szDir += "/" + std::string(30, char('a' + i));
        ASSERT_EQ(mkdir(szDir.c_str(), 0755), 0);
    }
    const std::string szPath = szDir + "/the-file-name.txt";
    std::ofstream(szPath, std::ios::binary) << "x\n";
    const HWND hwnd = Open(szPath);
    ASSERT_TRUE(hwnd);
    const std::string szTitle = WinQueryWindowTextPtr(WinQueryWindow(hwnd, QW_PARENT));
    EXPECT_LE(szTitle.size(), size_t(kSize.cx - 10)) << szTitle;
    EXPECT_TRUE(szTitle.ends_with("/the-file-name.txt ")) << szTitle;
    EXPECT_NE(szTitle.find("..."), std::string::npos) << szTitle;
    const std::string szStatus = TextStatusText(hwnd);
    EXPECT_LE(szStatus.size(), size_t(kSize.cx)) << szStatus;
    EXPECT_TRUE(szStatus.ends_with("/the-file-name.txt")) << szStatus;
    WinDestroyWindow(WinQueryWindow(hwnd, QW_PARENT));
}

// A name with a line feed and UTF-8 letters shows through the screen's code page, on
// one line, in the title bar and the status line; in the box of a file that cannot be
// opened it is one line too. The name on disk stays the one opened.
TEST_F(TextWindowTest, ANameWithALineFeedAndUtfEightShowsOnOneLineInTheCodePage)
{
    const bool fBefore = HostTextIsUtf8();
    SetHostTextUtf8(true);
    const std::string szPath = Path("a\nb caf\xC3\xA9.txt");
    std::ofstream(szPath, std::ios::binary) << "x\n";
    const HWND hwnd = Open(szPath);
    ASSERT_TRUE(hwnd);
    const std::string szShown = "a\nb caf\x82.txt";  // in the code page
    WinUpdateScreen(WinQueryDesktopWindow(), TRUE);
    // The screen's text is the glyphs' Unicode: the line feed's inverse circle, the é.
    const std::string szGlyphs = "a\u25D9b caf\u00E9.txt";
    EXPECT_NE(display_.Text()[0].find(szGlyphs), std::string::npos) << display_.Text()[0];
    EXPECT_TRUE(TextStatusText(hwnd).ends_with(szShown)) << TextStatusText(hwnd);
    EXPECT_EQ(TextQueryName(hwnd), szPath);
    WinDestroyWindow(WinQueryWindow(hwnd, QW_PARENT));

    std::vector<std::string> aRowsSeen;
    SetBoxWatch([&] {
        if (!aRowsSeen.empty())
            return;
        WinUpdateScreen(WinQueryDesktopWindow(), TRUE);
        aRowsSeen = display_.Text();
    });
    ASSERT_TRUE(InpPlayScript(input_, InputScript().Key("Escape")));
    EXPECT_FALSE(TextOpen(Path("gone\nb caf\xC3\xA9.txt").c_str()));
    InpStopScript();
    SetBoxWatch(nullptr);
    SetHostTextUtf8(fBefore);
    ASSERT_FALSE(aRowsSeen.empty());
    const auto itRow = std::find_if(aRowsSeen.begin(), aRowsSeen.end(),
                                    [](const std::string &sz) { return sz.find("gone") != std::string::npos; });
    ASSERT_NE(itRow, aRowsSeen.end());
    EXPECT_NE(itRow->find("/gone\u25D9b caf\u00E9.txt"), std::string::npos) << *itRow;
}

// Find, Find next (around the end), Replace every match and Go to line, each through its
// dialog as a user types into it.
TEST_F(TextWindowTest, FindReplaceAndGoToLineWorkThroughTheirDialogs)
{
    const std::string szPath = Path("find.txt");
    std::ofstream(szPath, std::ios::binary) << "alpha Beta\ngamma beta\ndelta\n";
    const HWND hwnd = Open(szPath);
    ASSERT_TRUE(hwnd);
    auto sel = [&] {
        return std::pair(static_cast<IPT>(WinSendMsg(hwnd, MLM_QUERYSEL, MPFROMSHORT(MLFQS_MINSEL), 0)),
                         static_cast<IPT>(WinSendMsg(hwnd, MLM_QUERYSEL, MPFROMSHORT(MLFQS_MAXSEL), 0)));
    };
    auto command = [&](uint16_t id, const InputScript &script) {
        ASSERT_TRUE(InpPlayScript(input_, script));
        WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(id), 0);
        InpStopScript();
    };
    command(IDM_TEXT_FIND, InputScript().Text("beta").Key("Enter"));
    EXPECT_EQ(sel(), std::pair(IPT(6), IPT(10))) << "without Match case";
    command(IDM_TEXT_FIND_NEXT, InputScript());
    EXPECT_EQ(sel(), std::pair(IPT(17), IPT(21)));
    command(IDM_TEXT_FIND_NEXT, InputScript());
    EXPECT_EQ(sel(), std::pair(IPT(6), IPT(10))) << "around the end";

    command(IDM_TEXT_GOTO, InputScript().Text("3").Key("Enter"));
    EXPECT_EQ(sel(), std::pair(IPT(22), IPT(22)));

    // The find field keeps "beta"; Tab to the replacement.
    command(IDM_TEXT_REPLACE, InputScript().Key("Tab").Text("BETA").Key("Enter"));
    EXPECT_EQ(ControlText(hwnd), "alpha BETA\ngamma BETA\ndelta\n");
    EXPECT_EQ(TextQueryState(hwnd) & kTextChanged, kTextChanged);
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_UNDO), 0);
    EXPECT_EQ(ControlText(hwnd), "alpha Beta\ngamma beta\ndelta\n") << "Replace is one step";

    // Nothing found, no such line: a box says so, and nothing moves.
    bool fTold = false;
    const auto selBefore = sel();
    SetBoxWatch([&] { fTold = fTold || ScreenText().find(kTextNoSuchLine) != std::string::npos; });
    command(IDM_TEXT_GOTO, InputScript().Key("Backspace").Text("9").Key("Enter").Key("Enter"));
    SetBoxWatch(nullptr);
    EXPECT_TRUE(fTold);
    EXPECT_EQ(sel(), selBefore);
    WinDestroyWindow(WinQueryWindow(hwnd, QW_PARENT));
}

// Go to line counts the file's lines: the rows word wrap makes of a long line are one
// line, and the text may start with an empty one.
TEST_F(TextWindowTest, GoToLineCountsTheFilesLinesNotWrappedRows)
{
    const std::string szLong(300, 'x');
    const std::string szPath = Path("wrapped.txt");
    std::ofstream(szPath, std::ios::binary) << "\n" << szLong << "\nthird\nlast";
    const HWND hwnd = Open(szPath);
    ASSERT_TRUE(hwnd);
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_TEXT_WRAP), 0);
    ASSERT_TRUE(WinSendMsg(hwnd, MLM_QUERYWRAP, 0, 0));
    // Where each line starts in the control, soft breaks counted.
    const std::string szText = ControlText(hwnd);
    const IPT iptThird = static_cast<IPT>(szText.find("third"));
    const IPT iptLast = static_cast<IPT>(szText.find("last"));
    ASSERT_NE(szText.find('\r'), std::string::npos) << "the long line wraps";
    const struct {
        const char *pszLine;
        IPT ipt;  // where the cursor goes; kNone: a box says there is no such line
    } aCases[] = {{"1", 0}, {"2", 1}, {"3", iptThird}, {"4", iptLast}, {"5", kNone}, {"99", kNone}};
    for (const auto &c : aCases) {
        WinSendMsg(hwnd, MLM_SETSEL, MPFROMLONG(5), MPFROMLONG(5));
        bool fTold = false;
        SetBoxWatch([&] { fTold = fTold || ScreenText().find(kTextNoSuchLine) != std::string::npos; });
        ASSERT_TRUE(InpPlayScript(input_, InputScript().Text(c.pszLine).Key("Enter").Key("Enter")));
        WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_TEXT_GOTO), 0);
        InpStopScript();
        SetBoxWatch(nullptr);
        const auto ipt = static_cast<IPT>(WinSendMsg(hwnd, MLM_QUERYSEL, MPFROMSHORT(MLFQS_CURSORSEL), 0));
        EXPECT_EQ(ipt, c.ipt == kNone ? IPT(5) : c.ipt) << "line " << c.pszLine;
        EXPECT_EQ(fTold, c.ipt == kNone) << "line " << c.pszLine;
    }
    WinDestroyWindow(WinQueryWindow(hwnd, QW_PARENT));
}

// In a UTF-8 locale a UTF-8 file whose characters the screen's page has opens in the
// page's bytes and saves back as UTF-8, the same bytes when unedited; one with others
// opens read-only; bytes that are no UTF-8 are kept as they are.
TEST_F(TextWindowTest, UtfEightTextOpensInTheCodePageAndSavesBackAsItWas)
{
    const char *pszOld = std::getenv("LC_ALL");
    const std::string szOld = pszOld ? pszOld : "";
    setenv("LC_ALL", "C.UTF-8", 1);
    struct Case {
        const char *pszName;
        std::string szFile;
        std::string szShown;   // in code page 437
        std::string szEdited;  // after "x" at the start; "" when read-only
    };
    const Case aCases[] = {
        {"in the page", "caf\xC3\xA9 na\xC3\xAFve\n", "caf\x82 na\x8Bve\n", "xcaf\xC3\xA9 na\xC3\xAFve\n"},
        {"not in the page", "\xE6\x97\xA5\xE6\x9C\xAC\n", "\xFE\xFE\n", ""},
        {"a picture of a control byte", "\xE2\x98\xBA\n", "\xFE\n", ""},
        {"no UTF-8", "caf\xE9\n", "caf\xE9\n", "xcaf\xE9\n"},
    };
    for (const Case &c : aCases) {
        const std::string szPath = Path("utf8.txt");
        std::ofstream(szPath, std::ios::binary) << c.szFile;
        const HWND hwnd = Open(szPath);
        ASSERT_TRUE(hwnd) << c.pszName;
        EXPECT_EQ(ControlText(hwnd), c.szShown) << c.pszName;
        const bool fReadOnly = c.szEdited.empty();
        EXPECT_EQ(WinSendMsg(hwnd, MLM_QUERYREADONLY, 0, 0) != 0, fReadOnly) << c.pszName;
        const std::string szTitle = WinQueryWindowTextPtr(WinQueryWindow(hwnd, QW_PARENT));
        EXPECT_EQ(szTitle.find(kTextNotInPage) != std::string::npos, fReadOnly) << c.pszName << ": " << szTitle;
        WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_SAVE), 0);
        EXPECT_EQ(ReadAll(szPath), c.szFile) << c.pszName;
        if (!fReadOnly) {
            WinSendMsg(hwnd, MLM_SETSEL, 0, 0);
            WinSendMsg(hwnd, MLM_INSERT, MPFROMP("x"), 0);
            WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_SAVE), 0);
            EXPECT_EQ(ReadAll(szPath), c.szEdited) << c.pszName;
        }
        WinDestroyWindow(WinQueryWindow(hwnd, QW_PARENT));
    }
    if (pszOld)
        setenv("LC_ALL", szOld.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST_F(TextWindowTest, AFileWithNulBytesAndAMegabyteLineOpensWhole)
{
    std::string szText(1 << 20, 'x');
    szText[10] = '\0';
    szText[20] = '\x1A';
    szText += "\r\nend";
    const std::string szPath = Path("odd.bin");
    std::ofstream(szPath, std::ios::binary) << szText;
    const HWND hwnd = Open(szPath);
    ASSERT_TRUE(hwnd);
    std::string szExpected = szText;
    szExpected.erase(szExpected.size() - 5, 1);  // the CR before the last line
    EXPECT_EQ(ControlText(hwnd), szExpected);
    WinUpdateScreen(DeskWorkArea(), TRUE);
}

// Opened for text only, a file is text up to its end: a byte below a tab far into it
// leaves no window (the binary window takes it), a text opens whole.
TEST_F(TextWindowTest, OpeningForTextOnlyFindsABinaryByteWhileReading)
{
    const std::string szPath = Path("late.bin");
    std::string szBytes(300000, 'a');
    szBytes[299000] = '\x01';
    std::ofstream(szPath, std::ios::binary) << szBytes;
    const HWND hwndActive = DeskActiveDoc();
    EXPECT_EQ(TextOpenIfText(szPath.c_str()), TextOpening::NotText);
    EXPECT_EQ(DeskActiveDoc(), hwndActive) << "no window is left";

    szBytes[299000] = '\t';
    std::ofstream(szPath, std::ios::binary) << szBytes;
    ASSERT_EQ(TextOpenIfText(szPath.c_str()), TextOpening::Opened);
    const HWND hwnd = WinQueryFocus();
    EXPECT_EQ(ControlText(hwnd), szBytes);
    WinDestroyWindow(WinQueryWindow(hwnd, QW_PARENT));
}

// The frame's scroll bars are the text's: their range follows the lines, and a line
// down from the frame's vertical bar scrolls the text.
TEST_F(TextWindowTest, TheFramesScrollBarsScrollTheText)
{
    std::string szText;
    for (int i = 0; i < 100; ++i)
        szText += "line " + std::to_string(i) + "\n";
    const std::string szPath = Path("long.txt");
    std::ofstream(szPath, std::ios::binary) << szText;
    const HWND hwnd = Open(szPath);
    ASSERT_TRUE(hwnd);
    const HWND hwndVert = WinWindowFromID(WinQueryWindow(hwnd, QW_PARENT), FID_VERTSCROLL);
    ASSERT_TRUE(hwndVert);
    EXPECT_GT(WinSendMsg(hwndVert, SBM_QUERYRANGE32, MPFROMLONG(FALSE), 0), 50);
    EXPECT_EQ(WinSendMsg(hwndVert, SBM_QUERYPOS32, 0, 0), 0);

    WinSendMsg(WinQueryWindow(hwnd, QW_PARENT), WM_VSCROLL, MPFROMSHORT(FID_VERTSCROLL), MPFROM2SHORT(0, SB_LINEDOWN));
    EXPECT_EQ(WinSendMsg(hwnd, MLM_QUERYFIRSTCHAR, MPFROMLONG(TRUE), 0), MRESULT(7));  // "line 0\n"
    EXPECT_EQ(WinSendMsg(hwndVert, SBM_QUERYPOS32, 0, 0), 1);
}

}  // namespace
