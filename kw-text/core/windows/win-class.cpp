// The class registry: registration, look-up by exact name, the toolkit's own classes
// that WinInitialize registers, and freeing every class at WinTerminate.
#include <array>
#include <cstring>
#include <forward_list>
#include <new>

#include "kw-text/core/windows/wnd.h"

namespace {

// Newest first; the records never move, windows point at them.
std::forward_list<WINCLASS> &ClassList()
{
    static std::forward_list<WINCLASS> classes;
    return classes;
}

// The toolkit's classes in the order WinInitialize registers them. Their modules
// supply the procedure and the window-data size.
struct ToolkitClass {
    const char *pszName;
    uint32_t flClassStyle;
    PFNWP pfnwp;
    uint16_t cbWindowData;
};

std::array<ToolkitClass, 9> &ToolkitClasses()
{
    static std::array<ToolkitClass, 9> classes{{
        {"#FWIN", 0x38000038, nullptr, 0},
        {"#TBAR", 0x38400010, nullptr, 0},
        {"#MENU", 0x3C000010, nullptr, 0},
        {"#EFLD", 0x38000018, nullptr, 0},
        {"#LBOX", 0x38000018, nullptr, 0},
        {"#CBOX", 0x38000010, nullptr, 0},
        {"#BTTN", 0x38000018, nullptr, 0},
        {"#STAT", 0x38000018, nullptr, 0},
        {"#SBAR", 0x38000018, nullptr, 0},
    }};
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

BOOL WinProvideToolkitClass(const char *pszClass, PFNWP pfnwp, uint16_t cbWindowData)
{
    if (!pszClass)
        return FALSE;
    for (ToolkitClass &tc : ToolkitClasses()) {
        if (std::strcmp(tc.pszName, pszClass) == 0) {
            tc.pfnwp = pfnwp;
            tc.cbWindowData = cbWindowData;
            return TRUE;
        }
    }
    return FALSE;
}

// Registers, in their order, the toolkit classes whose modules have handed in their
// procedure.
void WndRegisterToolkitClasses()
{
    for (const ToolkitClass &tc : ToolkitClasses())
        if (tc.pfnwp)
            WinRegisterClass(tc.pszName, tc.pfnwp, tc.flClassStyle, tc.cbWindowData);
}
