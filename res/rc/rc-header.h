// The C++ header of the names the resource scripts define, so that the code and the
// scripts share one name for each command, control, menu, accelerator table and dialog.
#pragma once

#include <string>
#include <string_view>

#include "res/rc/rc-model.h"

// The header's text: each define as an inline constant, in the scripts' order, a
// 16-bit one where the value fits, else 32 bits; svSources names the scripts in its
// comment.
std::string EncodeDefinesHeader(const RcScript &script, std::string_view svSources);
