// The state the desktop shares with every document window.
#include "desk/desk-state.h"

namespace {

// Keeps one record of shared values for the whole program, read and written through plain calls
// that neither check a value nor tell anyone of a change. The record is built on the first call,
// so even a call made while other static objects are being set up finds it whole. The strings are
// handed out as a pointer or reference into the record, so setting the same string again can leave
// an earlier one dangling.
struct DeskState {
    std::string szResFile;
    std::string szStartDir;
    uint16_t fsAppOptions = 0;
    uint16_t fsViewOptions = 0;
    HWND hwndMain = nullptr;
    HWND hwndStatus = nullptr;
    HWND hwndActive = nullptr;
    uint16_t fsActiveKind = 0;
};

DeskState &State()
{
    static DeskState state;
    return state;
}

}  // namespace

const char *DeskResFile() { return State().szResFile.c_str(); }
void DeskSetResFile(std::string szPath) { State().szResFile = std::move(szPath); }
const std::string &DeskStartDir() { return State().szStartDir; }
void DeskSetStartDir(std::string szDir) { State().szStartDir = std::move(szDir); }

uint16_t DeskAppOptions() { return State().fsAppOptions; }
void DeskSetAppOptions(uint16_t fs) { State().fsAppOptions = fs; }
uint16_t DeskViewOptions() { return State().fsViewOptions; }
void DeskSetViewOptions(uint16_t fs) { State().fsViewOptions = fs; }

HWND DeskWorkArea() { return State().hwndMain; }
void DeskSetWorkArea(HWND hwnd) { State().hwndMain = hwnd; }
HWND DeskStatusLine() { return State().hwndStatus; }
void DeskSetStatusLine(HWND hwnd) { State().hwndStatus = hwnd; }

HWND DeskActiveDoc() { return State().hwndActive; }
uint16_t DeskActiveKind() { return State().fsActiveKind; }
void DeskSetActiveDoc(HWND hwndClient, uint16_t fsKind)
{
    State().hwndActive = hwndClient;
    // Without a client the kind is stored as 0 whatever the caller passes, so the two fields
    // cannot disagree about there being an active document.
    State().fsActiveKind = hwndClient ? fsKind : 0;
}
