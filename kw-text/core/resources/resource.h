// The resource file's calls: loading typed, numbered records, and turning them into
// strings, accelerator tables, menus, help tables and the dialog-template walk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kw-text/support/kw-types.h"

// ---------------------------------------------------------------------------------
// Records. The file is a flat sequence of records, each an 8-byte header (type, id,
// a reserved word, cb = the whole record's size) and its payload, all little-endian.

enum : uint16_t {
    RT_ACCELTABLE = 1,
    RT_DIALOG = 2,
    RT_STRING = 3,
    RT_MENU = 4,
    RT_HELPTABLE = 9,
};

inline constexpr size_t kResourceHeaderSize = 8;
// Strings per RT_STRING block; string n lies in block n / 16 + 1.
inline constexpr uint16_t kStringsPerBlock = 16;
// A string holds at most this many characters (its length byte counts the zero too).
inline constexpr size_t kStringMaxChars = 254;

// The record of this type and id, header first, as the caller's own copy; empty when
// the file or the record cannot be found or read. pszFile may be null: the program's
// own executable is searched then.
std::vector<uint8_t> WinLoadResource(const char *pszFile, uint16_t usType, uint16_t id);

// Copies string idString into pszBuffer (cchMax counts the terminating zero) and
// returns the number of characters copied; 0 when cchMax is 0 or the string cannot be
// loaded, and the buffer is then left as it was.
uint16_t WinLoadString(const char *pszFile, uint16_t idString, uint16_t cchMax, char *pszBuffer);

// The program's own file, as the search for a resource file sees it. Tests and
// programs that run from somewhere unusual set it; null returns to what the system
// says (/proc/self/exe).
void ResSetProgramPath(const char *pszPath);

// ---------------------------------------------------------------------------------
// Accelerator tables: a count and 6-byte entries (fs, key, cmd), kept in memory as a
// list of entries. The on-file layout is what WinCopyAccelTable counts in bytes.

enum : uint16_t {
    AF_CHAR = 0x0001,        // key is a character, stored upper-cased
    AF_VIRTUALKEY = 0x0002,  // key is a VK_* code
    AF_SCANCODE = 0x0004,    // key is a scan code
    AF_SHIFT = 0x0008,
    AF_CONTROL = 0x0010,
    AF_ALT = 0x0020,
    AF_LONEKEY = 0x0040,     // the release of a key pressed alone
    AF_SYSCOMMAND = 0x0100,  // produces WM_SYSCOMMAND
    AF_HELP = 0x0200,        // produces WM_HELP
};

struct ACCEL {
    uint16_t fs = 0;
    uint16_t key = 0;
    uint16_t cmd = 0;
    friend bool operator==(const ACCEL &, const ACCEL &) = default;
};

struct ACCELTABLE {
    std::vector<ACCEL> aaccel;
};

inline constexpr size_t kAccelEntrySize = 6;

// A private copy with the character keys upper-cased; null without memory. The copy
// belongs to the caller until it is given to a frame or destroyed.
ACCELTABLE *WinCreateAccelTable(const ACCELTABLE *pacct);
BOOL WinDestroyAccelTable(ACCELTABLE *pacct);
// The bytes the table takes in the file's layout when pacctDst is null; otherwise
// copies as many whole entries as cbDst bytes hold and returns their bytes; 0 when not
// even the count fits.
uint16_t WinCopyAccelTable(const ACCELTABLE *pacct, ACCELTABLE *pacctDst, uint16_t cbDst);
// Loads RT_ACCELTABLE id and makes a private table of it; null when either fails.
ACCELTABLE *WinLoadAccelTable(const char *pszFile, uint16_t id);

// ---------------------------------------------------------------------------------
// Menus: the item record of the MM_* item messages and what a template fills in.

enum : uint16_t {
    MIS_TEXT = 0x0001,
    MIS_SEPARATOR = 0x0004,
    MIS_SUBMENU = 0x0010,
    MIS_SYSCOMMAND = 0x0040,
    MIS_HELP = 0x0080,
    MIS_STATIC = 0x0100,
};

enum : uint16_t {
    MIA_CHECKED = 0x2000,
    MIA_DISABLED = 0x4000,
    MIA_HILITED = 0x8000,
};

enum : uint32_t {
    MS_ACTIONBAR = 0x0001,
};

enum : uint16_t {
    MM_INSERTITEM = 0x0180,  // MENUITEM *; text or null; position, -1 bad position, -2 no memory
};

// The frame control id of a frame's menu bar.
inline constexpr uint16_t FID_MENU = 0x8005;

struct MENUITEM {
    int16_t iPosition = -1;  // -1 appends
    uint16_t afStyle = 0;
    uint16_t afAttribute = 0;
    uint16_t id = 0;
    HWND hwndSubMenu = nullptr;
    uintptr_t hItem = 0;
};

// Creates the menu bar of hwndFrame from a menu template of cbTemplate bytes and fills
// it; null when the bar cannot be created or the template runs past its bytes.
HWND WinCreateMenu(HWND hwndFrame, const void *pvTemplate, size_t cbTemplate);
// Loads RT_MENU id and creates the menu bar from it.
HWND WinLoadMenu(HWND hwndFrame, const char *pszFile, uint16_t id);

// One item of a menu template, read and checked: its submenu's items follow in
// aSubItems (only with MIS_SUBMENU).
struct MenuTemplateItem {
    uint16_t id = 0;
    uint16_t afStyle = 0;
    uint16_t afAttribute = 0;
    std::string szText;
    std::vector<MenuTemplateItem> aSubItems;
};

// The items of a template, or nullopt when a count, a text or a submenu runs past the
// bytes (or submenus nest deeper than kMenuMaxDepth). Bytes after the walk are ignored.
inline constexpr int kMenuMaxDepth = 32;
std::optional<std::vector<MenuTemplateItem>> ParseMenuTemplate(std::span<const uint8_t> abTemplate);

// What filling a menu does to windows, so the walk can be driven without them:
// create the submenu window of an item (null ends the fill) and insert an item
// (MM_INSERTITEM's answer; a negative one ends the fill).
struct MenuFillOps {
    std::function<HWND(HWND hwndMenu, uint16_t idSubMenu)> createSubMenu;
    std::function<int16_t(HWND hwndMenu, const MENUITEM &mi, const char *pszText)> insertItem;
};
// Fills hwndMenu from the items in template order; FALSE when the fill ended early
// (the items inserted before stay).
BOOL FillMenuFromTemplate(HWND hwndMenu, const std::vector<MenuTemplateItem> &aItems, const MenuFillOps &ops);

// ---------------------------------------------------------------------------------
// Help tables: help ids and their context strings; the first entry with an id wins.

struct HELPTABLEENTRY {
    uint16_t idHelp = 0;
    std::string szContext;
};

struct HELPTABLE {
    std::vector<HELPTABLEENTRY> aEntries;
};

// Loads RT_HELPTABLE id as a private table; null when it cannot be loaded or an entry
// runs past the record.
HELPTABLE *WinLoadHelpTable(const char *pszFile, uint16_t id);
// Length of the context string + 1 for the first entry with idHelp, copied with its
// zero into pszBuffer when one is given; 0 when the id is not in the table or the
// string and its zero do not fit in cbBuffer.
uint16_t WinQueryHelpContext(const HELPTABLE *pht, uint16_t idHelp, uint16_t cbBuffer, char *pszBuffer);
BOOL WinDestroyHelpTable(HELPTABLE *pht);

// ---------------------------------------------------------------------------------
// Dialog templates: a 4-byte header (cbTemplate, a word not read), 30-byte items in
// pre-order (the first is the dialog window itself), then the strings and control
// data that the items address by offsets from the template's start.

inline constexpr size_t kDlgHeaderSize = 4;
inline constexpr size_t kDlgItemSize = 30;
inline constexpr size_t kDlgMinTemplate = kDlgHeaderSize + kDlgItemSize;

// One item as the dialog manager creates it. Texts and control data point into the
// template, so they live as long as its bytes; cbCtlData is what lies between the
// control data and the template's end (the class reads its own layout from there).
struct DLGITEMINFO {
    int iParent = -1;  // index of the enclosing item; -1 for the root
    uint16_t cChildren = 0;
    const char *pszClass = nullptr;
    const char *pszText = nullptr;
    uint32_t flStyle = 0;
    int16_t x = 0;
    int16_t y = 0;
    int16_t cx = 0;
    int16_t cy = 0;
    uint16_t id = 0;
    const uint8_t *pCtlData = nullptr;
    size_t cbCtlData = 0;
};

// The items in template (creation) order, or nullopt when the template is shorter
// than its header and one item, longer than its bytes, or an item, a string or a
// control-data offset lies outside it.
std::optional<std::vector<DLGITEMINFO>> ParseDlgTemplate(std::span<const uint8_t> abTemplate);

// Creates the window of one item: the item's class, text, style, position, size, id
// and control data, inserted behind HWND_TOP. The control data goes with the number of
// template bytes from it to the template's end, so the class reads its record from
// bytes it knows the length of.
HWND WinCreateDlgItemWindow(const DLGITEMINFO &item, HWND hwndParent, HWND hwndOwner);

// Creates the items in template order: the root with hwndParent, every other item with
// the window made for its enclosing item. A null window ends the walk: FALSE.
using PFNCREATEDLGITEM = std::function<HWND(const DLGITEMINFO &item, HWND hwndParent)>;
BOOL WalkDlgTemplate(const std::vector<DLGITEMINFO> &aItems, HWND hwndParent, const PFNCREATEDLGITEM &pfnCreate);
