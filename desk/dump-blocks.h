// The hex dump control's data blocks served from a file: the answer to its data-block
// request for a range of the file, and the block given back. The binary window serves
// a whole file this way, a dump window the range of one record.
#pragma once

#include <cstdint>

#include "kw-text/controls/hexdump.h"
#include "kw-text/support/offset-file.h"

// Answers the request hdb for the file's bytes from lStart, lLength long: the range
// becomes hdb's lMin and lMax (a request at 0 starts at lStart); a range that fits in
// one block is served whole, else the bytes asked for (at most one block), cut at the
// range's end. A file cut short since the range was taken shows what is still there
// (lMax moves in). FALSE with no block when nothing can be read at the offset. A block
// served goes back with FreeDumpBlock.
bool ServeDumpBlock(HDB &hdb, OffsetFile &file, int64_t lStart, int64_t lLength);
void FreeDumpBlock(HDB &hdb);
