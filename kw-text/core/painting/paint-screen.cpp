// The screen side of the window system's start and end: the screen buffer over the
// display memory, what WinInitialize saves and WinTerminate puts back (cursor, palette,
// blinking), the cursor shapes of the adapter, and a change of the screen's size.
#include <array>
#include <vector>

#include "kw-text/core/frames/frames.h"
#include "kw-text/core/painting/paint-hooks.h"
#include "kw-text/core/painting/paint-internal.h"
#include "kw-text/core/painting/paint-refresh.h"
#include "kw-text/core/queue/queue.h"
#include "kw-text/core/windows/wnd.h"
#include "kw-text/device/display/display.h"

namespace {

// Palette services of VioPalette.
enum : uint16_t {
    kPaletteSetAll = 2,
    kPaletteGetAll = 3,
    kIntensityOn = 6,
    kBlinkingOn = 7,
};

constexpr uint16_t kBlankCell = 0x0700;  // character 0 shows as a blank; grey on black

struct ScreenState {
    PS *pps = nullptr;
    uint16_t fsOptions = 0;    // WinInitialize's, after the display's corrections
    bool fRetrace = false;     // screen buffers wait for the retrace
    uint8_t bCursorFirst = 0;  // the cursor shape and position found at start
    uint8_t bCursorLast = 0;
    int16_t xCursor = 0;
    int16_t yCursor = 0;
    bool fPaletteSaved = false;
    int cDispatching = 0;                 // messages being dispatched, nested
    bool fShowWaiting = false;            // the buffer changed during a dispatch
    std::array<uint8_t, 17> abPalette{};  // 16 colours and the border
};

ScreenState screen;

bool IsMonochromeDisplay(uint8_t bDisplay) { return bDisplay == 1 || bDisplay == 4; }
bool HasNoPaletteSave(uint8_t bAdapter) { return bAdapter == 1 || bAdapter == 2 || bAdapter == 10; }
constexpr uint8_t kAdapterCga = 2;

void SetCursorShapeValues(uint8_t bAdapter)
{
    const CursorShapes shapes = CursorShapesForAdapter(bAdapter);
    WinSetSysValue(SV_CURSORFULL, static_cast<int16_t>(shapes.usFullBlock));
    WinSetSysValue(SV_CURSORHALF, static_cast<int16_t>(shapes.usHalfBlock));
    WinSetSysValue(SV_CURSORUNDERLINE, static_cast<int16_t>(shapes.usUnderline));
    WinSetSysValue(SV_CURSORHIDDEN, static_cast<int16_t>(shapes.usHidden));
}

// A buffer over the display memory at the display's current size.
PS *CreateScreenPS()
{
    uint16_t cx = 0;
    uint16_t cy = 0;
    if (!VioQueryScreenSize(&cx, &cy) || cx == 0 || cy == 0 || cx > 32767 || cy > 32767)
        return nullptr;
    uint16_t *pcells = VioScreenMemory();
    if (!pcells)
        return nullptr;
    const SIZEL sizl{static_cast<int16_t>(cx), static_cast<int16_t>(cy)};
    return PsCreate(pcells, &sizl, nullptr, screen.fRetrace ? PSF_RETRACE : 0);
}

}  // namespace

PS *PaintScreen() { return screen.pps; }

void PaintShowScreen()
{
    if (screen.cDispatching > 0)
        screen.fShowWaiting = true;
    else
        PaintShowScreenNow();
}

void PaintShowScreenNow()
{
    screen.fShowWaiting = false;
    if (screen.pps)
        VioShowBuffer();
}

void PaintBeginDispatch() { ++screen.cDispatching; }

void PaintEndDispatch()
{
    if (screen.cDispatching > 0)
        --screen.cDispatching;
}

bool PaintIsDispatching() { return screen.cDispatching > 0; }

void PaintShowWaitingScreen()
{
    if (screen.fShowWaiting)
        PaintShowScreenNow();
}

void PaintFillScreen(uint16_t usCell)
{
    PS *pps = screen.pps;
    if (!pps)
        return;
    for (uint16_t &us : pps->cells) {
        if (pps->fs & PSF_RETRACE)
            VioWaitRetrace();
        us = usCell;
    }
    PaintShowScreen();
}

PS *WinQueryScreenPS() { return screen.pps; }

BOOL WinSetScreenPS(PS *pps)
{
    screen.pps = pps;
    if (pps) {
        WinSetSysValue(SV_CXSCREEN, pps->cx);
        WinSetSysValue(SV_CYSCREEN, pps->cy);
        WinSetSysValue(SV_CXFULLSCREEN, pps->cx);
        WinSetSysValue(SV_CYFULLSCREEN, pps->cy);
    }
    return TRUE;
}

BOOL WinRenewScreenPS()
{
    PS *ppsNew = CreateScreenPS();
    if (!ppsNew)
        return FALSE;
    PS *ppsOld = screen.pps;
    WinSetScreenPS(ppsNew);
    PsDestroy(ppsOld);
    // What was saved under windows belongs to the old screen, and the new memory holds
    // nothing of what the windows show.
    PaintDiscardAllSaved();
    if (HWND hwndDesktop = WinSystemState().hwndDesktop)
        PaintRecompose(hwndDesktop);
    PaintReplaceCursor();
    return TRUE;
}

BOOL WinCheckScreenSize()
{
    uint16_t cx = 0;
    uint16_t cy = 0;
    VioQueryScreenSize(&cx, &cy);
    const PS *pps = screen.pps;
    if (pps && pps->cx == cx && pps->cy == cy)
        return FALSE;
    if (HWND hwndDesktop = WinSystemState().hwndDesktop) {
        WinSendMsg(hwndDesktop, WM_SCREENCHANGED, MPFROM2SHORT(cx, cy), 0);
        // The dialogs and boxes on the desktop hear of it too, so that one sized for the
        // screen can fit the new one; then they come back into reach: one out of sight
        // that holds all input would leave nothing to click.
        if (WinIsWindow(hwndDesktop)) {
            std::vector<HWND> ahwndFrames;
            for (HWND hwnd = WinQueryWindow(hwndDesktop, QW_TOP); hwnd; hwnd = WinQueryWindow(hwnd, QW_NEXT))
                if (WinIsFrameWindow(hwnd))
                    ahwndFrames.push_back(hwnd);
            for (const HWND hwnd : ahwndFrames)
                if (WinIsWindow(hwnd))
                    WinSendMsg(hwnd, WM_SCREENCHANGED, MPFROM2SHORT(cx, cy), 0);
        }
        if (WinIsWindow(hwndDesktop))
            WinKeepFramesInParent(hwndDesktop);
    } else
        WinRenewScreenPS();
    return TRUE;
}

BOOL PaintInitialize(uint16_t fsOptions)
{
    VIODISPLAYINFO info;
    if (!VioQueryDisplay(&info))
        return FALSE;
    if (IsMonochromeDisplay(info.bDisplay))
        fsOptions |= WI_MONOCHROME | WI_KEEPBLINKING;
    if (HasNoPaletteSave(info.bAdapter))
        fsOptions &= static_cast<uint16_t>(~WI_SAVEPALETTE);
    PsDestroy(screen.pps);  // a second start without an end in between
    screen = ScreenState{};
    screen.fsOptions = fsOptions;
    screen.fRetrace = info.bAdapter == kAdapterCga;
    SetCursorShapeValues(info.bAdapter);

    if (!(fsOptions & WI_NOSCREENBUFFER)) {
        PS *pps = CreateScreenPS();
        if (!pps)
            return FALSE;
        WinSetScreenPS(pps);
    }
    // The video mode (WI_SAVEVIDEOMODE) is not saved: a terminal has no modes of its own, only the
    // size that the application may ask for.
    if (fsOptions & WI_SAVEPALETTE)
        screen.fPaletteSaved = VioPalette(kPaletteGetAll, screen.abPalette.data()) != FALSE;
    if (fsOptions & WI_SAVECURSORPOS)
        VioGetCursorPos(&screen.xCursor, &screen.yCursor);
    VioGetCursorShape(&screen.bCursorFirst, &screen.bCursorLast);
    if (!(fsOptions & WI_KEEPBLINKING))
        VioPalette(kIntensityOn, nullptr);

    PaintResetCursor();
    PaintLoadSysColors((fsOptions & WI_MONOCHROME) != 0);
    PaintInstallLogDisplay(true);
    return TRUE;
}

void PaintTerminate(uint16_t fsOptions)
{
    PaintInstallLogDisplay(false);
    PaintDiscardAllSaved();
    PaintResetCursor();
    // A display whose screen goes away as it closes (a terminal's alternate screen) is
    // not shown the blank frame: nobody would see it.
    if (!(fsOptions & WI_KEEPSCREEN) && VioScreenKeptAfterClose())
        PaintFillScreen(kBlankCell);
    if (!(fsOptions & WI_NOSCREENBUFFER)) {
        PsDestroy(screen.pps);
        screen.pps = nullptr;
    }
    const uint16_t fsBoth = screen.fsOptions & fsOptions;
    if ((fsBoth & WI_SAVEPALETTE) && screen.fPaletteSaved)
        VioPalette(kPaletteSetAll, screen.abPalette.data());
    if (!(fsBoth & WI_KEEPBLINKING))
        VioPalette(kBlinkingOn, nullptr);
    if (fsBoth & WI_SAVECURSORPOS)
        VioSetCursorPos(screen.xCursor, screen.yCursor);
    else
        VioSetCursorPos(0, 0);
    VioSetCursorShape(screen.bCursorFirst, screen.bCursorLast);
}
