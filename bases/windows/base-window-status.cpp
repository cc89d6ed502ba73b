// The status texts of the view, dump and index windows, with their plural endings.
#include <cinttypes>
#include <cstdio>

#include "bases/windows/base-windows.h"

namespace {

// The path shows through the screen's code page.
std::string WithPath(const char *pszHead, std::string_view svPath)
{
    std::string sz = pszHead;
    sz += HostToScreen(svPath);
    return sz;
}

}  // namespace

// The head is built in a fixed buffer and the path appended outside it, so a long path is never
// cut. Offset 0x1A0 with length 1 gives "Viewing msg at 000001a0 of 1 byte in ", then the path.
std::string ViewStatusText(uint64_t lOffset, uint64_t cb, std::string_view svPath)
{
    char ach[96];
    std::snprintf(ach, sizeof ach, "Viewing msg at %08" PRIx64 " of %" PRIu64 " byte%s in ", lOffset, cb,
                  cb == 1 ? "" : "s");
    return WithPath(ach, svPath);
}

std::string DumpStatusText(uint64_t lOffset, uint64_t cb, int64_t lSelStart, int64_t lSelEnd, std::string_view svPath)
{
    char ach[96];
    // Equal ends count as no selection and show the dumped area. The end is inclusive: 16 to 31
    // gives 31 - 16 + 1 = 16 bytes at 00000010.
    if (lSelStart == lSelEnd)
        std::snprintf(ach, sizeof ach, "Dumping msg at %08" PRIx64 " of %" PRIu64 " byte%s in ", lOffset, cb,
                      cb == 1 ? "" : "s");
    else
        std::snprintf(ach, sizeof ach, "Selected %" PRIu64 " bytes at %08" PRIx64 " in ",
                      static_cast<uint64_t>(lSelEnd - lSelStart + 1), static_cast<uint64_t>(lSelStart));
    return WithPath(ach, svPath);
}

std::string IndxStatusText(uint64_t cRecords, std::string_view svPath)
{
    char ach[96];
    // The stem "entr" takes its ending from the count: 1 gives "1 entry", 0 gives "0 entries".
    std::snprintf(ach, sizeof ach, "Viewing index of %" PRIu64 " entr%s in ", cRecords, cRecords == 1 ? "y" : "ies");
    return WithPath(ach, svPath);
}
