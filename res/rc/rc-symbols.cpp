// The predefined names of resource scripts, with the toolkit's own values where its
// headers define them.
#include "res/rc/rc-symbols.h"

#include "kw-text/core/resources/resource.h"
#include "kw-text/kw-text.h"

namespace {

struct Symbol {
    std::string_view svName;
    int64_t lValue;
};

// clang-format off
constexpr Symbol kSymbols[] = {
    // common window styles
    {"WS_VISIBLE", WS_VISIBLE},           {"WS_DISABLED", WS_DISABLED},
    {"WS_CLIPCHILDREN", WS_CLIPCHILDREN}, {"WS_CLIPSIBLINGS", WS_CLIPSIBLINGS},
    {"WS_PARENTCLIP", WS_PARENTCLIP},     {"WS_SAVEBITS", WS_SAVEBITS},
    {"WS_SYNCPAINT", WS_SYNCPAINT},       {"WS_MINIMIZED", WS_MINIMIZED},
    {"WS_MAXIMIZED", WS_MAXIMIZED},       {"WS_TABSTOP", WS_TABSTOP},
    {"WS_GROUP", WS_GROUP},
    // menu item styles and attributes, menu styles
    {"MIS_TEXT", MIS_TEXT},               {"MIS_SEPARATOR", MIS_SEPARATOR},
    {"MIS_SUBMENU", MIS_SUBMENU},         {"MIS_SYSCOMMAND", MIS_SYSCOMMAND},
    {"MIS_HELP", MIS_HELP},               {"MIS_STATIC", MIS_STATIC},
    {"MIA_CHECKED", MIA_CHECKED},         {"MIA_DISABLED", MIA_DISABLED},
    {"MIA_HILITED", MIA_HILITED},
    {"MS_ACTIONBAR", 0x0001},             {"MS_NOSAVEBITS", 0x0002},
    {"MS_POPUP", 0x0004},                 {"MS_SHOWMNEMONIC", 0x0010},
    {"MS_AUTOOPEN", 0x0020},
    // frame creation flags, frame control ids
    {"FCF_TITLEBAR", 0x00000001},         {"FCF_SYSMENU", 0x00000002},
    {"FCF_MENU", 0x00000004},             {"FCF_SIZEBORDER", 0x00000008},
    {"FCF_MINBUTTON", 0x00000010},        {"FCF_MAXBUTTON", 0x00000020},
    {"FCF_VERTSCROLL", 0x00000040},       {"FCF_HORZSCROLL", 0x00000080},
    {"FCF_DLGBORDER", 0x00000100},        {"FCF_BORDER", 0x00000200},
    {"FCF_SHELLPOSITION", 0x00000400},    {"FCF_NOFOCUS", 0x00000800},
    {"FCF_ACCELTABLE", 0x00008000},       {"FCF_SYSMODAL", 0x00010000},
    {"FCF_SCREENALIGN", 0x00020000},      {"FCF_MOUSEALIGN", 0x00040000},
    {"FCF_AUTOCENTER", 0x00080000},
    {"FID_SYSMENU", 0x8002},              {"FID_TITLEBAR", 0x8003},
    {"FID_MINMAX", 0x8004},               {"FID_MENU", FID_MENU},
    {"FID_VERTSCROLL", 0x8006},           {"FID_HORZSCROLL", 0x8007},
    {"FID_CLIENT", 0x8008},
    // system commands
    {"SC_SIZE", 0x8000},                  {"SC_MOVE", 0x8001},
    {"SC_MINIMIZE", 0x8002},              {"SC_MAXIMIZE", 0x8003},
    {"SC_CLOSE", 0x8004},                 {"SC_NEXT", 0x8005},
    {"SC_APPMENU", 0x8006},               {"SC_SYSMENU", 0x8007},
    {"SC_RESTORE", 0x8008},               {"SC_CASCADE", 0x8012},
    {"SC_TILE", 0x8013},
    // dialog ids
    {"DID_OK", 1},                        {"DID_CANCEL", 2},
};
// clang-format on

}  // namespace

std::optional<int64_t> PredefinedValue(std::string_view svName)
{
    for (const Symbol &sym : kSymbols) {
        if (sym.svName == svName)
            return sym.lValue;
    }
    return std::nullopt;
}
