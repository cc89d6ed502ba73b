// Fuzz target: any bytes, as a zero-terminated path, through SplitPath and back through
// MergePath; the pieces must put the path back together.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kw-text/support/path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pbData, size_t cbData)
{
    // The path ends at its first zero byte, as a C string does.
    const std::string strInput(reinterpret_cast<const char *>(pbData), cbData);
    const char *pszPath = strInput.c_str();

    std::string strDrive, strDir, strName, strExt;
    const uint16_t fs = SplitPath(pszPath, &strDrive, &strDir, &strName, &strExt);
    if (SplitPath(pszPath, nullptr, nullptr, nullptr, nullptr) != fs)
        std::abort();

    const std::string strMerged = MergePath(strDrive.c_str(), strDir.c_str(), strName.c_str(), strExt.c_str());
    // The pieces cover the path after its leading blanks; only a directory that ends in
    // "." or ".." gets a separator added.
    std::string strExpected = pszPath;
    strExpected.erase(0, std::min(strExpected.find_first_not_of(' '), strExpected.size()));
    if (!strDir.empty() && !IsPathSeparator(strDir.back()))
        strExpected += '/';
    if (strMerged != strExpected)
        std::abort();

    // Splitting the merged path again gives the same flags.
    if (SplitPath(strMerged.c_str(), nullptr, nullptr, nullptr, nullptr) != fs)
        std::abort();
    return 0;
}
