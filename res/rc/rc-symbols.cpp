// The predefined names of resource scripts: the toolkit's own names and values.
#include "res/rc/rc-symbols.h"

#include "kw-text/controls/button.h"
#include "kw-text/controls/entryfield.h"
#include "kw-text/core/resources/resource.h"
#include "kw-text/dialogs/filedlg.h"
#include "kw-text/kw-text.h"

namespace {

// Looks up a script name in a fixed table and gives back the number the toolkit's headers define
// for it. The table pairs each name's spelling with the constant itself, so a changed header value
// is picked up on the next compile, while a new constant stays unknown to scripts until a row is
// added here. The table is built at compile time and never written, so lookups need no set-up and
// may come in any order.
struct Symbol {
    // Views a string literal in the table, which lives as long as the program, so no copy is
    // needed.
    std::string_view svName;
    // 64 bits signed hold both signed and unsigned 32-bit constants unchanged: an unsigned
    // 0x80000000 stays 2147483648 and does not turn negative. The braces in the table reject at
    // compile time a constant that would not fit.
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
    {"MS_ACTIONBAR", MS_ACTIONBAR},       {"MS_NOSAVEBITS", MS_NOSAVEBITS},
    {"MS_POPUP", MS_POPUP},               {"MS_SHOWMNEMONIC", MS_SHOWMNEMONIC},
    {"MS_AUTOOPEN", MS_AUTOOPEN},
    // frame creation flags, frame styles, frame control ids
    {"FCF_TITLEBAR", FCF_TITLEBAR},       {"FCF_SYSMENU", FCF_SYSMENU},
    {"FCF_MENU", FCF_MENU},               {"FCF_SIZEBORDER", FCF_SIZEBORDER},
    {"FCF_MINBUTTON", FCF_MINBUTTON},     {"FCF_MAXBUTTON", FCF_MAXBUTTON},
    {"FCF_VERTSCROLL", FCF_VERTSCROLL},   {"FCF_HORZSCROLL", FCF_HORZSCROLL},
    {"FCF_DLGBORDER", FCF_DLGBORDER},     {"FCF_BORDER", FCF_BORDER},
    {"FCF_SHELLPOSITION", FCF_SHELLPOSITION}, {"FCF_NOFOCUS", FCF_NOFOCUS},
    {"FCF_ACCELTABLE", FCF_ACCELTABLE},   {"FCF_SYSMODAL", FCF_SYSMODAL},
    {"FCF_SCREENALIGN", FCF_SCREENALIGN}, {"FCF_MOUSEALIGN", FCF_MOUSEALIGN},
    {"FCF_AUTOCENTER", FCF_AUTOCENTER},
    {"FS_DLGBORDER", FS_DLGBORDER},
    {"FID_SYSMENU", FID_SYSMENU},         {"FID_TITLEBAR", FID_TITLEBAR},
    {"FID_MINMAX", FID_MINMAX},           {"FID_MENU", FID_MENU},
    {"FID_VERTSCROLL", FID_VERTSCROLL},   {"FID_HORZSCROLL", FID_HORZSCROLL},
    {"FID_CLIENT", FID_CLIENT},
    // system commands
    {"SC_SIZE", SC_SIZE},                 {"SC_MOVE", SC_MOVE},
    {"SC_MINIMIZE", SC_MINIMIZE},         {"SC_MAXIMIZE", SC_MAXIMIZE},
    {"SC_CLOSE", SC_CLOSE},               {"SC_NEXT", SC_NEXT},
    {"SC_APPMENU", SC_APPMENU},           {"SC_SYSMENU", SC_SYSMENU},
    {"SC_RESTORE", SC_RESTORE},           {"SC_CASCADE", SC_CASCADE},
    {"SC_TILE", SC_TILE},
    // control styles
    {"BS_BRACKETS", BS_BRACKETS},         {"BS_DEFAULT", BS_DEFAULT},
    {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX},
    {"ES_AUTOSCROLL", ES_AUTOSCROLL},     {"DT_MNEMONIC", DT_MNEMONIC},
    {"LS_HORZSCROLL", LS_HORZSCROLL},
    // dialog ids, the file dialog and its controls
    {"DID_OK", DID_OK},                   {"DID_CANCEL", DID_CANCEL},
    {"IDD_FILEDLG", IDD_FILEDLG},
    {"DID_FILEDLG_NAME", DID_FILEDLG_NAME},   {"DID_FILEDLG_FILES", DID_FILEDLG_FILES},
    {"DID_FILEDLG_DIRS", DID_FILEDLG_DIRS},   {"DID_FILEDLG_INFO", DID_FILEDLG_INFO},
    {"DID_FILEDLG_DIRECTORY", DID_FILEDLG_DIRECTORY}, {"DID_FILEDLG_SEARCH", DID_FILEDLG_SEARCH},
    {"DID_FILEDLG_LABEL", DID_FILEDLG_LABEL},
    // the help control: its commands, its dialogs and their controls, its styles
    {"HCMD_CONTENTS", HCMD_CONTENTS},     {"HCMD_TOPICLIST", HCMD_TOPICLIST},
    {"HCMD_HISTORY", HCMD_HISTORY},       {"HCMD_BACK", HCMD_BACK},
    {"HCMD_PREVTOPIC", HCMD_PREVTOPIC},   {"HCMD_NEXTTOPIC", HCMD_NEXTTOPIC},
    {"IDD_HELP_TOPICS", IDD_HELP_TOPICS}, {"IDC_HELP_FILTER", IDC_HELP_FILTER},
    {"IDC_HELP_TOPICLIST", IDC_HELP_TOPICLIST}, {"IDC_HELP_TOPICINFO", IDC_HELP_TOPICINFO},
    {"IDD_HELP_HISTORY", IDD_HELP_HISTORY}, {"IDC_HELP_HISTORYLIST", IDC_HELP_HISTORYLIST},
    {"IDC_HELP_HISTORYFILE", IDC_HELP_HISTORYFILE},
    {"TS_BORDER", TS_BORDER},             {"TS_VSCROLL", TS_VSCROLL},
    {"TS_NOLINES", TS_NOLINES},           {"TS_ALWAYSSEL", TS_ALWAYSSEL},
};
// clang-format on

}  // namespace

// The result is a copy of the number, so it stays valid after the text behind svName is gone. An
// unknown or empty name yields an empty optional, not an error; the caller decides what that
// means.
std::optional<int64_t> PredefinedValue(std::string_view svName)
{
    // A plain scan from the top: rows can be grouped by subject, with no sorted order to keep. If
    // a name were entered twice, the upper row would win.
    for (const Symbol &sym : kSymbols) {
        // The whole name must match, case included: "WS_GROUP" is found, "ws_group" and "WS_GRO"
        // are not.
        if (sym.svName == svName)
            return sym.lValue;
    }
    // Kept apart from a found value of 0, so callers must test has_value(), not the number.
    return std::nullopt;
}
