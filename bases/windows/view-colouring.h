// The message view's kludge and SEEN-BY lines in their own colour.
#pragma once

#include <string_view>

#include "kw-text/kw-text.h"

// Whether a hard line that begins with these characters (soft breaks already taken out)
// is control information: a kludge (its first character 0x01) or a SEEN-BY line.
bool ViewIsControlLine(std::string_view svLineStart);

// After the control has painted into pps: every row of a kludge or SEEN-BY line, rows
// that word wrap continues included, has its cells in the text colour recoloured in
// the kludge colour; the selection and other colours stay.
void ViewColourLines(HWND hwnd, PS *pps);
