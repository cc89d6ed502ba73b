// The class registry: registration, look-up by exact name, the toolkit's own classes
// that WinInitialize registers, and freeing every class at WinTerminate.
#include <algorithm>
#include <forward_list>
#include <new>
#include <string>
#include <vector>

#include "kw-text/core/windows/wnd.h"

namespace {

// Newest first; the records never move, windows point at them.
std::forward_list<WINCLASS> &ClassList()
{
    static std::forward_list<WINCLASS> classes;
    return classes;
}

// The toolkit's classes in the order their modules handed them in, which is the order
// WinInitialize registers them in.
struct ToolkitClass {
    std::string strName;
    uint32_t flClassStyle;
    PFNWP pfnwp;
    uint16_t cbWindowData;
};

std::vector<ToolkitClass> &ToolkitClasses()
{
    static std::vector<ToolkitClass> classes;
    return classes;
}

}  // namespace

WINCLASS *WndFindClass(const char *pszClass)
{
    if (!pszClass)
        return nullptr;
    for (WINCLASS &cls : ClassList())
        if (cls.strName == pszClass)
            return &cls;
    return nullptr;
}

WINCLASS *WinRegisterClass(const char *pszClass, PFNWP pfnwp, uint32_t flClassStyle, uint16_t cbWindowData)
{
    // A class without a procedure would end the program at its first WM_CREATE.
    if (!pszClass || !pfnwp || WndFindClass(pszClass))
        return nullptr;
    try {
        ClassList().push_front(WINCLASS{pszClass, flClassStyle, pfnwp, cbWindowData});
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    return &ClassList().front();
}

WINCLASS *WinQueryClassInfo(const char *pszClass, CLASSINFO *pci)
{
    WINCLASS *pcls = WndFindClass(pszClass);
    if (pcls && pci)
        *pci = CLASSINFO{pcls->flClassStyle, pcls->pfnwp, pcls->cbWindowData};
    return pcls;
}

void WndFreeClasses() { ClassList().clear(); }

BOOL WinProvideToolkitClass(const char *pszClass, PFNWP pfnwp, uint16_t cbWindowData, uint32_t flClassStyle)
{
    if (!pszClass || !*pszClass)
        return FALSE;
    std::vector<ToolkitClass> &classes = ToolkitClasses();
    auto it = std::find_if(classes.begin(), classes.end(),
                           [pszClass](const ToolkitClass &tc) { return tc.strName == pszClass; });
    if (!pfnwp) {
        if (it != classes.end())
            classes.erase(it);
        return TRUE;
    }
    try {
        if (it == classes.end())
            it = classes.insert(classes.end(), ToolkitClass{pszClass, 0, nullptr, 0});
    } catch (const std::bad_alloc &) {
        return FALSE;
    }
    it->flClassStyle = flClassStyle;
    it->pfnwp = pfnwp;
    it->cbWindowData = cbWindowData;
    return TRUE;
}

void WndForgetToolkitClasses() { ToolkitClasses().clear(); }

// Registers, in their order, the toolkit classes whose modules have handed in their
// procedure.
void WndRegisterToolkitClasses()
{
    for (const ToolkitClass &tc : ToolkitClasses())
        if (tc.pfnwp)
            WinRegisterClass(tc.strName.c_str(), tc.pfnwp, tc.flClassStyle, tc.cbWindowData);
}
