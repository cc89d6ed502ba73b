// The screen's code page, and upper- and lower-casing whole strings through its tables.
#include "kw-text/support/chartab.h"

namespace {

// Holds the code page setting that picks the case tables, so changing it alters later conversions
// and case-blind comparisons alike.
CodePage cpScreen = CodePage::Cp437;

void MapString(char *psz, const chartab::Table &tab)
{
    if (!psz)
        return;
    // The cast keeps bytes from 0x80 up inside the table where char is signed: under 437, 0x81
    // becomes 0x9A in upper case.
    for (; *psz; ++psz)
        *psz = static_cast<char>(tab[uint8_t(*psz)]);
}

}  // namespace

void SetScreenCodePage(CodePage cp) { cpScreen = cp; }

CodePage ScreenCodePage() { return cpScreen; }

const chartab::Table &UpperCaseTable() { return cpScreen == CodePage::Cp866 ? kUpperCaseTable866 : kUpperCaseTable437; }

const chartab::Table &LowerCaseTable() { return cpScreen == CodePage::Cp866 ? kLowerCaseTable866 : kLowerCaseTable437; }

void UpperString(char *psz) { MapString(psz, UpperCaseTable()); }

void LowerString(char *psz) { MapString(psz, LowerCaseTable()); }
