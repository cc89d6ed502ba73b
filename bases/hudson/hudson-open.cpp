// Opening a Hudson base: from its folder or any of its files, or from the file dialog.
#include <string>

#include "bases/hudson/hudson-inspector.h"
#include "bases/inspector/inspector-files.h"
#include "desk/desk.h"
#include "kw-text/support/filedlg.h"

namespace {

// Where the Hudson file dialog was left: its own directory, name and masks.
FILEDLGSTATE &HudsonDialogMemory()
{
    static FILEDLGSTATE state = [] {
        FILEDLGSTATE s;
        s.szExtMask = ".bbs";
        return s;
    }();
    return state;
}

}  // namespace

BOOL HudsonOpenBase(const char *pszPath)
{
    std::string szPath;
    if (pszPath && *pszPath) {
        szPath = pszPath;
    } else if (!InspectorAskPath(kHudsonOpenTitle, HudsonDialogMemory(), szPath)) {
        return FALSE;
    }
    return InspectorOpen(std::make_unique<HudsonInspector>(HudsonBaseFolder(szPath))) != nullptr;
}

void RegisterHudsonInspector()
{
    RegisterDocOpener(DocOpener::Hudson, [](const char *pszPath) { return HudsonOpenBase(pszPath) != FALSE; });
}
