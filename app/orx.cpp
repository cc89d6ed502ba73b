// Start-up, the command line and shutdown: the program's one entry point, its one
// message loop, and the fixed order in which everything is built and taken down.
#include "app/orx.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

#include "app/app-state.h"
#include "app/banner.h"
#include "app/open-by-type.h"
#include "app/options.h"
#include "app/startup-steps.h"
#include "kw-text/device/input/terminal-input.h"
#include "kw-text/device/terminal/restore.h"
#include "kw-text/device/terminal/terminal-display.h"
#include "kw-text/kw-text.h"
#include "kw-text/support/aux-util.h"
#include "kw-text/support/fd-io.h"
#include "kw-text/support/path.h"
#include "tools/screen-window.h"
#include "tools/text-window.h"

namespace {

// The module name the start-up checks print in their fatal line.
constexpr const char *kModule = "orx.c";

constexpr const char *kMsgNoQueue = "Can't create message queue:\n\nThe good thing to do now is system reboot.\n";
constexpr const char *kMsgNoClasses =
    "Can't register private window classes:\n\nGive the program more memory to run in.\n";
constexpr const char *kMsgNoResources =
    "Can't load resource information:\n\nMake sure there is enough memory available and\n"
    "resource file is found in the startup directory.\n";
constexpr const char *kMsgBadResources =
    "Invalid resource file version:\n\nMake sure executable matches the resource file version.\n";
constexpr const char *kMsgNoScreen =
    "Can't start the screen:\n\nThe terminal (/dev/tty) could not be opened and set up.\n";

void PrintOut(const std::string &sz)
{
    std::fwrite(sz.data(), 1, sz.size(), stdout);
    std::fflush(stdout);
}

// DeskStartDir() from the program's own path (the path of the executable, else argument
// 0); DeskResFile() from its base name.
void SetUpResourcePath(const char *pszArg0)
{
    std::string szProgram;
    if (!QueryProgramPath(szProgram))
        szProgram = pszArg0 ? pszArg0 : "orx";
    std::string szDrive, szDir, szName;
    SplitPath(szProgram.c_str(), &szDrive, &szDir, &szName, nullptr);
    DeskSetStartDir(szDrive + szDir);
    std::string szAbsolute;
    if (QueryTrueName(DeskStartDir().empty() ? "." : DeskStartDir().c_str(), szAbsolute))
        DeskSetStartDir(szAbsolute);
    DeskSetResFile(szName + ".RES");
}

void ReadVideoOptions()
{
    if (const char *pszMode = ScanOption('V', 'M')) {
        uint16_t usMode = 0;
        if (ParseVideoMode(pszMode, &usMode))
            usVideoMode = usMode;
    }
    if (const char *pszFont = ScanOption('V', 'F'))
        usFontHeight = FontHeightFromName(pszFont);
}

void CheckResourceVersion()
{
    char szTitle[256] = {};
    if (!LoadResourceTitle(szTitle, sizeof szTitle))
        WinFatalError(kModule, __LINE__, kMsgNoResources);
    if (std::string_view(szTitle) != kProgramTitle)
        WinFatalError(kModule, __LINE__, kMsgBadResources);
}

// Opens every file named on the command line; with none named, the first thing the
// user sees is the Open File dialog.
void OpenCommandLineFiles()
{
    bool fAnyFile = false;
    const int iOptionsEnd = OptionsEnd(argcSaved, argvSaved);
    for (int i = 1; i < argcSaved; ++i) {
        const char *pszArg = argvSaved[i];
        if (i == iOptionsEnd || IsOptionArgument(argcSaved, argvSaved, i))
            continue;
        fAnyFile = true;
        if (access(pszArg, F_OK) != 0 && !NamesBaseOnDisk(pszArg))
            ShowLocateError(pszArg);
        else
            OpenFileByType(pszArg);
    }
    if (!fAnyFile)
        PostOpenCommand();
}

// A request to end from a signal (WM_QUIT with the signal number) closes the desktop as
// File > Exit does, so documents may ask their question and keep the program running;
// the desktop's own WM_QUIT then ends the loop. A refused close forgets the request.
void RunMessageLoop()
{
    QMSG qmsg;
    for (;;) {
        while (WinGetMsg(&qmsg, nullptr, 0, 0))
            WinDispatchMsg(&qmsg);
        if (qmsg.mp1 == 0 || !WinQueryDesktopWindow())
            return;
        TheTerminalInput().QuitTaken();
        if (WinSendMsg(WinQueryDesktopWindow(), WM_CLOSE, 0, 0) == 0)
            TheTerminalInput().CancelQuit();
    }
}

void TearDown()
{
    RemoveHelpHook();
    DestroyDesktop();
    WinDestroyMsgQueue();
    StopWindowSystem(0);
}

// Ended at once (a hang-up, a second request to end): the changed texts are kept as
// saved copies, then the desktop goes as after File > Exit, so nothing the program held
// is left behind when it exits from wherever the signal found it. Where the copies went
// (or that a text could not be kept) is said on the main screen once the terminal is
// put back, where it stays in view.
void EndAtOnce(int)
{
    const std::string szReport = SavedCopiesReport(TextWriteSavedCopies());
    const UniqueFd fdTerminal(TermFd() >= 0 ? dup(TermFd()) : -1);
    TearDown();
    if (!szReport.empty())
        WriteAll(fdTerminal.Valid() ? fdTerminal.Get() : STDERR_FILENO, szReport);
}

}  // namespace

int OrxMain(int argc, char **argv)
{
    argcSaved = argc;
    argvSaved = argv;
    if (ScanOption('?', 0) || ScanOption('H', 0)) {
        PrintOut(BannerText() + UsageText());
        return 0;
    }
    // A terminal that cannot show a full screen gets no start sequence at all.
    if (const std::string szReason = UnusableTerminalReason(std::getenv("TERM")); !szReason.empty()) {
        std::fprintf(stderr, "%s\n", szReason.c_str());
        return 1;
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    SetUpResourcePath(argc > 0 ? argv[0] : nullptr);
    DeskSetAppOptions(DeskAppOptions() | kAppOptionsAtStart);
    // Display memory and the BIOS data area have no counterpart on a terminal: the
    // screen layer opens the terminal itself when the window system starts.
    AuxSetFatalCallbacks(TermRestore, WinDestroyMsgQueue);
    ScreenCapture();
    ReadVideoOptions();
    usSavedMode = QueryCurrentVideoMode();
    ApplyVideoModeAndFont();

    if (!StartWindowSystem(0x0008))
        WinFatalError(kModule, __LINE__, kMsgNoScreen);
    ShowPointer(false);
    ApplyColourMap(ColourMapFromOptions());
    ApplyWindowSystemOptions(DeviceOptionsFromCommandLine());
    if (!WinCreateMsgQueue(nullptr, 32))
        WinFatalError(kModule, __LINE__, kMsgNoQueue);
    if (!RegisterPrivateClasses())
        WinFatalError(kModule, __LINE__, kMsgNoClasses);
    TheTerminalInput().SetEndingHook(EndAtOnce);
    CheckResourceVersion();
    if (!CreateDesktop())
        WinFatalError(kModule, __LINE__, kMsgNoResources);
    ShowPointer(true);
    InstallHelpHook();

    TextMentionKeptCopies();
    OpenCommandLineFiles();
    RunMessageLoop();

    TearDown();
    if (usVideoMode || usFontHeight)
        RestoreVideoMode();
    PrintOut(BannerText() + CreditsText());
    // Ended by a signal's request: the status says so, as the shell expects.
    const int iSignal = TheTerminalInput().QuitSignal();
    return iSignal ? 128 + iSignal : 0;
}
