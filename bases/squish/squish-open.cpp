// Opening a Squish base: from a path in any of its forms, or from the file dialog.
#include <string>

#include "bases/squish/squish-inspector.h"
#include "desk/desk.h"

namespace {

// Where the Squish file dialog was left: its own directory, name and masks.
FILEDLGSTATE &SquishDialogMemory()
{
    static FILEDLGSTATE state = [] {
        FILEDLGSTATE s;
        s.szExtMask = ".SQD";
        return s;
    }();
    return state;
}

}  // namespace

BOOL SquishOpenBase(const char *pszPath)
{
    std::string szPath;
    if (pszPath && *pszPath)
        szPath = pszPath;
    else if (!InspectorAskPath(kSquishOpenTitle, SquishDialogMemory(), szPath))
        return FALSE;
    return InspectorOpen(std::make_unique<SquishInspector>(SquishDataPath(szPath))) != nullptr;
}

void RegisterSquishInspector()
{
    RegisterDocOpener(DocOpener::Squish, [](const char *pszPath) { return SquishOpenBase(pszPath) != FALSE; });
}
