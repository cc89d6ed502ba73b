// What a resource script defines, read and checked, before it is written as records:
// strings, menus, accelerator tables, dialog templates and help tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kw-text/core/resources/resource.h"
#include "res/rc/rc-diag.h"

struct RcString {
    uint16_t id = 0;
    std::string szText;  // code page 437 bytes
    RcWhere where;
};

struct RcMenuItem {
    uint16_t id = 0;
    uint16_t afStyle = 0;
    uint16_t afAttribute = 0;
    std::string szText;
    std::vector<RcMenuItem> aSubItems;  // with MIS_SUBMENU
};

struct RcMenu {
    uint16_t id = 0;
    std::vector<RcMenuItem> aItems;
    RcWhere where;
};

struct RcAccelTable {
    uint16_t id = 0;
    std::vector<ACCEL> aaccel;
    RcWhere where;
};

struct RcDlgItem {
    std::string szClass;
    bool fHasText = false;  // no text stores offset 0 (a null text)
    std::string szText;
    uint32_t flStyle = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    uint16_t id = 0;
    bool fHasCtlData = false;
    std::vector<uint8_t> abCtlData;
    std::vector<RcDlgItem> aChildren;
};

struct RcDialog {
    RcDlgItem root;
    RcWhere where;
};

struct RcHelpTable {
    uint16_t id = 0;
    std::vector<HELPTABLEENTRY> aEntries;
    RcWhere where;
};

// A name the scripts define, in the order they define them.
struct RcDefine {
    std::string szName;
    int64_t lValue = 0;
    RcWhere where;
};

struct RcScript {
    std::vector<RcDefine> aDefines;
    std::vector<RcString> aStrings;
    std::vector<RcMenu> aMenus;
    std::vector<RcAccelTable> aAccelTables;
    std::vector<RcDialog> aDialogs;
    std::vector<RcHelpTable> aHelpTables;
};
