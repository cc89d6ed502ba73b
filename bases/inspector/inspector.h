// The inspector framework: one modeless dialog per open base in the work area, its
// record (held by the dialog's base-header group control), the commands every format
// shares and the protocol with the message view, dump and index windows. Each format
// adds its constants, tables and the hooks of class Inspector.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bases/readers/base-file.h"
#include "kw-text/controls/hexdump.h"
#include "kw-text/kw-text.h"

// The calls that make the three child windows (each a document frame owned by the
// inspector; the result is its client, or null). Start-up hands them over; without
// them the open commands beep.
using InspectorWindowMaker = HWND (*)(HWND hwndInspector, const char *pszPath);
struct InspectorWindowMakers {
    InspectorWindowMaker pfnView = nullptr;
    InspectorWindowMaker pfnDump = nullptr;
    InspectorWindowMaker pfnIndex = nullptr;
};
void SetInspectorWindowMakers(const InspectorWindowMakers &makers);

// What a format's dialog is made of.
struct InspectorFormat {
    uint16_t idDlg;  // the template, and the base-header group control holding the record
    uint16_t fsKind;
    uint16_t idClose, idView, idDump, idRefresh, idIndex;
    uint16_t idAnchor;  // the child windows are placed on the row below it
    const char *pszIconTitle;
    std::span<const uint16_t> aidNavigation;  // double click goes there
    std::span<const uint16_t> aidNoTabStop;   // text fields Tab passes by
    std::span<const uint16_t> aidWide;        // fields that grow with a wider dialog
    // Controls that grow with a taller dialog; every control below them moves down.
    std::span<const uint16_t> aidTall = {};
    // The rows the tall controls take of those the dialog has beyond its template; null:
    // all of them.
    int16_t (*pfnTallRows)(int16_t cyGained) = nullptr;
};

// The sizes the dialog's controls are laid out for: its template's, and the one it has
// now (kept while it is an icon, when it has the icon's).
struct InspectorLayout {
    int16_t cxTemplate = 0, cyTemplate = 0;
    int16_t cx = 0, cy = 0;
};

// The record of one open base. The format's class holds the header copies and reads
// its files only within one display step.
class Inspector {
public:
    explicit Inspector(std::string szPath) : szPath_(std::move(szPath)) {}
    virtual ~Inspector() = default;
    Inspector(const Inspector &) = delete;
    Inspector &operator=(const Inspector &) = delete;

    // The base's path as it is named on disk.
    const std::string &Path() const { return szPath_; }

    HWND hwndView = nullptr;
    HWND hwndDump = nullptr;
    HWND hwndIndx = nullptr;
    InspectorLayout layout;

    virtual const InspectorFormat &Format() const = 0;
    // The target of a navigation command; nothing when the id is none of the format's.
    virtual std::optional<int64_t> NavigationTarget(uint16_t idCommand) = 0;
    virtual bool TargetAccepted(int64_t target) const = 0;
    // The display step: every panel reset, the files opened, the headers read and shown
    // at the target, the children refilled, the files closed.
    virtual void Display(HWND hwndDlg, int64_t target) = 0;
    virtual int64_t CurrentPosition() const = 0;
    // A child just made gets what the current record gives it.
    virtual void FillView(HWND hwndDlg) = 0;
    virtual void FillDump(HWND hwndDlg) = 0;
    virtual void FillIndex(HWND hwndDlg) = 0;
    // The dump's data request (HDN_QUERYDATA); 1 with a block, 0 without.
    virtual MRESULT ServeBlock(HWND hwndDlg, HDB *phdb) = 0;
    // The index window's selected line chosen.
    virtual void GoToIndexItem(HWND hwndDlg) = 0;
    // The status line's text while the inspector is active.
    virtual std::string StatusText() const { return "Viewing base in " + HostToScreen(Path()); }
    virtual std::string IndexPath() const = 0;
    // The file the view window is named after: the base's own unless the format keeps
    // its text in a file of its own.
    virtual std::string ViewPath() const { return Path(); }
    // False while the base has no index file: the index commands only beep.
    virtual bool IndexOffered() const { return true; }
    // A notification of one of the dialog's controls (WM_CONTROL); true when taken.
    virtual bool Control(HWND /*hwndDlg*/, uint16_t /*idControl*/, uint16_t /*usCode*/) { return false; }

    // A failure in an error box, the first one of a display step; later ones of the
    // same step (and the dump's requests until the next step) only beep, so a damaged
    // record never brings a run of boxes.
    // A box that only informs has its own caption (kMsgBoxNoteCaption).
    void Report(const std::string &szText, const std::string &szDetail = {}, const char *pszCaption = nullptr);
    void BeginStep() { fReported_ = false; }
    // True once the step has shown its box.
    bool Reported() const { return fReported_; }

private:
    std::string szPath_;
    bool fReported_ = false;
};

// Loads the format's dialog in the work area with the record; the dialog owns it from
// here on. Null (after an error box or beep) when it cannot be made.
HWND InspectorOpen(std::unique_ptr<Inspector> pspy);
// The record held by the dialog, or null.
Inspector *InspectorOf(HWND hwndDlg);
MRESULT InspectorDlgProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);

// A navigation step as the command handling takes it: the format's target and check
// (a refused target beeps), then the display step.
void InspectorNavigate(HWND hwndDlg, Inspector &spy, uint16_t idCommand);
// The target's check (a refused one beeps), then the display step.
void InspectorGoTo(HWND hwndDlg, Inspector &spy, int64_t target);
// The open-or-raise of a child window: an existing one is raised, a new one is made,
// placed over the dialog below its anchor and filled.
void InspectorOpenChild(HWND hwndDlg, Inspector &spy, HWND Inspector::*phwnd);

// A data-block request answered from a base file: the area the format dumps, checked
// against the request and read in a block of at most 16,384 bytes.
struct DumpSource {
    int64_t off = 0;  // the dumped area
    int64_t cb = 0;
    int64_t lEnd = 0;          // nothing is read at or past it
    const char *pszSeekError;  // "Can't seek to ... at": the offset follows
    const char *pszReadError;  // "Can't read ... at": the offset and size follow
    // The assertion on the block's end, in the format's words.
    const char *pszEndAssertion = "phdb->lOff + cbData <= pspy->sbh.lfmFrameEnd";
    // The assertion that a request starts before the area's end, in the format's words.
    const char *pszBeforeEndAssertion = "phdb->lOff < (LONG) (loff + cb)";
};
MRESULT InspectorServeBlock(Inspector &spy, BaseFile &file, const DumpSource &src, HDB *phdb);

// A text printed as printf does.
[[gnu::format(printf, 1, 2)]] std::string InspectorPrintf(const char *pszFormat, ...);

// The error box of an inspector: text and detail (a path), captioned " Error! " unless
// a caption is given.
void InspectorError(const std::string &szText, const std::string &szDetail = {}, const char *pszCaption = nullptr);
