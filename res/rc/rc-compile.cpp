// The resource compiler's one pure entry: parse, then write.
#include "res/rc/rc-compile.h"

#include "res/rc/rc-writer.h"

bool CompileResourceScript(std::span<const RcSource> aSources, std::vector<uint8_t> &abFile, RcDiagnostic &diag)
{
    RcScript script;
    return ParseResourceScript(aSources, script, diag) && WriteResourceFile(script, abFile, diag);
}
