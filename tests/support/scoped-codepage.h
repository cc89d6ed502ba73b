// Sets the screen's code page for one test (or one part of it) and puts back the one
// before, so the tests that need the Cyrillic page do not leave it to the others.
#pragma once

#include "kw-text/support/chartab.h"

class ScopedCodePage {
public:
    explicit ScopedCodePage(CodePage cp) : cpBefore_(ScreenCodePage()) { SetScreenCodePage(cp); }
    ~ScopedCodePage() { SetScreenCodePage(cpBefore_); }
    ScopedCodePage(const ScopedCodePage &) = delete;
    ScopedCodePage &operator=(const ScopedCodePage &) = delete;

private:
    CodePage cpBefore_;
};
