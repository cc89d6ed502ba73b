// Fuzzes the readers of a captured screen: terminal text with colour sequences and wide
// or foreign characters (what tmux gives back) and the Linux console's /dev/vcsa image
// with its Unicode characters. Any bytes must give an image of exactly the asked size,
// or a refusal, and never read or write out of bounds; a cell's place never depends on
// the image's width, so colours and wide characters never shift what follows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "kw-text/device/display/glyphs.h"
#include "kw-text/device/shell/screen-capture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pb, size_t cb)
{
    if (cb < 3)
        return 0;
    // The first two bytes choose the image size, so small and odd sizes are tried too;
    // the third the code page the characters are matched against.
    const uint16_t cx = uint16_t(1 + pb[0] % 120);
    const uint16_t cy = uint16_t(1 + pb[1] % 50);
    SetScreenCodePage(pb[2] & 1 ? CodePage::Cp866 : CodePage::Cp437);
    const std::string_view szText(reinterpret_cast<const char *>(pb + 3), cb - 3);
    const CellImage img = ParseAnsiScreen(szText, cx, cy);
    if (img.cx != cx || img.cy != cy || img.cells.size() != size_t(cx) * cy)
        std::abort();
    // The same text in a wider image: the columns both have hold the same cells.
    const uint16_t cxWide = uint16_t(cx + 9);
    const CellImage imgWide = ParseAnsiScreen(szText, cxWide, cy);
    for (size_t y = 0; y < cy; ++y)
        for (size_t x = 0; x < cx; ++x)
            if (img.cells[y * cx + x] != imgWide.cells[y * cxWide + x])
                std::abort();

    const std::span<const uint8_t> bytes(pb + 3, cb - 3);
    if (const std::optional<CellImage> vcsa = ParseVcsa(bytes)) {
        if (vcsa->cells.size() != size_t(vcsa->cx) * vcsa->cy || vcsa->cells.empty())
            std::abort();
        // Unicode characters for every cell, from the input over and over: the cells
        // keep their attributes.
        std::vector<uint8_t> unicode(4 * vcsa->cells.size());
        for (size_t i = 0; i < unicode.size(); ++i)
            unicode[i] = pb[i % cb];
        const std::optional<CellImage> vcsu = ParseVcsa(bytes, unicode);
        if (!vcsu || vcsu->cells.size() != vcsa->cells.size())
            std::abort();
        for (size_t i = 0; i < vcsa->cells.size(); ++i)
            if ((vcsu->cells[i] >> 8) != (vcsa->cells[i] >> 8))
                std::abort();
    }
    return 0;
}
