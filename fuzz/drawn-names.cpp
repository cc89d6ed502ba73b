// Fuzz target: host names as boxes, titles and information lines draw them. A name made
// ready with EscapedHostName is one line: WinDrawText with DT_ESCAPED takes it whole and
// draws exactly its glyphs as the screen's code page shows them, as many as the width
// holds. Any text at all drawn line by line with the escapes ends, every line taking
// something.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kw-text/core/painting/paint-internal.h"
#include "kw-text/core/painting/ps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pbData, size_t cbData)
{
    if (cbData < 1 || cbData > 4000)
        return 0;
    const auto cx = static_cast<int16_t>(1 + pbData[0] % 100);
    SetHostTextUtf8((pbData[0] & 0x80) != 0);
    std::string szName(reinterpret_cast<const char *>(pbData + 1), cbData - 1);
    std::erase(szName, '\0');  // a host name holds no NUL

    const SIZEL sizl{cx, 1};
    const PsPtr pps(PsCreate(nullptr, &sizl, nullptr, 0));
    if (!pps)
        return 0;
    const RECTL rcl{0, 0, static_cast<int16_t>(cx - 1), 0};
    const std::string szShown = HostToScreen(szName);
    const std::string szEscaped = EscapedHostName(szName);
    const int16_t cch = WinDrawText(pps.get(), static_cast<int16_t>(szEscaped.size()), szEscaped.c_str(), &rcl, 0x0F,
                                    0x01, DT_ESCAPED | DT_TEXTATTRS);
    const size_t cchFits = std::min<size_t>(szShown.size(), size_t(cx));
    if (szShown.size() <= size_t(cx) && size_t(cch) != szEscaped.size())
        std::abort();  // the whole name on one line
    for (size_t i = 0; i < cchFits; ++i)
        if (CellChar(pps->At(static_cast<int>(i), 0)) != static_cast<uint8_t>(szShown[i]))
            std::abort();

    // The raw bytes as a box's text: each line takes something, so the loop ends.
    for (size_t i = 0; i < szName.size();) {
        const int16_t cchLine =
            WinDrawText(pps.get(), static_cast<int16_t>(szName.size() - i), szName.c_str() + i, &rcl, 0x0F, 0x01,
                        DT_ESCAPED | DT_WORDBREAK | DT_CENTER | DT_MNEMONIC | DT_TEXTATTRS);
        if (cchLine <= 0 || size_t(cchLine) > szName.size() - i)
            std::abort();
        i += size_t(cchLine);
    }
    return 0;
}
