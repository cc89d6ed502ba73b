// Upper- and lower-casing whole strings through the toolkit's character tables.
#include "kw-text/support/chartab.h"

namespace {

void MapString(char *psz, const chartab::Table &tab)
{
    if (!psz)
        return;
    for (; *psz; ++psz)
        *psz = static_cast<char>(tab[uint8_t(*psz)]);
}

}  // namespace

void UpperString(char *psz) { MapString(psz, kUpperCaseTable); }

void LowerString(char *psz) { MapString(psz, kLowerCaseTable); }
