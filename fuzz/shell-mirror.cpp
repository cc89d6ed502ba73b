// Fuzzes the shell's screen mirror with what a shell may write, resized on the way, and
// the search for a cursor report among typed bytes. The image must always have the
// mirror's size with the cursor on it, and be the very image of a mirror that leaves
// every byte to libvterm; a report found must have been taken out whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kw-text/device/shell/terminal-shell.h"
#include "kw-text/device/shell/vterm-mirror.h"

namespace {

void CheckImage(const VtermMirror &mirror)
{
    const CellImage img = mirror.Image();
    if (img.cx != mirror.Width() || img.cy != mirror.Height() || img.cells.size() != size_t(img.cx) * img.cy)
        std::abort();
    if (img.xCursor < 0 || img.xCursor >= img.cx || img.yCursor < 0 || img.yCursor >= img.cy)
        std::abort();
}

void CheckSame(const VtermMirror &mirror, const VtermMirror &mirrorVterm)
{
    const CellImage img = mirror.Image();
    const CellImage imgVterm = mirrorVterm.Image();
    if (img.cells != imgVterm.cells || img.xCursor != imgVterm.xCursor || img.yCursor != imgVterm.yCursor)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pb, size_t cb)
{
    if (cb < 4)
        return 0;
    // The first four bytes choose the size at start and the size after the first half.
    VtermMirror mirror(uint16_t(1 + pb[0] % 100), uint16_t(1 + pb[1] % 40));
    VtermMirror mirrorVterm(mirror.Width(), mirror.Height());
    mirrorVterm.PutOwnText(false);
    const std::string_view sz(reinterpret_cast<const char *>(pb + 4), cb - 4);
    for (VtermMirror *pmirror : {&mirror, &mirrorVterm})
        pmirror->Feed(sz.substr(0, sz.size() / 2));
    CheckImage(mirror);
    CheckSame(mirror, mirrorVterm);
    for (VtermMirror *pmirror : {&mirror, &mirrorVterm})
        pmirror->Resize(uint16_t(1 + pb[2] % 100), uint16_t(1 + pb[3] % 40));
    CheckImage(mirror);
    for (VtermMirror *pmirror : {&mirror, &mirrorVterm})
        pmirror->Feed(sz.substr(sz.size() / 2));
    CheckImage(mirror);
    CheckSame(mirror, mirrorVterm);

    std::string szInput(sz);
    const size_t cbBefore = szInput.size();
    if (const std::optional<CursorReport> report = TakeCursorReport(szInput)) {
        // ESC [ row ; column R is at least six bytes.
        if (report->x < 0 || report->y < 0 || szInput.size() + 6 > cbBefore)
            std::abort();
    } else if (szInput.size() != cbBefore) {
        std::abort();
    }
    return 0;
}
