// The index window's tree as the inspectors fill it: emptied, filled line by line,
// its top line and current line put back; and what tells a changed index file from
// the one last read.
#pragma once

#include <cstdint>
#include <string_view>

#include "kw-text/controls/tree.h"
#include "kw-text/kw-text.h"

int64_t IndexTopItem(HWND hwndIndx);
int64_t IndexItemCount(HWND hwndIndx);
// WM_INDXSIZE (0, 0) and every line deleted.
void IndexReset(HWND hwndIndx);
void IndexEnableRedraw(HWND hwndIndx, BOOL fEnable);
// The position the line went to (another than asked when the tree refused it).
int64_t IndexInsert(HWND hwndIndx, int64_t iPos, std::string_view svText, uint16_t fsItem, uint32_t ulHandle);
void IndexSetTop(HWND hwndIndx, int64_t iItem);
void IndexSelect(HWND hwndIndx, int64_t iItem);
// The first selected line, or -1.
int64_t IndexSelection(HWND hwndIndx);
// The handle of a line (0 for none).
uint32_t IndexItemHandle(HWND hwndIndx, int64_t iItem);

// An index file's length and modification time when it was last read into the window.
struct IndexStamp {
    uint64_t cb = 0;
    int64_t lModTime = 0;  // nanoseconds
    bool operator==(const IndexStamp &) const = default;
};
