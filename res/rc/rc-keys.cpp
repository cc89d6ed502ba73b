// Key names of accelerator entries: modifiers joined by '+', then one character (a
// character key, stored upper-cased), a virtual key by name, or Scan(n) for a PC scan
// code. Names compare without regard to case.
#include "res/rc/rc-keys.h"

#include <cstdlib>

#include "kw-text/device/input/keys.h"
#include "kw-text/support/chartab.h"

namespace {

// Turns a key name into the fs and key of an ACCEL by peeling modifiers off the front and then
// trying what is left as a single character, a named key and a scan code, in that order. The two
// tables are searched from the start without regard to case, and several spellings may share one
// value. The entry's command is not touched here; the parser fills it in and adds further flags
// afterwards.
struct NamedKey {
    std::string_view svName;
    uint16_t vk;
};

// clang-format off
constexpr NamedKey kVirtualKeys[] = {
    {"Break", VK_BREAK},        {"Backspace", VK_BACKSPACE}, {"Tab", VK_TAB},
    {"Backtab", VK_BACKTAB},    {"Enter", VK_NEWLINE},       {"PadEnter", VK_ENTER},
    {"Shift", VK_SHIFT},        {"Ctrl", VK_CTRL},           {"Alt", VK_ALT},
    {"AltGr", VK_ALTGRAF},      {"Pause", VK_PAUSE},         {"CapsLock", VK_CAPSLOCK},
    {"Esc", VK_ESC},            {"Escape", VK_ESC},          {"Space", VK_SPACE},
    {"PgUp", VK_PAGEUP},        {"PageUp", VK_PAGEUP},       {"PgDn", VK_PAGEDOWN},
    {"PageDown", VK_PAGEDOWN},  {"End", VK_END},             {"Home", VK_HOME},
    {"Left", VK_LEFT},          {"Up", VK_UP},               {"Right", VK_RIGHT},
    {"Down", VK_DOWN},          {"PrtSc", VK_PRINTSCRN},     {"PrintScreen", VK_PRINTSCRN},
    {"Ins", VK_INSERT},         {"Insert", VK_INSERT},       {"Del", VK_DELETE},
    {"Delete", VK_DELETE},      {"ScrollLock", VK_SCRLLOCK}, {"NumLock", VK_NUMLOCK},
    {"SysRq", VK_SYSRQ},        {"F1", VK_F1},               {"F2", VK_F2},
    {"F3", VK_F3},              {"F4", VK_F4},               {"F5", VK_F5},
    {"F6", VK_F6},              {"F7", VK_F7},               {"F8", VK_F8},
    {"F9", VK_F9},              {"F10", VK_F10},             {"F11", VK_F11},
    {"F12", VK_F12},            {"PadPlus", VK_PADPLUS},     {"Pad+", VK_PADPLUS},
    {"PadMinus", VK_PADMINUS},  {"Pad-", VK_PADMINUS},       {"PadCenter", VK_PADCENTER},
    {"Pad5", VK_PADCENTER},
};

struct Modifier {
    std::string_view svName;
    uint16_t fs;
};

// Ctrl and Control carry the same flag, so they count as one modifier when repeats are looked for.
constexpr Modifier kModifiers[] = {
    {"Shift", AF_SHIFT}, {"Ctrl", AF_CONTROL}, {"Control", AF_CONTROL}, {"Alt", AF_ALT},
};
// clang-format on

// Scan(n): n decimal or 0x hexadecimal, 1 to 0x7F.
bool ParseScanCode(std::string_view sv, uint16_t &usScan)
{
    // Written in lower case, but compared without regard to case. The length test asks for at
    // least one character between the parentheses, so "Scan()" with its 6 characters is refused.
    constexpr std::string_view kOpen = "scan(";
    if (sv.size() <= kOpen.size() + 1 || !EqualNoCase(sv.substr(0, kOpen.size()), kOpen) || sv.back() != ')')
        return false;
    // strtol needs a terminated string, which a view does not promise. For "Scan(0x2D)" the copy
    // takes 10 - 5 - 1 = 4 characters, "0x2D", giving 45.
    const std::string szNumber(sv.substr(kOpen.size(), sv.size() - kOpen.size() - 1));
    char *pszEnd = nullptr;
    const long l = std::strtol(szNumber.c_str(), &pszEnd, 0);
    // pszEnd must have reached the end, so "Scan(12z)" is not taken as 12. A false leaves usScan
    // alone and sets no message; the caller reports the unknown key.
    if (szNumber.empty() || *pszEnd != '\0' || l < 1 || l > 0x7F)
        return false;
    usScan = static_cast<uint16_t>(l);
    return true;
}

}  // namespace

bool ParseKeyName(std::string_view svName, ACCEL &acc, std::string &szError)
{
    acc.fs = 0;
    acc.key = 0;
    std::string_view sv = svName;
    // Modifiers: a known name followed by '+' and something after it, so "Ctrl++" is
    // Ctrl with the '+' key and "Alt" alone is the Alt key.
    for (bool fMore = true; fMore;) {
        // The table is searched again after each modifier found, so they may come in any order.
        // Every round shortens sv, which ends the loop.
        fMore = false;
        for (const Modifier &mod : kModifiers) {
            const size_t cch = mod.svName.size();
            if (sv.size() > cch + 1 && sv[cch] == '+' && EqualNoCase(sv.substr(0, cch), mod.svName)) {
                // The flag is tested, not the spelling, so "Ctrl+Control+X" is refused as naming
                // Control twice.
                if (acc.fs & mod.fs) {
                    szError = "key \"" + std::string(svName) + "\" names " + std::string(mod.svName) + " twice";
                    return false;
                }
                acc.fs |= mod.fs;
                sv.remove_prefix(cch + 1);
                fMore = true;
                break;
            }
        }
    }
    // The unsigned comparison lets bytes from 0x80 up pass where char is signed. A blank is not
    // accepted as a character; it is written "Space".
    if (sv.size() == 1 && static_cast<unsigned char>(sv[0]) > 0x20) {
        acc.fs |= AF_CHAR;
        // The cast to uint8_t stops sign extension: byte 0xE1 becomes key 0x00E1, not 0xFFE1.
        acc.key = static_cast<uint8_t>(UpperChar(sv[0]));
        return true;
    }
    for (const NamedKey &key : kVirtualKeys) {
        if (EqualNoCase(sv, key.svName)) {
            acc.fs |= AF_VIRTUALKEY;
            acc.key = key.vk;
            return true;
        }
    }
    uint16_t usScan = 0;
    if (ParseScanCode(sv, usScan)) {
        acc.fs |= AF_SCANCODE;
        acc.key = usScan;
        return true;
    }
    // The message quotes the whole name, modifiers included. acc may already hold modifier flags
    // at this point, so it is of use only after a true result.
    szError = "unknown key \"" + std::string(svName) + "\"";
    return false;
}
