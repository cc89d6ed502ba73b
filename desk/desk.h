// The document layer every window shares: the desk state, boxes, document handlers,
// string helpers and the document-opener registry.
#pragma once

#include "desk/boxes.h"
#include "desk/desk-state.h"
#include "desk/doc-kind.h"
#include "desk/doc-open.h"
#include "desk/doc-window.h"
#include "desk/text-helpers.h"
