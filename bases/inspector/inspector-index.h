// The index window's tree as the inspectors fill it: emptied, filled line by line,
// its top line and current line put back; and what tells a changed index file from
// the one last read.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bases/readers/read-status.h"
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
// The line selected and scrolled into view; the focus stays where it is.
void IndexSelect(HWND hwndIndx, int64_t iItem);
// The selected line, if any, deselected: the record shown has no line.
void IndexDeselect(HWND hwndIndx);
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

class Inspector;

// One record of an index as its window shows it.
struct IndexEntry {
    std::string szText;
    uint16_t fs = 0;
    uint32_t ulHandle = 0;  // the record the line goes to
};

// A format's index file as the window shows it: the head and foot lines around one
// line per record.
struct IndexSource {
    std::string szHead, szFoot;
    uint64_t cRecords = 0;  // the records read, a partial last one included when it is
    uint64_t cbRecord = 0;
    uint64_t cbFile = 0;
    std::function<ReadResult<IndexEntry>(uint64_t k)> read;
};

// The index window's lines as last read into it, so that an index file unchanged since
// then only moves the selection.
class IndexLines {
public:
    // The window is to be read afresh at the next fill.
    void Forget() { hwndFilled_ = nullptr; }
    // When the window holds the file as it is now, the line of the current record is
    // selected (none is, when it has no line) and the answer is true.
    bool Follow(HWND hwndIndx, const std::optional<IndexStamp> &stamp, uint32_t ulCurrent);
    // Before the file is read: the top line remembered, WM_INDXSIZE (0, 0), every line
    // deleted.
    void Begin(HWND hwndIndx);
    // Every record read into the window with redrawing off: the head line, a line per
    // record, the foot line, WM_INDXSIZE (record count, file length), the top line put
    // back and the current record's line selected. A failed read or insert is
    // reported and leaves the window empty.
    void Fill(Inspector &spy, HWND hwndIndx, const IndexSource &src, uint32_t ulCurrent,
              const std::optional<IndexStamp> &stamp);

private:
    HWND hwndFilled_ = nullptr;
    IndexStamp stamp_;
    int64_t iTop_ = -1;
    std::vector<uint32_t> aulHandles_;  // of the lines from 1 on
};
