// What the three base windows share beyond every document's kind record: the record of
// one kind of base window (its document kind, title, the inspector's messages and
// commands, its client's style, creation data and scroll bars), the data every client
// keeps, and the shared client procedure the kinds' procedures end in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "desk/doc-kind.h"
#include "kw-text/kw-text.h"

// What a client keeps beyond its control: the path it shows (the document's name) and
// the two numbers the inspector last gave it (view: text offset and length; dump: the
// dumped area's offset and length; index: record count and index file length).
struct BaseWindowData : DocData {
    uint64_t ulFirst = 0;
    uint64_t ulSecond = 0;
};

struct BaseWindowKind {
    const DocKind &doc;
    const char *pszTitle;
    uint16_t msgClosed;    // to the inspector when the client goes
    uint16_t msgForward;   // the control's notifications passed to the inspector as
    uint16_t idPassFirst;  // the commands passed to the inspector
    uint16_t idPassLast;
    uint32_t (*pfnClientStyle)();  // the client's style (low word), from the view options
    const void *pCtlData;          // the client's creation data
    void (*pfnUseScrollBars)(HWND hwnd, HWND hwndVert, HWND hwndHorz);
};

extern const BaseWindowKind kViewKind;
extern const BaseWindowKind kDumpKind;
extern const BaseWindowKind kIndxKind;

// What every kind's client procedure ends in: destruction tells the inspector, the
// inspector's commands go to it, other commands are ignored; the rest is the document
// layer's (DocClientProc).
MRESULT BaseClientProc(const BaseWindowKind &kind, HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
// The control's notifications, passed to the inspector as the kind's forward message.
MRESULT BaseWindowNotify(const BaseWindowKind &kind, HWND hwndClient, MPARAM mp1, MPARAM mp2);
// A client's record, made after its control.
std::unique_ptr<DocData> BaseWindowNewData();
// The two numbers the inspector gives (range, or count and length) kept and shown in
// the status text; TRUE.
MRESULT BaseWindowStoreNumbers(HWND hwndClient, MPARAM mp1, MPARAM mp2);
// The client's data, null for another window or before creation has finished.
BaseWindowData *BaseWindowDataOf(HWND hwndClient);
// The inspector that owns the client's frame, or null when it is gone.
HWND BaseWindowInspector(HWND hwndClient);
// WM_COMMAND id to the inspector, with the accelerator as its source; its answer.
MRESULT BaseWindowPassCommand(HWND hwndClient, uint16_t id);
// Toggles the view option and tells every document frame with msg (mp1 = the option).
void BaseWindowToggleOption(uint16_t fsOption, uint16_t msg);
// The attribute (high byte) of a colour-map slot, as a cell with character 0.
uint16_t BaseWindowColor(int16_t iSlot);
// The client with its path, title and status once it is made; null after the beep.
HWND BaseWindowCreate(const BaseWindowKind &kind, HWND hwndInspector, const char *pszPath);
