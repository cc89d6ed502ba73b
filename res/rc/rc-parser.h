// The resource script parser: script text in, the checked definitions out (or the
// first mistake, with its file and line). No files are read here.
#pragma once

#include <span>
#include <string>

#include "res/rc/rc-diag.h"
#include "res/rc/rc-model.h"

struct RcSource {
    std::string szName;  // as messages show it
    std::string szText;  // UTF-8
};

// Parses the sources in order; names defined in one are known in the ones after it.
bool ParseResourceScript(std::span<const RcSource> aSources, RcScript &script, RcDiagnostic &diag);
