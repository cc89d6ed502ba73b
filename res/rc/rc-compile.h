// The resource compiler as one pure call: script sources in, the resource file's bytes
// (or the first mistake) out.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "res/rc/rc-diag.h"
#include "res/rc/rc-parser.h"

bool CompileResourceScript(std::span<const RcSource> aSources, std::vector<uint8_t> &abFile, RcDiagnostic &diag);
