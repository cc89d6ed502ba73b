// Fuzz target: typed patterns and mount tables through the file dialog's pure
// helpers. Folded paths are absolute with no "." or ".." left, shortened lines fit their
// width, and a wildcard always matches the name it was made of.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kw-text/support/filedlg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pbData, size_t cbData)
{
    if (cbData < 1)
        return 0;
    const size_t cchWidth = pbData[0];
    const std::string_view svInput(reinterpret_cast<const char *>(pbData + 1), cbData - 1);

    const std::string szFolded = FoldPath(svInput);
    if (szFolded.empty() || szFolded[0] != '/' || szFolded.find("//") != std::string::npos ||
        szFolded.find("/./") != std::string::npos || szFolded.find("/../") != std::string::npos ||
        szFolded.ends_with("/.") || szFolded.ends_with("/..") || FoldPath(szFolded) != szFolded)
        std::abort();

    const std::string szShort = ShortenPath(svInput, cchWidth);
    if (svInput.size() <= cchWidth ? szShort != svInput : szShort.size() > cchWidth)
        std::abort();

    const size_t ichSplit = svInput.find('\n');
    const std::string_view svSpec = svInput.substr(0, ichSplit);
    const std::string_view svName = ichSplit == svInput.npos ? svInput : svInput.substr(ichSplit + 1);
    MatchFileSpec(svSpec, svName);
    if (!MatchFileSpec(svName, svName))
        std::abort();

    for (const MOUNTENTRY &mnt : ParseMountTable(svInput))
        if (mnt.szMountPoint.empty() || mnt.szMountPoint[0] != '/')
            std::abort();
    return 0;
}
