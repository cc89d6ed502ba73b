// Fuzzes the readers of a captured screen: terminal text with colour sequences (what tmux
// gives back) and the Linux console's /dev/vcsa image. Any bytes must give an image of
// exactly the asked size, or a refusal, and never read or write out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kw-text/device/shell/screen-capture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pb, size_t cb)
{
    if (cb < 2)
        return 0;
    // The first two bytes choose the image size, so small and odd sizes are tried too.
    const uint16_t cx = uint16_t(1 + pb[0] % 120);
    const uint16_t cy = uint16_t(1 + pb[1] % 50);
    const std::string_view szText(reinterpret_cast<const char *>(pb + 2), cb - 2);
    const CellImage img = ParseAnsiScreen(szText, cx, cy);
    if (img.cx != cx || img.cy != cy || img.cells.size() != size_t(cx) * cy)
        std::abort();

    if (const std::optional<CellImage> vcsa = ParseVcsa({pb, cb})) {
        if (vcsa->cells.size() != size_t(vcsa->cx) * vcsa->cy || vcsa->cells.empty())
            std::abort();
    }
    return 0;
}
