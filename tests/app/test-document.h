// A small document frame for the tests of the shared document handlers: a frame in
// the work area with a title bar, sizing border, both scroll bars and the close box,
// whose default procedure is DocDefProc and whose client keeps DeskActiveDoc() and calls
// DocActivate and DocMinMax as every document window does.
#pragma once

#include <cstdint>

#include "kw-text/kw-text.h"

// Registers the client class "=TDoc"; call after the window system has started.
bool TestDocumentRegisterClass();
// A visible document frame at (x, y) of cx by cy in the work area, activated; its
// frame.
HWND OpenTestDocument(const char *pszTitle, int16_t x, int16_t y, int16_t cx, int16_t cy);
// A stand-in for an inspector: a frame in the work area with a title bar and one
// button-like child (id 1), whose procedure calls DlgActivate and DlgMinMax as a
// document dialog does; activated.
HWND OpenTestDocumentDialog(const char *pszTitle, int16_t x, int16_t y, int16_t cx, int16_t cy);
