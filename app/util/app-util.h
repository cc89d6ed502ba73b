// The application layer every window shares: settings, boxes, document handlers,
// string helpers and the document-opener registry.
#pragma once

#include "app/util/app-state.h"
#include "app/util/boxes.h"
#include "app/util/doc-open.h"
#include "app/util/doc-window.h"
#include "app/util/text-helpers.h"
