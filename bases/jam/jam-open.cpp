// Opening a JAM base: from a path in any of its forms, or from the file dialog.
#include <string>

#include "bases/inspector/inspector-files.h"
#include "bases/jam/jam-inspector.h"
#include "desk/desk.h"

namespace {

// Where the JAM file dialog was left: its own directory, name and masks.
FILEDLGSTATE &JamDialogMemory()
{
    static FILEDLGSTATE state = [] {
        FILEDLGSTATE s;
        s.szExtMask = ".JHR";
        return s;
    }();
    return state;
}

}  // namespace

BOOL JamOpenBase(const char *pszPath)
{
    std::string szPath;
    if (pszPath && *pszPath)
        szPath = pszPath;
    else if (!InspectorAskPath(kJamOpenTitle, JamDialogMemory(), szPath))
        return FALSE;
    return InspectorOpen(std::make_unique<JamInspector>(JamHeaderPath(szPath))) != nullptr;
}

void RegisterJamInspector()
{
    RegisterDocOpener(DocOpener::Jam, [](const char *pszPath) { return JamOpenBase(pszPath) != FALSE; });
}
