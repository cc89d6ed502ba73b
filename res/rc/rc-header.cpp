// The header of the scripts' names.
#include "res/rc/rc-header.h"

#include <cinttypes>
#include <cstdio>

namespace {

// Writes the parsed defines as C++ constants, each typed by its value alone: 65535 gets uint16_t,
// 65536 gets uint32_t, and -1 or a value beyond 32 bits gets int64_t.
const char *TypeOf(int64_t l)
{
    if (l >= 0 && l <= UINT16_MAX)
        return "uint16_t";
    if (l >= 0 && l <= UINT32_MAX)
        return "uint32_t";
    return "int64_t";
}

}  // namespace

std::string EncodeDefinesHeader(const RcScript &script, std::string_view svSources)
{
    std::string sz = "// The names the resource scripts define (";
    sz += svSources;
    sz += "), written by the resource\n// compiler at build time: edit the scripts, not this file.\n"
          "#pragma once\n\n#include <cstdint>\n\n";
    for (const RcDefine &def : script.aDefines) {
        char ach[64];
        // PRId64 matches the 64-bit value on every platform, and the longest case, a sign with 19
        // digits, fits the buffer.
        std::snprintf(ach, sizeof ach, " = %" PRId64 ";\n", def.lValue);
        sz += "inline constexpr ";
        sz += TypeOf(def.lValue);
        sz += ' ';
        sz += def.szName;
        sz += ach;
    }
    return sz;
}
