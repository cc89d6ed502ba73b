// A kind of document window as one record: its kind bit, the control its client is made
// from, its classes, icon title, resources, colours and status text. One client
// procedure and one frame procedure answer the messages every kind answers alike; a
// kind's own client procedure handles its own cases and passes the rest to
// DocClientProc.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "kw-text/kw-text.h"

// One colour cell the client asks its frame for: the cell's index and the colour-map
// slot whose attribute it takes.
struct DocColour {
    uint16_t iCell;
    uint16_t usSlot;
};

// What every document client keeps beyond its control: the name of what it shows. A
// kind with more to keep derives its own record from it.
struct DocData {
    virtual ~DocData() = default;
    std::string szName;
};

struct DocKind {
    uint16_t fsKind;           // the kind bit of the active document
    const char *pszBaseClass;  // the control the client class is made from; null: none,
                               // the client draws itself (flClassStyle below)
    const char *pszClass;      // the client's class
    const char *pszIconTitle;  // what a minimised frame shows
    uint16_t idAccel;          // the frame's resource id (its accelerator table)
    uint16_t idPopup;          // the pop-up menu of mouse button 2
    uint16_t usColorSet;       // the colour-set code the client asks its frame with
    std::span<const DocColour> colours;
    uint16_t fsCommands;  // the kDocCan* commands the kind offers
    PFNWP pfnClientProc;  // the class procedure: the kind's cases, then DocClientProc
    std::string (*pfnStatusText)(HWND hwndClient);
    // Whether the client has something selected; null: always (nothing to ask).
    bool (*pfnHasSelection)(HWND hwndClient);
    // The client's notifications (WM_CONTROL to the frame, mp1 and mp2 as they came);
    // null: none is answered (0).
    MRESULT (*pfnNotify)(HWND hwndClient, MPARAM mp1, MPARAM mp2);
    // The client's record, made after its control is created; null: a plain DocData.
    std::unique_ptr<DocData> (*pfnNewData)();
    // The class style of a client without a base control.
    uint32_t flClassStyle = 0;
    // The entry of the window help table that F1 in the window leads to; 0: the frame's
    // resource id (kinds that share an accelerator table need not share a topic).
    uint16_t idHelp = 0;
};

// The edit and file commands a document offers, and whether it has a selection: what a
// document answers to WM_QUERYDOCCOMMANDS, from which the desktop's menus enable items.
inline constexpr uint16_t kDocCanSave = 0x0001;       // Save and Save as
inline constexpr uint16_t kDocCanEdit = 0x0002;       // Cut, Paste and Clear
inline constexpr uint16_t kDocCanCopy = 0x0004;       // Copy and Select all
inline constexpr uint16_t kDocHasSelection = 0x0008;  // something is selected

// The document layer's messages to a document client: its kind record (a const DocKind
// pointer), and its commands and selection (kDoc* bits).
enum : uint16_t {
    WM_QUERYDOCKIND = 0x1100,
    WM_QUERYDOCCOMMANDS = 0x1101,
};

// Registers the kind's client class on its base control, with room for the client's
// record after the control's own data; a kind without a base control gets the default
// window procedure beneath its own.
bool DocRegisterKind(const DocKind &kind);
// The messages every kind's client answers alike: creation and destruction of its
// record, activation with the active document and the status text, the frame's
// minimise/maximise record, mouse button 2 and its pop-up menu, WM_CLOSE (the frame is
// destroyed) and the two queries above; the rest goes to the base control.
MRESULT DocClientProc(const DocKind &kind, HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
// The frame's subclass for every kind: the client's colours, the icon of a minimised
// frame and the client's notifications; the rest goes to DocDefProc.
MRESULT DocFrameProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);

// A document frame in the work area for the kind (see DocCreateFrame) and its client of
// the kind's class with the style and creation data, its scroll bars not yet given.
// Null (the frame destroyed, with the error beep) when a part cannot be made.
HWND DocCreateWindow(const DocKind &kind, uint32_t flStyle, void *pCtlData, uint32_t flFrameExtra = 0);

// The client's record, null when there is none (yet).
DocData *DocQueryData(const DocKind &kind, HWND hwndClient);
// The kind of a document client, null for any other window.
const DocKind *DocKindOf(HWND hwndClient);
// The client's name, "" when it has none.
std::string DocQueryName(HWND hwndClient);
// The status line shows the client's status text when the client is the active
// document.
void DocRefreshStatus(HWND hwndClient);
