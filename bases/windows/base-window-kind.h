// What the three base windows share: the record of one kind of window (its classes,
// resources, titles, colours, messages and its own message cases), the data every client
// keeps, and the shared client and frame procedures the kinds' procedures call.
#pragma once

#include <cstdint>
#include <string>

#include "kw-text/core/win.h"

// What a client keeps beyond its control: the path it shows and the two numbers the
// inspector last gave it (view: text offset and length; dump: the dumped area's offset
// and length; index: record count and index file length).
struct BaseWindowData {
    std::string szPath;
    uint64_t ulFirst = 0;
    uint64_t ulSecond = 0;
};

struct BaseWindowKind {
    const char *pszClass;
    const char *pszBaseClass;
    uint16_t fsKind;       // the active-document kind bit
    uint16_t idResources;  // the frame's accelerator table
    const char *pszTitle;
    const char *pszIconTitle;
    uint16_t idPopup;      // the pop-up menu of mouse button 2
    uint16_t usColorSet;   // the control's colour-set code in WM_QUERYCOLORS
    uint16_t msgClosed;    // to the inspector when the client goes
    uint16_t msgForward;   // the control's notifications passed to the inspector as
    uint16_t idPassFirst;  // the commands passed to the inspector
    uint16_t idPassLast;
    void (*pfnColors)(uint16_t *pcells);  // the control's colour cells
    uint32_t (*pfnClientStyle)();         // the client's style (low word) from the view options
    const void *pCtlData;                 // the client's creation data
    void (*pfnUseScrollBars)(HWND hwnd, HWND hwndVert, HWND hwndHorz);
    std::string (*pfnStatus)(HWND hwnd, const BaseWindowData &data);
    // The kind's own cases, asked first: TRUE with the result in mr when handled.
    bool (*pfnMessage)(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2, MRESULT &mr);
    // Slot of the kind in the shared registration table.
    int iSlot;
};

extern const BaseWindowKind kViewKind;
extern const BaseWindowKind kDumpKind;
extern const BaseWindowKind kIndxKind;

// The shared procedures of every kind's client and frame.
MRESULT BaseClientProc(const BaseWindowKind &kind, HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
MRESULT BaseFrameProc(const BaseWindowKind &kind, HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
// The control's own procedure under the kind's client.
MRESULT BaseControlProc(const BaseWindowKind &kind, HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
// The client's data, null before creation has finished.
BaseWindowData *BaseWindowDataOf(HWND hwndClient);
// The inspector that owns the client's frame, or null when it is gone.
HWND BaseWindowInspector(HWND hwndClient);
// The status text of the client, when it is the active document.
void BaseWindowRefreshStatus(HWND hwndClient);
// WM_COMMAND id to the inspector, with the accelerator as its source; its answer.
MRESULT BaseWindowPassCommand(HWND hwndClient, uint16_t id);
// Toggles the view option and tells every document frame with msg (mp1 = the option).
void BaseWindowToggleOption(uint16_t fsOption, uint16_t msg);
// The attribute (high byte) of a system colour, as a cell with character 0.
uint16_t BaseWindowColor(int16_t iSlot);
// The client with a new path, title and status once it is made.
HWND BaseWindowCreate(const BaseWindowKind &kind, HWND hwndInspector, const char *pszPath);
