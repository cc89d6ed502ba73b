// Fuzz target: typed patterns, mount tables and host names through the file dialog's
// pure helpers. Folded paths are absolute with no "." or ".." left, shortened lines fit
// their width, a wildcard always matches the name it was made of, a host name shown
// through either code page is never longer than its bytes, and screen text turned to
// UTF-8 shows as itself again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kw-text/device/display/host-text.h"
#include "kw-text/support/chartab.h"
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

    // Folding without reading backslashes as separators keeps them in the names.
    const std::string szKept = FoldPath(svInput, false);
    if (szKept.empty() || szKept[0] != '/' || FoldPath(szKept, false) != szKept)
        std::abort();

    SetHostTextUtf8(true);
    for (const CodePage cp : {CodePage::Cp437, CodePage::Cp866}) {
        SetScreenCodePage(cp);
        if (HostToScreen(svInput).size() > svInput.size())
            std::abort();
        if (HostToScreen(ScreenToHost(svInput)) != svInput)
            std::abort();
    }
    SetScreenCodePage(CodePage::Cp437);

    for (const MOUNTENTRY &mnt : ParseMountTable(svInput))
        if (mnt.szMountPoint.empty() || mnt.szMountPoint[0] != '/')
            std::abort();
    return 0;
}
