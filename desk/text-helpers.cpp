// Small string and list helpers.
#include "desk/text-helpers.h"

#include <cstdlib>
#include <cstring>

#include "kw-text/support/path.h"

namespace {

// Edits C strings in place or through the caller's pointer, builds list elements that hold a text,
// and rebuilds paths with another extension. SkipBlanks and TrimBlanks share this test, which
// compares fixed character codes and so ignores the locale. ReplaceString and NewTextElement leave
// nothing allocated behind when they fail.
bool IsBlank(char ch) { return ch == ' ' || (ch >= '\x09' && ch <= '\x0D'); }

}  // namespace

char SkipBlanks(char **ppsz)
{
    // The terminating zero is not blank, so the loop ends there at the latest.
    while (IsBlank(**ppsz))
        ++*ppsz;
    return **ppsz;
}

char TrimBlanks(char **ppsz)
{
    const char ch = SkipBlanks(ppsz);
    if (ch == 0)
        return 0;
    // The first character is not blank, so the cut stops before it.
    for (char *pch = *ppsz + std::strlen(*ppsz) - 1; pch > *ppsz && IsBlank(*pch); --pch)
        *pch = 0;
    return ch;
}

size_t CopyPadded(char *pchTarget, const char *pszSource, size_t cbTarget)
{
    const size_t cch = pszSource ? std::strlen(pszSource) : 0;
    // A source of exactly cbTarget characters takes the other branch and gets no terminator.
    if (cch < cbTarget) {
        if (cch)
            std::memcpy(pchTarget, pszSource, cch);
        std::memset(pchTarget + cch, 0, cbTarget - cch);
    } else {
        std::memcpy(pchTarget, pszSource, cbTarget);
    }
    return cch;
}

BOOL ReplaceString(char **ppsz, const char *pszNew)
{
    char *pszCopy = nullptr;
    if (pszNew) {
        const size_t cb = std::strlen(pszNew) + 1;
        pszCopy = static_cast<char *>(std::malloc(cb));
        if (!pszCopy)
            return FALSE;
        std::memcpy(pszCopy, pszNew, cb);
    }
    // Freed only after the copy is made, so pszNew may point into the old string.
    std::free(*ppsz);
    *ppsz = pszCopy;
    return TRUE;
}

TEXTELEMENT *NewTextElement(PLE *ppleList, const char *pch, int cch, int16_t sPos)
{
    const size_t cchText = cch < 0 ? std::strlen(pch) : static_cast<size_t>(cch);
    const size_t cb = sizeof(TEXTELEMENT) + cchText;  // ach[1] holds the zero
    // The size is cast to 16 bits below, and this limit also keeps cchText within the element's
    // cch.
    if (cb > UINT16_MAX)
        return nullptr;
    auto *pte = static_cast<TEXTELEMENT *>(LstCreateElement(static_cast<uint16_t>(cb)));
    if (!pte)
        return nullptr;
    // With a null ppleList the element stays unlinked and belongs to the caller.
    if (ppleList && LstInsertElement(ppleList, pte, sPos) < 0) {
        LstDestroyElement(pte);
        return nullptr;
    }
    if (cchText)
        std::memcpy(pte->ach, pch, cchText);
    pte->cch = static_cast<uint16_t>(cchText);  // the element came zero-filled
    return pte;
}

BOOL RemoveTextElement(PLE *ppleList, int16_t sPos)
{
    PLE ple = LstRemoveElement(ppleList, sPos);
    if (!ple)
        return FALSE;
    LstDestroyElement(ple);
    return TRUE;
}

void ChangeExtension(std::string &strPath, const char *pszExt, BOOL fForce)
{
    std::string strDrive, strDir, strName, strExt;
    SplitPath(strPath.c_str(), &strDrive, &strDir, &strName, &strExt);
    // With fForce, a null pszExt removes the extension.
    if (!strPath.empty() && (strExt.empty() || fForce))
        strExt = pszExt ? pszExt : "";
    strPath = MergePath(strDrive.c_str(), strDir.c_str(), strName.c_str(), strExt.c_str());
}
